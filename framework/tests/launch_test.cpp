#include "framework/launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/ticks.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

namespace fs = std::filesystem;

const std::string kProbe = QL_LAUNCH_PROBE;

struct SplitCase {
  const char16_t* commandLine;
  const char16_t* program;
  const char16_t* parameters;
};

TEST(SplitProgramAndParametersTest, Table) {
  const SplitCase cases[] = {
      {u"\"/opt/my tools/run\" -x file", u"/opt/my tools/run", u" -x file"},
      {u"\"/opt/my tools/run\"", u"/opt/my tools/run", u""},
      {u"\"prog\"arg", u"prog", u"arg"},
      {u"\"\" rest", u"", u" rest"},
      {u"run -x file", u"run", u" -x file"},
      {u"run\t-x", u"run", u"\t-x"},
      {u"run  two", u"run", u"  two"},
      {u" leading", u"", u" leading"},
      {u"single", u"single", u""},
      {u"\"unterminated quote", u"\"unterminated quote", u""},
      {u"C:\\tools\\run.exe /s", u"C:\\tools\\run.exe", u" /s"},
      {u"", u"", u""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.commandLine));
    const ql::ProgramAndParameters split = ql::SplitProgramAndParameters(c.commandLine);
    EXPECT_EQ(split.program, c.program);
    EXPECT_EQ(split.parameters, c.parameters);
  }
}

class LaunchTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    fs::create_directories(Home().Path("bin"));
    outFile_ = Home().Path("probe.out");
    Home().SetVariable("QL_LAUNCH_PROBE_OUT", outFile_);
  }

  // Makes the probe answer to `name` in the directory "bin" of the home.
  std::string InstallProbeAs(const std::string& name) const {
    const std::string path = Home().Path("bin/" + name);
    fs::create_symlink(kProbe, path);
    return path;
  }

  // The arguments the probe was started with; empty when it did not report
  // within a generous time.
  std::vector<std::string> ProbeArguments() const {
    for (int waited = 0; !fs::exists(outFile_) && waited < 30000; waited += 10) Sleep(10);
    std::vector<std::string> arguments;
    const std::string content = ql::testing::TempHome::ReadFile(outFile_);
    for (size_t start = 0, end; (end = content.find('\0', start)) != std::string::npos; start = end + 1)
      arguments.push_back(content.substr(start, end - start));
    return arguments;
  }

  std::string outFile_;
};

TEST_F(LaunchTest, CommandLineStartsTheProgramWithItsArgumentsSplit) {
  // A program path with a blank, quoted; arguments with quotes, blanks and
  // backslashes arrive as separate arguments, never through a shell.
  const std::string program = Home().Path("my tools/probe");
  fs::create_directories(Home().Path("my tools"));
  fs::copy_file(kProbe, program);
  const std::u16string commandLine =
      u"\"" + ql::Utf8ToUtf16(program) + u"\" first \"two words\" a\\\"b $HOME;x `id` c:\\dir\\";
  SHELLEXECUTEINFOW record;
  EXPECT_EQ(RunCommandLine(&record, commandLine.c_str()), 0);
  EXPECT_GT(reinterpret_cast<ULONG_PTR>(record.hInstApp), 32u);
  EXPECT_EQ(record.lpFile, nullptr);
  EXPECT_EQ(record.lpParameters, nullptr);
  const std::vector<std::string> expected = {program, "first", "two words", "a\"b", "$HOME;x", "`id`", "c:\\dir\\"};
  EXPECT_EQ(ProbeArguments(), expected);
}

TEST_F(LaunchTest, BareProgramNameIsSearchedInPath) {
  InstallProbeAs("quillonprobe");
  Home().SetVariable("PATH", Home().Path("bin"));
  SHELLEXECUTEINFOW record;
  EXPECT_EQ(RunCommandLine(&record, u"quillonprobe"), 0);
  EXPECT_EQ(ProbeArguments(), std::vector<std::string>{"quillonprobe"});
}

TEST_F(LaunchTest, ProgramWithSeparateParameters) {
  const std::u16string program = ql::Utf8ToUtf16(kProbe);
  SHELLEXECUTEINFOW record;
  EXPECT_EQ(RunProgramWithArgs(&record, program.c_str(), u"-v \"x y\""), 0);
  EXPECT_EQ(record.cbSize, sizeof(SHELLEXECUTEINFOW));
  EXPECT_EQ(record.fMask, 0u);
  EXPECT_EQ(record.nShow, SW_SHOWNORMAL);
  EXPECT_EQ(ql::View(record.lpVerb), u"open");
  EXPECT_EQ(ProbeArguments(), (std::vector<std::string>{kProbe, "-v", "x y"}));
}

TEST_F(LaunchTest, MissingProgramFails) {
  Home().SetVariable("PATH", Home().Path("bin"));
  SHELLEXECUTEINFOW record;
  EXPECT_EQ(RunCommandLine(&record, u"quillon-no-such-program arg"), 1);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(record.hInstApp), ULONG_PTR{ERROR_FILE_NOT_FOUND});
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});

  const std::u16string missingPath = Home().WidePath("bin/absent");
  EXPECT_EQ(RunProgramWithArgs(&record, missingPath.c_str(), u""), 1);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(record.hInstApp), ULONG_PTR{ERROR_FILE_NOT_FOUND});

  // An unterminated quote leaves the quote in the program's name.
  EXPECT_EQ(RunCommandLine(&record, (u"\"" + ql::Utf8ToUtf16(kProbe)).c_str()), 1);

  // Nothing is reported for a plain run.
  EXPECT_EQ(RunProgram(missingPath.c_str()), 0);
  EXPECT_FALSE(fs::exists(outFile_));
}

TEST_F(LaunchTest, DocumentsAndUrlsOpenWithTheDesktop) {
  InstallProbeAs("xdg-open");
  Home().SetVariable("PATH", Home().Path("bin"));

  const std::string document = Home().WriteFile("notes.txt", "text");
  EXPECT_EQ(RunProgram(ql::Utf8ToUtf16(document).c_str()), 0);
  EXPECT_EQ(ProbeArguments(), (std::vector<std::string>{"xdg-open", document}));
  fs::remove(outFile_);

  EXPECT_EQ(RunProgram(u"https://example.org/a?b=c d"), 0);
  EXPECT_EQ(ProbeArguments(), (std::vector<std::string>{"xdg-open", "https://example.org/a?b=c d"}));
  fs::remove(outFile_);

  EXPECT_EQ(RunProgram(Home().WidePath("Documents").c_str()), 0);
  EXPECT_EQ(ProbeArguments(), (std::vector<std::string>{"xdg-open", Home().Path("Documents")}));
}

}  // namespace

}  // namespace ql::framework::test
