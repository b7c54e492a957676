// The runner of emulation scripts on the tiny emulation: what each command
// feeds and checks, the failures it reports with their lines, the cases on
// fresh sessions, and the lines it cannot read.
#include "testing/emulationscript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temphome.h"
#include "tiny/tinyemulation.h"

namespace ql::testing::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The name "tiny" starts each failure line, which is why the expected texts below begin with
// "tiny:" and a line number.
std::vector<std::string> RunOnTiny(const std::string& text) {
  return EmulationScript(text, "tiny").Run(HarnessOf(tiny::Descriptor()));
}

// The report and the screen's cursor differ on purpose here. After "\r\n" the cursor is set to row
// 1, column 0, and the nine characters of "red plain" do not move it, so `cursor 1 0` holds. The
// module's own position is then column 9, which the one-based report gives as 2;10. The `sent ""`
// after it shows that a `sent` uses up the bytes it compared.
TEST(EmulationScriptTest, EveryCommandHoldsOnWhatTheModuleDid) {
  EXPECT_THAT(RunOnTiny(R"(
# Text, a colour, a position and a report (the tiny emulation moves the
# cursor on control functions only).
host "\e[2J\e[HHello\r\n"
host "\e[31mred\e[0m plain"
screen 0
|Hello
|red plain
row 2 ""
cell 1 0 "r"
attr 1 0 0 0 1
attr 1 4 0 0 7
cursor 1 0
host "\e[6n"
sent "\e[2;10R"
sent ""
host "\a\a"
bells 2
# Keys: a key string and a PC key of the key map.
key 5
pckey 0x70
sent "ABC\eOP"
# Latin-1 host bytes; the script is UTF-8.
host "\e[3;1H\xE9t\xE9"
row 2 "été"
cell 2 0 "é"
)"),
              IsEmpty());
}

TEST(EmulationScriptTest, AFailureNamesItsLineAndWhatWasFound) {
  // Each entry is a whole script and the one failure it must give. Positions in escape sequences
  // count from one and those in commands from zero, so "\e[1;3H" puts the cursor at 0 2.
  const struct {
    const char* script;
    const char* failure;
  } cases[] = {
      {"host \"abc\"\nrow 0 \"abd\"", "tiny:2: row 0 is \"abc\", not \"abd\""},
      {"host \"abc\"\ncell 0 1 \"x\"", "tiny:2: cell 0 1 holds \"b\", not \"x\""},
      {"host \"\\e[33mx\"\nattr 0 0 0 0 7", "tiny:2: the attribute of 0 0 is 0x0 0 3, not 0x0 0 7"},
      {"host \"\\e[1;3H\"\ncursor 0 1", "tiny:2: the cursor is at 0 2, not 0 1"},
      {"host \"\\e[6n\"\nsent \"\\e[1;2R\"", "tiny:2: the host was sent \"\\e[1;1R\", not \"\\e[1;2R\""},
      {"host \"\\a\"\nbells 0", "tiny:2: the module rang 1 times, not 0"},
      {"row 200 \"\"", "tiny:1: row 200 is not on the screen"},
      {"cell 0 80 \"a\"", "tiny:1: cell 0 80 is not on the screen"},
      {"case the name\nrow 0 \"x\"", "tiny:2: the name: row 0 is \"\", not \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // ElementsAre with a single text also fails on an extra failure, so a step that goes wrong
    // must not spoil another.
    EXPECT_THAT(RunOnTiny(c.script), ElementsAre(c.failure));
  }
}

// The first case leaves text on row 0, which would break the second case's `row 0 ""` if the two
// shared a session. Its report is 1;4 because "one" fills columns 1 to 3.
TEST(EmulationScriptTest, EachCaseHasAFreshSession) {
  const EmulationScript script(R"(
case first
host "one\e[6n"
sent "\e[1;4R"
case second
row 0 ""
cursor 0 0
sent ""
bells 0
)");
  // The empty line that opens the raw string makes no unnamed case, whereas a command before the
  // first `case` does, as the last check shows.
  EXPECT_EQ(script.CaseNames(), (std::vector<std::string>{"first", "second"}));
  EXPECT_THAT(script.Run(HarnessOf(tiny::Descriptor())), IsEmpty());
  // Lines before the first case are a case of their own.
  EXPECT_EQ(EmulationScript("host \"a\"\ncase b\n").CaseNames(), (std::vector<std::string>{"", "b"}));
}

TEST(EmulationScriptTest, LinesThatDoNotReadAreFailuresAndTheRestRuns) {
  // The first twelve lines are each unreadable in one way, with 0x10000 and 256 one past the
  // largest 16-bit and 8-bit values. The last two are good and must add no failure, which also
  // shows that a line may end in "\r\n".
  const std::vector<std::string> failures = RunOnTiny(
      "frobnicate 1\n"
      "host \"\\q\"\n"
      "host \"open\n"
      "host \"\\x4\"\n"
      "cursor 1\n"
      "key \"x\"\n"
      "row one \"x\"\n"
      "|stray\n"
      "cell 0 0 \"ab\"\n"
      "pckey 0x10000\n"
      "attr 0 0 0 256 7\n"
      "row -1 \"\"\n"
      "host \"ok\"\r\n"
      "row 0 \"ok\"\n");
  EXPECT_THAT(failures, ElementsAre("tiny:1: unknown command frobnicate", "tiny:2: unknown escape \\q",
                                    "tiny:3: a text without its closing quote", "tiny:4: \\x wants two hex digits",
                                    "tiny:5: cursor takes other arguments", "tiny:6: key takes other arguments",
                                    "tiny:7: not a number: one", "tiny:8: a '|' row without a screen command before it",
                                    "tiny:9: cell wants one character",
                                    "tiny:10: pckey takes a number out of its range",
                                    "tiny:11: attr takes a number out of its range",
                                    "tiny:12: row takes a number out of its range"));
}

TEST(EmulationScriptTest, ScriptsAreReadFromFiles) {
  TempHome home;
  home.WriteFile("hello.script", "host \"hi\"\r\nrow 0 \"hi\"\r\nrow 1 \"no\"\r\n");
  // Failures carry the file's name without its directory, so the expected text does not depend on
  // where the temporary home is.
  EXPECT_THAT(EmulationScript::FromFile(home.Path("hello.script")).Run(HarnessOf(tiny::Descriptor())),
              ElementsAre("hello.script:3: row 1 is \"\", not \"no\""));
  // A missing file must give a failure, since an empty script would pass unnoticed.
  EXPECT_THAT(EmulationScript::FromFile(home.Path("missing.script")).Run(HarnessOf(tiny::Descriptor())),
              ElementsAre(HasSubstr("missing.script: the file cannot be read")));
}

}  // namespace
}  // namespace ql::testing::test
