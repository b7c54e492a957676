// Errors that a procedure or an event handler traps itself, raised in the
// middle of a statement: whatever the statement had pushed is gone when
// the script goes on, so the procedure's return finds its own frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "printedrun.h"

namespace ql::script::test {
namespace {

class ProcedureTraps : public PrintedScriptTest {
 protected:
  // The top level of the handler cases: channel 1 on "out", the handler
  // Filter installed and a loop longer than a slice for the event to
  // interrupt, "start" and "end" printed around it; `trap` comes first.
  static std::string LoopingScript(const std::string& trap) {
    return "Open \"out\" For Output As #1\n" + trap +
           "Print #1, \"start\"\nOn Event HostInput Goto Filter\nFor i% = 1 To 20000\nn% = i%\nNext i%\n"
           "Print #1, \"end\"\nClose #1\n";
  }
};

TEST_F(ProcedureTraps, AFunctionThatResumesNextReturnsToItsCaller) {
  EXPECT_EQ(Printed("Function SafeDivide(a As Integer, b As Integer) As Integer\n"
                    "On Error Resume Next\n"
                    "SafeDivide = -1\n"
                    "SafeDivide = a / b\n"
                    "End Function\n"
                    "Open \"out\" For Output As #1\n"
                    "Print #1, \"start\"\n"
                    "Print #1, \"1/0 \" & SafeDivide(1, 0)\n"
                    "Print #1, \"6/3 \" & SafeDivide(6, 3)\n"
                    "For i% = 1 To 3\n"
                    "Print #1, \"loop \" & SafeDivide(i%, 0) & \" \" & i%\n"
                    "Next i%\n"
                    "Print #1, \"end\"\n"
                    "Close #1\n"),
            "start\r\n1/0 -1\r\n6/3 2\r\nloop -1 1\r\nloop -1 2\r\nloop -1 3\r\nend\r\n");
}

TEST_F(ProcedureTraps, ASubsLabelHandlerResumesEveryWay) {
  const std::string procedures =
      "Sub NextStatement(n As Integer)\n"
      "On Error Goto Failed\n"
      "x% = 7\n"
      "x% = 10 / n + 1\n"
      "Print #1, \"next \" & x%\n"
      "Exit Sub\n"
      "Failed:\n"
      "Print #1, \"trapped \" & Err\n"
      "Resume Next\n"
      "End Sub\n"
      "Sub ToLabel(n As Integer)\n"
      "On Error Goto Failed2\n"
      "Print #1, \"never \" & (10 / n)\n"
      "Done:\n"
      "Print #1, \"label\"\n"
      "Exit Sub\n"
      "Failed2:\n"
      "Resume Done\n"
      "End Sub\n"
      "Sub Retry\n"
      "Dim d As Integer\n"
      "On Error Goto Repair\n"
      "Print #1, \"retried \" & (12 / d)\n"
      "Exit Sub\n"
      "Repair:\n"
      "d = 4\n"
      "Resume 0\n"
      "End Sub\n"
      "Function Twice(n As Integer) As Integer\n"
      "On Error Goto Again\n"
      "Twice = 100 / n * 2\n"
      "Exit Function\n"
      "Again:\n"
      "n = 50\n"
      "Resume\n"
      "End Function\n";
  EXPECT_EQ(Printed(procedures +
                    "Open \"out\" For Output As #1\n"
                    "NextStatement 0\n"
                    "ToLabel 0\n"
                    "Retry\n"
                    "z% = 0\n"
                    "r% = Twice(z%)\n"
                    "Print #1, \"twice \" & r% & \" \" & z%\n"
                    "Print #1, \"end\"\n"
                    "Close #1\n"),
            "trapped 11\r\nnext 7\r\nlabel\r\nretried 3\r\ntwice 4 50\r\nend\r\n");
}

// An error in a called procedure, trapped by its caller: the caller's
// statement is left with what it had pushed before the call.
TEST_F(ProcedureTraps, ACallerThatResumesNextDropsItsStatementsOperands) {
  EXPECT_EQ(Printed("Function Fails(n As Integer) As Integer\n"
                    "Fails = 1 / n\n"
                    "End Function\n"
                    "Function Outer(n As Integer) As Integer\n"
                    "On Error Resume Next\n"
                    "Outer = 5\n"
                    "Outer = 2 + Fails(n) * 3\n"
                    "End Function\n"
                    "Open \"out\" For Output As #1\n"
                    "For i% = 1 To 3\n"
                    "Print #1, Outer(0); i%\n"
                    "Next i%\n"
                    "Close #1\n"),
            "51\r\n52\r\n53\r\n");
}

// Resume Next after the last statement of a block goes on at the block's
// end: the loop's next turn, past the Else, past the other Cases, and at
// the end of the script after its last line.
TEST_F(ProcedureTraps, ResumeNextGoesOnAtTheEndOfTheBlock) {
  EXPECT_EQ(Printed("Open \"out\" For Output As #1\n"
                    "On Error Resume Next\n"
                    "For i% = 1 To 3\n"
                    "If i% = 2 Then\n"
                    "x% = 1 / 0\n"
                    "Else\n"
                    "Print #1, \"else \"; i%\n"
                    "End If\n"
                    "Print #1, \"loop \"; i%\n"
                    "Next i%\n"
                    "j% = 0\n"
                    "Do While j% < 2\n"
                    "j% = j% + 1\n"
                    "y% = 1 / 0\n"
                    "Loop\n"
                    "Do\n"
                    "j% = j% + 1\n"
                    "y% = 1 / 0\n"
                    "Loop Until j% >= 4\n"
                    "While j% < 6\n"
                    "j% = j% + 1\n"
                    "y% = 1 / 0\n"
                    "Wend\n"
                    "Print #1, \"loops \"; j%\n"
                    "Select Case j%\n"
                    "Case 6\n"
                    "z% = 1 / 0\n"
                    "Case Else\n"
                    "Print #1, \"case else\"\n"
                    "End Select\n"
                    "Print #1, \"end\"\n"
                    "Close #1\n"
                    "z% = 1 / 0\n"),
            "else 1\r\nloop 1\r\nloop 2\r\nelse 3\r\nloop 3\r\nloops 6\r\nend\r\n");
}

TEST_F(ProcedureTraps, AHostInputHandlerThatTrapsItsErrorReturnsToTheInterruptedScript) {
  const std::unique_ptr<PrintedRun> run = Start(
      "Function Filter(s As String) As String\n"
      "On Error Resume Next\n"
      "Filter = s\n"
      "n% = Len(s) / 0\n"
      "Print #1, \"handler \" & s\n"
      "Filter = UCase$(s)\n"
      "End Function\n" +
          LoopingScript(""),
      1);
  ASSERT_NE(run->Task(), nullptr);
  ASSERT_EQ(run->Task()->State(), TScriptTask::kRunning);
  ASSERT_EQ(run->services.handlers.count(0), 1u);
  const uint32_t handler = run->services.handlers[0];
  for (const char* text : {"abc", "de"}) {
    const std::array<TScriptTask::HandlerArgument, 1> argument{{{true, 0, text}}};
    ScriptValue result = run->Task()->CallEventHandler(handler, argument);
    ASSERT_EQ(result.type, kTypeString) << compiler::test::Narrow(run->Task()->FatalText());
    EXPECT_EQ(TextOf(result.text), text == std::string("abc") ? "ABC" : "DE");
    ReleaseValue(result);
  }
  run->RunSlices(1000);
  EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded) << compiler::test::Narrow(run->Task()->FatalText());
  EXPECT_TRUE(run->run.reporter.shown.empty());
  EXPECT_EQ(Read("out"), "start\r\nhandler abc\r\nhandler de\r\nend\r\n");
}

// An error in a handler that traps nothing is not caught by the code the
// event interrupted: the interrupted code does not run inside the handler.
// The error is reported and the handler goes on to its return.
TEST_F(ProcedureTraps, AnErrorInAHandlerIsNotCaughtByTheInterruptedCode) {
  const std::unique_ptr<PrintedRun> run = Start(
      "Function Filter(s As String) As String\n"
      "Filter = s\n"
      "n% = Len(s) / 0\n"
      "Print #1, \"handler \" & s\n"
      "End Function\n" +
          LoopingScript("On Error Resume Next\n"),
      1);
  ASSERT_NE(run->Task(), nullptr);
  ASSERT_EQ(run->services.handlers.count(0), 1u);
  const std::array<TScriptTask::HandlerArgument, 1> argument{{{true, 0, "abc"}}};
  ScriptValue result = run->Task()->CallEventHandler(run->services.handlers[0], argument);
  ASSERT_EQ(result.type, kTypeString) << compiler::test::Narrow(run->Task()->FatalText());
  EXPECT_EQ(TextOf(result.text), "abc");
  ReleaseValue(result);
  ASSERT_EQ(run->run.reporter.shown.size(), 1u);
  EXPECT_NE(compiler::test::Narrow(run->run.reporter.shown[0]).find("Division by zero"), std::string::npos);
  run->RunSlices(1000);
  EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded) << compiler::test::Narrow(run->Task()->FatalText());
  EXPECT_EQ(Read("out"), "start\r\nhandler abc\r\nend\r\n");
}

}  // namespace
}  // namespace ql::script::test
