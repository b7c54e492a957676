// For loops counted up and down, with steps that are numbers and steps in
// variables, on counters of each number type; what the loops printed is
// compared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printedrun.h"

namespace ql::script::test {
namespace {

struct LoopCase {
  // What follows "For counter = ".
  const char* bounds;
  // The counter's values in the loop, then "|" and its value after it.
  const char* printed;
};

const std::vector<LoopCase> kLoops = {
    {"1 To 3", "1 2 3 | 4"},
    {"3 To 1", "| 3"},
    {"1 To 5 Step 2", "1 3 5 | 7"},
    {"1 To 6 Step 2", "1 3 5 | 7"},
    {"5 To 1 Step -2", "5 3 1 | -1"},
    {"6 To 1 Step -2", "6 4 2 | 0"},
    {"3 To 1 Step -1", "3 2 1 | 0"},
    {"2 To 2 Step -1", "2 | 1"},
    {"1 To 3 Step -1", "| 1"},
    {"-1 To -3 Step -1", "-1 -2 -3 | -4"},
    {"3 To 1 Step down%", "3 2 1 | 0"},
    {"1 To 3 Step down%", "| 1"},
    {"1 To 3 Step up%", "1 2 3 | 4"},
    {"3 To 1 Step up%", "| 3"},
    {"3 To 1 Step 0", "| 3"},
    {"3 To 1 Step none%", "| 3"},
};

class ForLoops : public PrintedScriptTest {
 protected:
  // The cases' loops on the counter, one printed line each, then a loop
  // with step 0 that keeps running until it is left with Goto.
  std::string LoopsOn(const std::string& counter) {
    std::string source = "down% = -1\nup% = 1\nnone% = 0\nOpen \"out\" For Output As #1\n";
    for (const LoopCase& loop : kLoops) {
      source += "For " + counter + " = " + loop.bounds + "\nPrint #1, " + counter + "; \" \";\nNext\n";
      source += "Print #1, \"| \"; " + counter + "\n";
    }
    source += "n% = 0\nFor " + counter + " = 1 To 2 Step none%\nn% = n% + 1\nIf n% = 4 Then Goto Out\nNext\n";
    source += "Out:\nPrint #1, \"zero \"; n%; \" \"; " + counter + "\nClose #1\n";
    return Printed(source);
  }
  static std::string Expected() {
    std::string text;
    for (const LoopCase& loop : kLoops) text += std::string(loop.printed) + "\r\n";
    return text + "zero 4 1\r\n";
  }
};

TEST_F(ForLoops, CountUpAndDownOnIntegerCounters) { EXPECT_EQ(LoopsOn("i%"), Expected()); }

TEST_F(ForLoops, CountUpAndDownOnLongCounters) { EXPECT_EQ(LoopsOn("i&"), Expected()); }

TEST_F(ForLoops, CountUpAndDownOnDoubleCounters) { EXPECT_EQ(LoopsOn("d#"), Expected()); }

// The step is taken once, when the loop starts: a body that changes the
// variable it came from does not turn the loop round.
TEST_F(ForLoops, TheStepAndTheEndAreTakenWhenTheLoopStarts) {
  EXPECT_EQ(Printed("Open \"out\" For Output As #1\n"
                    "s% = -1\ne% = 1\n"
                    "For i% = 4 To e% Step s%\nPrint #1, i%; \" \";\ns% = 1\ne% = 10\nNext\n"
                    "Print #1, \"| \"; i%\nClose #1\n"),
            "4 3 2 1 | 0\r\n");
}

}  // namespace
}  // namespace ql::script::test
