// The bounds of the script strings: no string longer than 2^31 - 1 bytes,
// and all strings of the engine within its string space; what would pass
// them raises "Out of string space" before anything is allocated.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "printedrun.h"
#include "script/errortable.h"
#include "script/scriptstring.h"

namespace ql::script::test {
namespace {

class CountingFaults final : public ScriptFaults {
 public:
  void RaiseError(int32_t number) override { errors.push_back(number); }
  void FatalError(std::string_view, std::string_view) override { ++fatal; }
  std::vector<int32_t> errors;
  int fatal = 0;
};

class StringSpace : public PrintedScriptTest {
 protected:
  void SetUp() override {
    PrintedScriptTest::SetUp();
    saved_ = ScriptString::Space();
  }
  void TearDown() override {
    ScriptString::SetSpace(saved_);
    PrintedScriptTest::TearDown();
  }

 private:
  uint64_t saved_ = 0;
};

TEST_F(StringSpace, TheLanguageNamesTheError) {
  EXPECT_EQ(compiler::test::Narrow(ErrorText(kErrorOutOfStringSpace)), "Out of string space");
  EXPECT_EQ(ScriptString::kDefaultSpace, uint64_t{256} << 20);
}

TEST_F(StringSpace, AStringLongerThanALongCanCountIsRefused) {
  CountingFaults faults;
  EXPECT_TRUE(ScriptString::Fits(faults, 1000));
  EXPECT_TRUE(faults.errors.empty());
  ScriptString::SetSpace(uint64_t{1} << 40);
  EXPECT_FALSE(ScriptString::Fits(faults, size_t{1} << 31));
  EXPECT_EQ(faults.errors, std::vector<int32_t>{kErrorOutOfStringSpace});
  EXPECT_EQ(faults.fatal, 0);
}

// A doubling loop stops at the space: the script traps error 14 and goes
// on with the string it had; every block is given back at the end.
TEST_F(StringSpace, ADoublingLoopStopsAtTheSpace) {
  const uint64_t before = ScriptString::SpaceInUse();
  ScriptString::SetSpace(before + (uint64_t{1} << 20));
  const std::string out = Printed(
      "Open \"out\" For Output As #1\n"
      "s$ = \"ab\"\n"
      "On Error Goto Full\n"
      "For i% = 1 To 24\n"
      "s$ = s$ & s$\n"
      "Next i%\n"
      "Print #1, \"never\"\n"
      "Goto Done\n"
      "Full:\n"
      "Print #1, Err; \" \"; Len(s$)\n"
      "Done:\n"
      "Close #1\n");
  int error = 0;
  int length = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "%d %d", &error, &length), 2) << out;
  EXPECT_EQ(error, kErrorOutOfStringSpace) << out;
  EXPECT_GE(length, 1 << 16) << out;
  EXPECT_LT(length, 1 << 20) << out;
  EXPECT_EQ(ScriptString::SpaceInUse(), before);
}

// The built-ins that make a text of a given length ask before they make it.
TEST_F(StringSpace, BuiltinsThatMakeLongTextsAskFirst) {
  EXPECT_EQ(Printed("On Error Resume Next\n"
                    "Open \"out\" For Output As #1\n"
                    "Open \"in\" For Output As #2\nPrint #2, \"abc\"\nClose #2\n"
                    "Open \"in\" For Input As #2\n"
                    "a$ = \"kept\"\n"
                    "a$ = Space$(300000000)\n"
                    "Print #1, Err; \" \"; Len(a$)\nErr = 0\n"
                    "b$ = String$(2147483647, \"x\")\n"
                    "Print #1, Err; \" \"; Len(b$)\nErr = 0\n"
                    "c$ = Input(2147483647, #2)\n"
                    "Print #1, Err; \" \"; Len(c$)\nErr = 0\n"
                    "d$ = Space$(5) & \"|\"\n"
                    "Print #1, Err; \" \"; d$\n"
                    "Close #1, #2\n"),
            "14 4\r\n14 0\r\n14 0\r\n0      |\r\n");
}

}  // namespace
}  // namespace ql::script::test
