#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "compiledscript.h"

namespace ql::script::compiler::test {
namespace {

struct RunCase {
  const char* source;
  // Globals and the values they end with.
  std::vector<std::pair<std::string, std::string>> globals;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
  for (const RunCase& c : cases) {
    const std::unique_ptr<ScriptRun> run = CompileAndRun(c.source);
    ASSERT_NE(run->task, nullptr) << c.source << run->compiled.errors;
    EXPECT_EQ(run->task->State(), TScriptTask::kEnded) << c.source << Narrow(run->task->FatalText());
    for (const auto& [name, value] : c.globals) EXPECT_EQ(run->Global(name), value) << c.source << name;
  }
}

TEST(CompiledScriptRun, ProceduresPassArgumentsByReferenceAndByValue) {
  ExpectRuns({
      {"Sub Inc(n As Integer)\nn = n + 1\nEnd Sub\nSub IncV(ByVal n As Integer)\nn = n + 1\nEnd Sub\n"
       "a% = 1\nInc a%\nb% = 1\nIncV b%\nc% = 1\nInc (c% + 0)\n",
       {{"a%", "2"}, {"b%", "1"}, {"c%", "1"}}},
      // The temporaries of G and of F are cells of their own.
      {"Function G(ByVal x As Integer) As Integer\nG = x * 2\nEnd Function\n"
       "Function F(ByVal p As Integer, ByVal q As Integer) As Integer\nq = q + 100\nF = p + q\nEnd Function\n"
       "a% = 5\nx% = 3\nr% = F(G(x%), a%)\n",
       {{"r%", "111"}, {"a%", "5"}, {"x%", "3"}}},
      // A result never assigned is the cell as it was made.
      {"Function Z As Integer\n'\nEnd Function\nFunction T$\nT$ = \"t\" & 1\nEnd Function\nr% = 7\nr% = Z\ns$ = T$\n",
       {{"r%", "0"}, {"s$", "t1"}}},
      {"Function Depth(n As Integer) As Integer\nIf n = 0 Then Depth = 0 Else Depth = 1 + Depth(n - 1)\n"
       "End Function\nr% = Depth(49)\n",
       {{"r%", "49"}}},
      // An array element reaches a reference parameter as a variable does.
      {"Sub Inc(n As Integer)\nn = n + 1\nEnd Sub\nSub Fill(v() As Integer)\nv(2) = 7\nEnd Sub\n"
       "Dim a(2) As Integer\na(1) = 5\nInc a(1)\nFill a\nr% = a(1) + a(2)\n",
       {{"r%", "13"}}},
      {"Sub Swap(a As String, b As String)\nDim t As String\nt = a\na = b\nb = t\nEnd Sub\n"
       "x$ = \"one\"\ny$ = \"two\"\nSwap x$, y$\n",
       {{"x$", "two"}, {"y$", "one"}}},
      {"Sub Main\nm% = 3\nEnd Sub\nm% = 9\n", {{"m%", "0"}}},
      {"Dim m As Integer\nSub Main\nm = 3\nEnd Sub\n", {{"m", "3"}}},
      {"Sub Early\nk% = 1\nExit Sub\nk% = 2\nEnd Sub\nDim k As Integer\nEarly\n", {{"k", "0"}}},
      {"Dim k As Integer\nSub Early\nk = 1\nExit Sub\nk = 2\nEnd Sub\nEarly\n", {{"k", "1"}}},
  });
}

TEST(CompiledScriptRun, RecursionStopsAtTheDepthOfTheCallHistory) {
  const std::unique_ptr<ScriptRun> run = CompileAndRun(
      "Function Depth(n As Integer) As Integer\nIf n = 0 Then Depth = 0 Else Depth = 1 + Depth(n - 1)\n"
      "End Function\nr% = Depth(50)\n");
  ASSERT_NE(run->task, nullptr) << run->compiled.errors;
  EXPECT_EQ(run->task->State(), TScriptTask::kAborting);
  EXPECT_EQ(Narrow(run->task->FatalText()), "fatal error : line 2 : Too many nested calls");
}

TEST(CompiledScriptRun, LoopsAndBranches) {
  ExpectRuns({
      {"For i% = 1 To 10 Step 2\nn% = n% + 1\nNext\n", {{"i%", "11"}, {"n%", "5"}}},
      // A negative step counts down to the end.
      {"For i% = 10 To 1 Step -1\nn% = n% + 1\nNext\n", {{"i%", "0"}, {"n%", "10"}}},
      {"For i = 1 To 3\ns% = s% + i\nNext i\n", {{"i", "4"}, {"s%", "6"}}},
      {"n = 4\nFor i = n To n + 2\ns% = s% + i\nNext\n", {{"s%", "15"}}},
      {"Do While n% < 5\nn% = n% + 2\nLoop\n", {{"n%", "6"}}},
      {"Do\nn% = n% + 1\nLoop Until n% >= 0\n", {{"n%", "1"}}},
      {"Do While 1\nDo Until 0\nn% = n% + 1\nExit Do\nLoop\nm% = m% + 1\nIf m% = 3 Then Exit Do\nLoop\n", {{"n%", "3"}, {"m%", "3"}}},
      {"While w% < 4\nw% = w% + 1\nWend\n", {{"w%", "4"}}},
      {"x% = 2\nIf x% = 1 Then\ny% = 1\nElseIf x% = 2 Then\ny% = 2\nElse\ny% = 3\nEnd If\n", {{"y%", "2"}}},
      {"x# = 1.5\nIf x# > 1 And Not x# > 2 Then y% = 1 Else y% = 2\n", {{"y%", "1"}}},
      {"s$ = \"b\"\nIf s$ < \"c\" Or s$ = \"z\" Then y% = 1\n", {{"y%", "1"}}},
      {"x% = 2\nOn x% Goto one, two\ny% = 9\nGoto done\none:\ny% = 1\nGoto done\ntwo:\ny% = 2\ndone:\n", {{"y%", "2"}}},
      {"x% = 7\nOn x% Goto one\ny% = 9\none:\n", {{"y%", "9"}}},
      {"Sub A\nn% = 0\nEnd Sub\nDim n As Integer\nSub B\nn = n + 10\nEnd Sub\nx% = 2\nOn x% Gosub A, B\nn = n + 1\n",
       {{"n", "11"}}},
      {"Dim a(2 To 4) As Integer\nFor i% = 2 To 4\na(i%) = i% * i%\nNext\nt% = a(2) + a(3) + a(4)\n", {{"t%", "29"}}},
      {"Dim a(3) As String\nFor i = 1 To 3\na(i) = \"x\" & i\nNext\nt$ = a(1) & a(3)\n", {{"t$", "x1x3"}}},
      {"Dim r As Long\nSub Fill(n As Integer)\nRedim v(n) As Long\nv(n) = 5\nr = v(n) * 2\nEnd Sub\nFill 3\n",
       {{"r", "10"}}},
  });
}

TEST(CompiledScriptRun, SelectCaseEvaluatesItsSelectorOnce) {
  ExpectRuns({
      {"Dim calls As Integer\nFunction Bump As Integer\ncalls = calls + 1\nBump = calls\nEnd Function\n"
       "Select Case Bump\nCase 5\nr% = 5\nCase 0, 1\nr% = 1\nCase Else\nr% = 9\nEnd Select\n",
       {{"calls", "1"}, {"r%", "1"}}},
      {"x% = 7\nSelect Case x%\nCase 1 To 3\nr% = 1\nCase Is >= 6\nr% = 6\nCase 7\nr% = 7\nEnd Select\n", {{"r%", "6"}}},
      {"x% = 4\nSelect Case x%\nCase 1 To 3\nr% = 1\nCase Else\nr% = 2\nEnd Select\n", {{"r%", "2"}}},
      {"s$ = \"b\"\nSelect Case s$\nCase \"a\"\nr% = 1\nCase \"b\"\nr% = 2\nEnd Select\n", {{"r%", "2"}}},
  });
}

TEST(CompiledScriptRun, BuiltinsNeedTheKernelClient) {
  const std::unique_ptr<ScriptRun> run = CompileAndRun("x% = 1\nBeep\nx% = 2\n");
  ASSERT_NE(run->task, nullptr) << run->compiled.errors;
  EXPECT_EQ(run->task->State(), TScriptTask::kAborting);
  EXPECT_EQ(Narrow(run->task->FatalText()), "fatal error : line 2 : unknown function");
  EXPECT_EQ(run->Global("x%"), "1");
}

}  // namespace
}  // namespace ql::script::compiler::test
