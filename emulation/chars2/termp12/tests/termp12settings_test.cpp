// The settings through the configuration file: what a load gives (sizes
// and blanks held to what the terminal takes, the mode it starts in), a
// save that writes the configured values whatever the host changed, and
// the soft reset that loads the file again.
#include <gtest/gtest.h>

#include <string>

#include "termp12harness.h"
#include "testing/temphome.h"

namespace ql::termp12::test {
namespace {

// Each test works in the temporary home of its base class: Load writes a configuration file there
// and loads it through the session, and SaveAndRead saves the session there and gives the file
// back as text.
class TermP12FileTest : public ql::testing::TempHomeTest {
 protected:
  void Load(TermP12Harness& p12, const std::string& name, const std::string& section) {
    Home().WriteFile(name, "[TermP12]\r\n" + section);
    p12.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  std::string SaveAndRead(TermP12Harness& p12) {
    const std::u16string file = Home().WidePath("saved.qlc");
    p12.Session().Save(file.c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  }
  // Either line end is accepted. It is part of what is searched for, so "width=80" does not match
  // a saved "width=800".
  static bool Holds(const std::string& saved, const std::string& line) {
    return saved.find(line + "\r\n") != std::string::npos || saved.find(line + "\n") != std::string::npos;
  }
};

TEST_F(TermP12FileTest, ALoadHoldsTheValuesToWhatTheTerminalTakes) {
  struct Case {
    std::string section;
    int32_t columns;
    int32_t mode;
    char16_t blank;
  };
  // A width of 200 falls back to 80 and a mode of 7 to kMcdp, the same values that rows without
  // those keys give. For the blank, 20 and 32 both load as a space, and no key leaves u'\0'.
  const Case cases[] = {
      {"width=132\r\nMCDMode=1\r\n", 132, TermP12::kAnsi, u'\0'},
      {"width=200\r\nMCDMode=7\r\n", 80, TermP12::kMcdp, u'\0'},
      {"MCDMode=2\r\nBlank character=20\r\n", 80, TermP12::kMf40, u' '},
      {"Blank character=32\r\n", 80, TermP12::kMcdp, u' '},
  };
  int32_t file = 0;
  for (const Case& c : cases) {
    TermP12Harness p12;
    Load(p12, "load" + std::to_string(++file) + ".qlc", c.section);
    EXPECT_EQ(p12.Columns(), c.columns) << c.section;
    EXPECT_EQ(p12.Terminal().MCDMode, c.mode) << c.section;
    EXPECT_EQ(p12.Session().CurrentSequenceTable(), p12.Terminal().ModeTable()) << c.section;
    EXPECT_EQ(p12.Terminal().BlankChar(), c.blank) << c.section;
    // A load does not count as a change, even where it replaced a value from the file.
    EXPECT_FALSE(p12.Session().HasChanged());
  }
}

TEST_F(TermP12FileTest, ASaveWritesTheConfiguredValuesNotTheHosts) {
  TermP12Harness p12;
  Load(p12, "session.qlc", "width=80\r\nMCDMode=0\r\nBlank character=32\r\n");
  // The host moves the mode and the width away from the file's values. The two checks before the
  // save prove it, so the saved lines cannot match merely because nothing had changed.
  p12.Feed("\x1b[<12l\x1b[?3h\x1bP97%p\x1b\\");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  EXPECT_EQ(p12.Columns(), 132);
  const std::string saved = SaveAndRead(p12);
  EXPECT_TRUE(Holds(saved, "MCDMode=0")) << saved;
  EXPECT_TRUE(Holds(saved, "width=80")) << saved;
  EXPECT_TRUE(Holds(saved, "Blank character=32")) << saved;
  // The host's state stays live.
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
}

TEST_F(TermP12FileTest, TheSoftResetLoadsTheConfigurationAgain) {
  TermP12Harness p12;
  Load(p12, "session.qlc", "MCDMode=1\r\nSoftResetClearScreen=0\r\n");
  // The host leaves the loaded ANSI mode first, so that finding kAnsi after the reset shows a real
  // return to the file's value.
  p12.Feed("kept\x1b[<12h");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kMcdp);
  p12.Feed("text\x1b[&p");
  EXPECT_EQ(p12.Terminal().MCDMode, TermP12::kAnsi);
  // The sequence table has to follow the mode, or the host's next sequences would be parsed by the
  // other mode's table.
  EXPECT_EQ(p12.Session().CurrentSequenceTable(), kAnsiTable);
}

}  // namespace
}  // namespace ql::termp12::test
