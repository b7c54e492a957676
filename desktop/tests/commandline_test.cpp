// The desktop's command line: files, the global INI file, the frame flag
// and the arrangement, with the errors of rejected flags.
#include <gtest/gtest.h>

#include "desktop/commandline.h"

namespace ql::desktop {
namespace {

// Each row states every result, also those its arguments leave alone, so a flag that changes a
// neighbour's value fails too. The return value of Parse has no field: it follows from errors.
struct ParseCase {
  const char* name;
  std::vector<std::u16string> arguments;  // after the program's name
  std::vector<std::u16string> files;
  std::u16string iniFile;
  bool frame;
  // 0 while no arrangement is asked for, then 1 tabbed, 2 tiled horizontally, 3 tiled vertically.
  int32_t arrange;
  // One line for each rejected flag, ended by a newline. A line shows a dash and just the first
  // character after it, so "-AH" is reported as '-A'.
  std::u16string errors;
};

TEST(CommandLine, ParsesTheArgumentsAfterTheProgramName) {
  const ParseCase cases[] = {
      {"files in order", {u"a.qlc", u"b.qlc"}, {u"a.qlc", u"b.qlc"}, u"", false, 0, u""},
      {"ini file", {u"-i", u"my.ini", u"a.qlc"}, {u"a.qlc"}, u"my.ini", false, 0, u""},
      {"-i last: no ini file, no error", {u"a.qlc", u"-i"}, {u"a.qlc"}, u"", false, 0, u""},
      {"-i takes the next argument whatever it is", {u"-i", u"-ah"}, {}, u"-ah", false, 0, u""},
      {"tiled horizontally", {u"-ah"}, {}, u"", false, 2, u""},
      {"slash flags mean the same", {u"/ah"}, {}, u"", false, 2, u""},
      {"tabbed", {u"-at"}, {}, u"", false, 1, u""},
      {"tiled vertically", {u"-av"}, {}, u"", false, 3, u""},
      {"the case counts", {u"-AH"}, {}, u"", false, 0, u"unknown flag '-A'\n"},
      {"an unknown arrangement", {u"-ax"}, {}, u"", false, 0, u"unknown flag '-a'\n"},
      {"no arrangement", {u"-a"}, {}, u"", false, 0, u"unknown flag '-a'\n"},
      {"-file.qlc is the frame flag", {u"-file.qlc"}, {}, u"", true, 0, u""},
      {"a rejected slash flag shows a dash", {u"/q"}, {}, u"", false, 0, u"unknown flag '-q'\n"},
      {"two rejected flags, two lines", {u"-x", u"a.qlc", u"-y"}, {u"a.qlc"}, u"", false, 0,
       u"unknown flag '-x'\nunknown flag '-y'\n"},
      {"a lone dash", {u"-"}, {}, u"", false, 0, u"unknown flag '-'\n"},
      {"absolute paths are files", {u"/home/me/a.qlc", u"-i", u"/etc/q.ini"}, {u"/home/me/a.qlc"}, u"/etc/q.ini",
       false, 0, u""},
  };
  // A new TCommandLine for each row, so nothing is carried over from the row before.
  for (const ParseCase& c : cases) {
    TCommandLine line;
    // The program's name goes first, as in argv. No row expects it among the files, so Parse has
    // to pass over it.
    std::vector<std::u16string> arguments{u"quillon4"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // Parse returns true exactly when no flag was rejected. The other results are still filled in
    // after a rejection: "-x a.qlc -y" returns false and keeps a.qlc.
    EXPECT_EQ(line.Parse(arguments), c.errors.empty()) << c.name;
    EXPECT_EQ(line.FileNames(), c.files) << c.name;
    EXPECT_EQ(line.IniFile(), c.iniFile) << c.name;
    EXPECT_EQ(line.FrameFlag(), c.frame) << c.name;
    EXPECT_EQ(line.ArrangeMode(), c.arrange) << c.name;
    EXPECT_EQ(line.Errors(), c.errors) << c.name;
  }
}

// Help and errors are independent: "-h" beside a rejected "-x" sets the help flag and reports "-x"
// as well. After "-i" even "-h" is a file name and asks for nothing.
TEST(CommandLine, HelpIsAskedByDashHAndDoubleDashHelp) {
  const struct {
    const char* name;
    std::vector<std::u16string> arguments;
    bool help;
    std::u16string errors;
  } cases[] = {
      {"-h", {u"-h"}, true, u""},
      {"--help", {u"--help"}, true, u""},
      {"/h", {u"/h"}, true, u""},
      {"help among others", {u"a.qlc", u"-h", u"-x"}, true, u"unknown flag '-x'\n"},
      {"another long flag", {u"--helpme"}, false, u"unknown flag '--'\n"},
      {"a double dash", {u"--"}, false, u"unknown flag '--'\n"},
      {"the case counts", {u"-H"}, false, u"unknown flag '-H'\n"},
      {"the ini file named -h", {u"-i", u"-h"}, false, u""},
  };
  for (const auto& c : cases) {
    TCommandLine line;
    std::vector<std::u16string> arguments{u"quillon4"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    line.Parse(arguments);
    EXPECT_EQ(line.HelpAsked(), c.help) << c.name;
    EXPECT_EQ(line.Errors(), c.errors) << c.name;
  }
  EXPECT_NE(std::string(CommandLineUsage()).find("--help"), std::string::npos);
}

// Each argument is followed by one blank and none is quoted, so "a b.qlc" reads like two arguments
// in the text, which cannot be split back into the list.
TEST(CommandLine, TheTextHoldsEveryArgumentRejectedFlagsToo) {
  TCommandLine line;
  EXPECT_FALSE(line.Parse({u"quillon4", u"-x", u"a b.qlc", u"-i", u"q.ini"}));
  EXPECT_EQ(line.Text(), u"-x a b.qlc -i q.ini ");
  // A second parse starts the text and the errors anew.
  EXPECT_TRUE(line.Parse({u"quillon4", u"-ah"}));
  EXPECT_EQ(line.Text(), u"-ah ");
  EXPECT_TRUE(line.Errors().empty());
}

}  // namespace
}  // namespace ql::desktop
