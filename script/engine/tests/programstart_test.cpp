// Shell in compiled scripts: the command line split into words with no
// shell in between (nothing but blanks and double quotes is special), the
// program not waited for and reaped, and 3013 for what cannot start.
#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "compiledscript.h"
#include "sessionrun.h"
#include "standinkernel.h"
#include "script/compiledimage.h"
#include "testing/temphome.h"

namespace ql::basic::test {
namespace {

// The whole file, or what could be read: a /proc entry of a process that
// ends while it is read fails the read (a stream would throw).
std::string ReadAll(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Children of this process that have ended and not been reaped.
int Zombies() {
  int zombies = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadAll(entry.path().string() + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 > stat.size()) continue;
    const char state = stat[close + 2];
    const std::string rest = stat.substr(close + 4);
    if (state == 'Z' && rest.substr(0, rest.find(' ')) == self) ++zombies;
  }
  return zombies;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class ShellTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    dump_ = Home().Path("argv.txt");
    setenv("ARGVDUMP_FILE", dump_.c_str(), 1);
  }
  std::string Program() const { return QL_ARGVDUMP; }
  std::string dump_;
};

TEST_F(ShellTest, WordsAreSplitAtBlanksAndQuotesGroupThem) {
  std::unique_ptr<SessionRun> run = RunScript("q$ = Chr$(34)\nShell \"" + Program() + " a \" & q$ & \"b c\" & q$ & \" d\"\n");
  EXPECT_TRUE(run->run.reporter.shown.empty());
  ASSERT_TRUE(WaitFor([&] { return ReadAll(dump_) == "a\nb c\nd\n"; })) << ReadAll(dump_);
  // The program ended and was reaped.
  EXPECT_TRUE(WaitFor([] { return Zombies() == 0; })) << Zombies();
}

TEST_F(ShellTest, NothingElseIsSpecialAndNoShellRuns) {
  const std::string touched = Home().Path("x");
  ASSERT_EQ(chdir(Home().Root().c_str()), 0);
  std::unique_ptr<SessionRun> run = RunScript("Shell \"" + Program() + " $HOME;touch x\", 1\n");
  EXPECT_TRUE(run->run.reporter.shown.empty());
  ASSERT_TRUE(WaitFor([&] { return !ReadAll(dump_).empty(); }));
  EXPECT_EQ(ReadAll(dump_), "$HOME;touch\nx\n");
  EXPECT_FALSE(std::filesystem::exists(touched));
}

TEST_F(ShellTest, AnEmptyLineAndAMissingProgramRaise3013) {
  for (const char* line : {"", "   ", "/nonexistent/program a", "no-such-program-anywhere"}) {
    std::unique_ptr<SessionRun> run =
        RunScript(std::string("On Error Resume Next\nShell \"") + line + "\"\ne% = Err\n");
    EXPECT_EQ(run->run.Global("e%"), "3013") << line;
  }
  // Not trapped: reported, and the script goes on after it.
  std::unique_ptr<SessionRun> run = RunScript("Shell \"\"\nafter% = 1\n");
  ASSERT_EQ(run->run.reporter.shown.size(), 1u);
  EXPECT_NE(script::compiler::test::Narrow(run->run.reporter.shown[0]).find("Shell failed"), std::string::npos);
}

}  // namespace
}  // namespace ql::basic::test
