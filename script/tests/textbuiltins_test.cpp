/*
 * Runs short scripts against the script library and checks the globals they leave behind. Most go
 * through one helper that requires a normal end before it reads globals by name; tests that need a
 * sign or an equality keep the run and read it themselves. Values are compared as text, so an
 * expected number also fixes how it is written. Errors are seen by resuming after them and copying
 * Err into a global.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "libraryrun.h"

namespace ql::script::test {
namespace {

struct Expected {
  std::string name;
  std::string value;
};

// Runs each script to its end and checks the globals it leaves.
void ExpectGlobals(const std::string& source, std::initializer_list<Expected> expected) {
  const std::unique_ptr<LibraryRun> run = RunWithLibrary(source);
  // A failed assertion leaves only this helper; the calling test goes on with its next script.
  ASSERT_NE(run->Task(), nullptr) << source << run->Errors();
  EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded) << source << compiler::test::Narrow(run->Task()->FatalText());
  for (const Expected& e : expected) EXPECT_EQ(run->Global(e.name), e.value) << source << " " << e.name;
}

TEST(TextBuiltins, SubstringsAndSearch) {
  // Mid$ takes a start of 0 as 1 and a length of -1 as the rest of the text, while Left$ makes -1
  // an empty text.
  ExpectGlobals(
      "a$ = Mid$(\"abcdef\", 3, 2)\nb$ = Mid$(\"abcdef\", 0, 2)\nc$ = \"x\" & Mid$(\"abcdef\", 7)\n"
      "d$ = Mid$(\"abcdef\", 3, -1)\ne$ = \"x\" & Left$(\"abc\", -1)\nf$ = Left$(\"abc\", 10)\n"
      "g$ = Right$(\"abc\", 2)\nh$ = Right$(\"abc\", 9)\nv = Mid(\"abcdef\", 2)\n",
      {{"a$", "cd"}, {"b$", "ab"}, {"c$", "x"}, {"d$", "cdef"}, {"e$", "x"}, {"f$", "abc"}, {"g$", "bc"},
       {"h$", "abc"}, {"v", "bcdef"}});
  // An empty search text is found up to one place past the end: start 4 in "abc" gives 4, start 5
  // gives 0. With three arguments and a text first, the last one is the compare mode, where 1
  // ignores case.
  ExpectGlobals(
      "a% = InStr(\"abcabc\", \"c\")\nb% = InStr(4, \"abcabc\", \"c\")\nc% = InStr(4, \"abc\", \"\")\n"
      "d% = InStr(5, \"abc\", \"\")\ne% = InStr(\"ABC\", \"b\", 1)\nf% = InStr(\"ABC\", \"b\", 0)\n"
      "g% = InStr(0, \"xAbc\", \"BC\", 1)\nn% = Len(\"abc\")\n",
      {{"a%", "3"}, {"b%", "6"}, {"c%", "4"}, {"d%", "0"}, {"e%", "2"}, {"f%", "0"}, {"g%", "3"}, {"n%", "3"}});
}

TEST(TextBuiltins, CaseTrimmingAndConstruction) {
  // Chr$(233) passes UCase$ unchanged, and Asc reads it as a signed byte, 233 - 256 = -23. String$
  // with an empty text still makes two characters, both zero bytes, hence length 2 and Asc 0.
  ExpectGlobals(
      "a$ = UCase$(\"ab\" & Chr$(233) & \"Z\")\nb$ = LCase$(\"AB-c\")\nc$ = \"[\" & Trim$(\" \" & Chr$(9) & \"x \" & "
      "Chr$(13)) & \"]\"\nd$ = \"[\" & LTrim$(\"  x \") & \"]\"\ne$ = \"[\" & RTrim$(\"  x \") & \"]\"\n"
      "f$ = Replace$(\"a.b.c\", 46, 45)\ng% = Asc(Chr$(233))\nh% = Asc(\"\")\ni$ = String$(3, \"xy\")\n"
      "j$ = String$(2, 65)\nk$ = \"[\" & Space$(2) & \"]\"\nl% = Len(String$(2, \"\"))\nm% = Asc(String$(2, \"\"))\n",
      {{"a$", "AB\xe9Z"}, {"b$", "ab-c"}, {"c$", "[x]"}, {"d$", "[x ]"}, {"e$", "[  x]"}, {"f$", "a-b-c"},
       {"g%", "-23"}, {"h%", "0"}, {"i$", "xxx"}, {"j$", "AA"}, {"k$", "[  ]"}, {"l%", "2"}, {"m%", "0"}});
  // A negative count is error 5 and an empty text.
  ExpectGlobals("On Error Resume Next\na$ = \"x\" & Space$(-1)\ne% = Err\n", {{"a$", "x"}, {"e%", "5"}});
}

TEST(TextBuiltins, NumbersAsTextAndBack) {
  // Hex reads the text "16" as a decimal number first, so the result is 10.
  ExpectGlobals(
      "a$ = Hex$(255)\nb$ = Hex$(-1)\nc$ = Oct$(8)\nd# = 1E6\ne$ = Str$(d#)\nf! = 0.5\ng$ = Str$(f!)\n"
      "h% = Val(\"12abc\")\ni% = Val(\"abc\")\nj% = Val(\"  -7x\")\nv = Hex(\"16\")\n",
      {{"a$", "ff"}, {"b$", "ffffffff"}, {"c$", "10"}, {"e$", "1E+006"}, {"g$", "0.5"}, {"h%", "12"}, {"i%", "0"},
       {"j%", "-7"}, {"v", "10"}});
}

TEST(TextBuiltins, ConversionsAndVariantTests) {
  // True comes back as 1, not -1; w counts as Empty because nothing is assigned to it.
  ExpectGlobals(
      "a$ = CStr(12)\nb% = CInt(\"7\")\nc& = CLng(2.5#)\nd# = CDbl(3)\ne! = CSng(1)\nv = CVar(\"x\")\n"
      "f% = IsEmpty(w)\ng% = IsNumeric(\"12\")\nh% = IsNumeric(\"x1\")\ni% = IsNull(Null)\nj% = IsEmpty(v)\n",
      {{"a$", "12"}, {"b%", "7"}, {"c&", "2"}, {"d#", "3"}, {"e!", "1"}, {"v", "x"}, {"f%", "1"}, {"g%", "1"},
       {"h%", "0"}, {"i%", "1"}, {"j%", "0"}});
}

TEST(TextBuiltins, StrCompAndNull) {
  ExpectGlobals(
      "v = StrComp(Null, \"a\")\nn% = IsNull(v)\nw = StrComp(\"a\", \"b\")\nx = StrComp(\"B\", \"b\", 1)\n"
      "y = StrComp(\"b\", \"a\")\nm% = IsNull(w)\n",
      {{"n%", "1"}, {"m%", "0"}, {"x", "0"}});
  // Only the sign of a StrComp result is checked here, so its size may change freely.
  const std::unique_ptr<LibraryRun> run = RunWithLibrary("w = StrComp(\"a\", \"b\")\ny = StrComp(\"b\", \"a\")\n");
  ASSERT_NE(run->Task(), nullptr) << run->Errors();
  EXPECT_LT(std::stoi(run->Global("w")), 0);
  EXPECT_GT(std::stoi(run->Global("y")), 0);
}

TEST(TextBuiltins, MathAndTheSingleOverflowCases) {
  // A Single result of zero raises error 6, as Sin(0) and Fix(0.25) show, but the same Sin in
  // Double does not. Err is set to 0 between the steps, or e2% would still read the earlier 6. Abs
  // of -2147483648 stays negative, since 2147483648 does not fit a Long.
  ExpectGlobals(
      "On Error Resume Next\nf! = 0\ns! = Sin(f!)\ne1% = Err\nErr = 0\nd# = 0\nt# = Sin(d#)\ne2% = Err\n"
      "g! = -2.5\nk! = Int(g!)\nh! = 0.25\nz! = Fix(h!)\ne3% = Err\nErr = 0\nq# = Sqr(16#)\n"
      "a% = Abs(-3)\nb% = Sgn(-9)\nc& = Abs(-2147483647& - 1)\n",
      {{"e1%", "6"}, {"t#", "0"}, {"e2%", "0"}, {"k!", "-2"}, {"e3%", "6"}, {"q#", "4"}, {"a%", "3"},
       {"b%", "-1"}, {"c&", "-2147483648"}});
}

TEST(TextBuiltins, RandomNumbersArePerTaskAndReseedable) {
  const std::string script =
      "a! = Rnd\nb! = Rnd\nRandomize 7\nc! = Rnd\nRandomize 7\nd! = Rnd\nIf a! >= 0 And a! <= 1 Then ok% = 1\n";
  const std::unique_ptr<LibraryRun> first = RunWithLibrary(script);
  const std::unique_ptr<LibraryRun> second = RunWithLibrary(script);
  ASSERT_NE(first->Task(), nullptr) << first->Errors();
  ASSERT_NE(second->Task(), nullptr);
  // Every task starts from the same seed, whatever others did before.
  EXPECT_EQ(first->Global("a!"), second->Global("a!"));
  EXPECT_NE(first->Global("a!"), first->Global("b!"));
  // The same seed restarts the same sequence, so the first number after either Randomize 7 is
  // equal.
  EXPECT_EQ(first->Global("c!"), first->Global("d!"));
  EXPECT_EQ(first->Global("ok%"), "1");
}

TEST(TextBuiltins, BoundsEnvironmentAndArguments) {
  setenv("QL_SCRIPT_LIBRARY_TEST", "set here", 1);
  ExpectGlobals(
      "On Error Resume Next\nDim a(3 To 7) As Integer\nl% = LBound(a)\nu% = UBound(a, 1)\nx% = UBound(a, 2)\n"
      "e% = Err\ns$ = Environ$(\"QL_SCRIPT_LIBRARY_TEST\")\nt$ = \"[\" & Environ$(\"QL_NOT_SET_ANYWHERE\") & \"]\"\n"
      "g$ = GetArgs\n",
      {{"l%", "3"}, {"u%", "7"}, {"x%", "0"}, {"e%", "9"}, {"s$", "set here"}, {"t$", "[]"},
       {"g$", "the arguments"}});
}

TEST(TextBuiltins, PatternFunctions) {
  // ESC [ H and the line feed are removed, but ESC [ 2 J, with its digit, stays. The malformed
  // pattern "(" gives 0, just like a pattern that does not match.
  ExpectGlobals(
      "s$ = StripVTSeq(Chr$(27) & \"[Hab\" & Chr$(10) & Chr$(27) & \"[2J\")\n"
      "a% = MatchRegex(\"(?i)B\", \"abc\")\nb% = MatchRegex(\"^b\", \"abc\")\nc% = MatchRegex(\"x\", \"abc\")\n"
      "d% = MatchRegex(\"(\", \"abc\")\n",
      {{"s$", "ab\x1b[2J"}, {"a%", "2"}, {"b%", "0"}, {"c%", "0"}, {"d%", "0"}});
}

}  // namespace
}  // namespace ql::script::test
