/*
 * Compiles small scripts and compares the listing of their code, or their error text, with the
 * exact text expected; nothing is run. Each test passes a table to one helper, which calls
 * ListingOf. Jump and call operands are byte offsets in the code: PUSH_IMM with an Integer takes 6
 * bytes, JMP 5, CONVERT 3, ADD 2 and END 1, so a change to one instruction moves the targets
 * behind it. Type operands follow InstructionType: 0 Integer, 1 Long, 2 Single, 3 Double, 4
 * String, 5 Variant, 6 none.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "compiledscript.h"

namespace ql::script::compiler::test {
namespace {

// One script with the outcome it must have. Line ends in the source matter, as messages count
// lines from 1, and each message ends in a carriage return and line feed. A String operand is a
// position among the script's strings: the first stands at 4 and each takes its length plus four,
// so "ab" and "b" stand at 4 and 10 and a second "ab" at 15. Equal strings are not shared.
struct CompileCase {
  const char* source;
  // The code as a listing, or the error text.
  const char* expected;
};

// EXPECT_EQ does not stop at a mismatch, so one run shows all cases that differ, with the source
// printed to tell them apart. ListingOf returns messages only when there is no image, so a case
// expects either code or errors, never both. The whole text is compared, which also fixes the
// order and number of the messages.
void ExpectCompiled(std::initializer_list<CompileCase> cases) {
  for (const CompileCase& c : cases) EXPECT_EQ(ListingOf(c.source), c.expected) << c.source;
}

// In 2 ^ 3 / 4 - 1 the 1 is pushed first and the 2 last, so POW, DIV and SUB each find their left
// operand on top. An operand is converted right after its own push, and the result once more if
// the target differs: 7 Mod 2& is worked out as Long and stored as Integer. Cells are numbered
// from the target on, so v is 0 and w is 1 in v = w + "a". A String and a number cannot be joined
// by +, while & turns the number into text; a Variant operand makes the sum a Variant.
TEST(CompilerCodeGenerator, TypesExpressionsConvertingAtTheirUse) {
  ExpectCompiled({
      // The right operand's code first; the Integer converted to Double.
      {"d# = 1 + 2.5#\n", "PUSH_IMM 3 2.5; PUSH_IMM 0 1; CONVERT 0 3; ADD 3; STORE_VAR 3 0; END"},
      {"s$ = \"a\" + 1\n", "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"},
      {"s$ = 1 & \"a\"\n", "PUSH_IMM 4 4; PUSH_IMM 0 1; CONVERT 0 4; ADD 4; STORE_VAR 4 0; END"},
      {"s$ = -\"a\"\n", "PUSH_IMM 4 4; NEG 4; STORE_VAR 4 0; END"},
      {"v = \"a\" + 1\n", "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"},
      {"v = w + \"a\"\n", "PUSH_IMM 4 4; CONVERT 4 5; PUSH_VAR 5 1; ADD 5; STORE_VAR 5 0; END"},
      {"x% = 7 Mod 2&\n", "PUSH_IMM 1 2; PUSH_IMM 0 7; CONVERT 0 1; MOD 1; CONVERT 1 0; STORE_VAR 0 0; END"},
      {"x% = 7 Mod 2.5\n",
       "error in main.cvl : line 1 : the Mod operator is only valid with Integer and Long values\r\n"},
      {"s$ = \"a\" * \"b\"\n", "error in main.cvl : line 1 : only + and & are valid string operators\r\n"},
      {"x% = \"a\"\n", "error in main.cvl : line 1 : incompatible types in assignment\r\n"},
      {"x% = 2 ^ 3 / 4 - 1\n",
       "PUSH_IMM 0 1; PUSH_IMM 0 4; PUSH_IMM 0 3; PUSH_IMM 0 2; POW 0; DIV 0; SUB 0; STORE_VAR 0 0; END"},
  });
}

// A condition has to end as an Integer: the Variant v is converted, a String or Long is refused.
// In the first case the pushes take 10 and 6 bytes, CONVERT 3, CMP_LT 2, JMP_FALSE 5, the
// assignment 12 and the closing JMP 5, which puts END at 43; without an Else both jumps meet
// there. And and Or evaluate both sides, the right one first, with no jump between them. Cells
// still follow the source order: a% is 0, b% 1, c% 2 and x% 3.
TEST(CompilerCodeGenerator, ConditionsCompareInTheirCommonType) {
  ExpectCompiled({
      {"If 1 < 2.5# Then x% = 1\n",
       "PUSH_IMM 3 2.5; PUSH_IMM 0 1; CONVERT 0 3; CMP_LT 3; JMP_FALSE 43; PUSH_IMM 0 1; STORE_VAR 0 0; JMP 43; END"},
      {"If \"a\" Then x% = 1\n",
       "error in main.cvl : line 1 : only integers be used as boolean (true/false) values\r\n"
       "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"},
      {"If 1& Then x% = 1\n", "error in main.cvl : line 1 : only integers be used as boolean (true/false) values\r\n"},
      {"If v Then x% = 1\n",
       "PUSH_VAR 5 0; CONVERT 5 0; JMP_FALSE 31; PUSH_IMM 0 1; STORE_VAR 0 1; JMP 31; END"},
      {"If Not a% = 1 And b% <> 2 Or c% Then x% = 1\n",
       "PUSH_VAR 0 2; PUSH_IMM 0 2; PUSH_VAR 0 1; CMP_NE 0; PUSH_IMM 0 1; PUSH_VAR 0 0; CMP_EQ 0; NOT; AND; OR; "
       "JMP_FALSE 59; PUSH_IMM 0 1; STORE_VAR 0 3; JMP 59; END"},
  });
}

// Setting up an array pushes lower bound, upper bound, number of bounds and cell, so Dim a(5)
// gives 0, 5, 2, 0; a local array adds LOCAL_REF. An element access pushes the indices, their
// count and the cell. An index must be an Integer or a Variant, which is converted; a Long is
// refused, although UBound converts a Long dimension. In a procedure, cells for the locals are
// made right after ENTER, even for names first met further down, and FREE_LOCALS at its end
// carries their number. RETURN_SUB carries the number of parameters.
TEST(CompilerCodeGenerator, DeclaresVariablesInTheirScopes) {
  ExpectCompiled({
      {"Dim x As Integer\nDim x As Integer\n", "error in main.cvl : line 2 : x redefined\r\n"},
      // The errors of the declarations and those of the code, all listed.
      {"Dim x As Integer\nDim x As Integer\nx = \"a\"\n",
       "error in main.cvl : line 2 : x redefined\r\nerror in main.cvl : line 3 : incompatible types in assignment\r\n"},
      {"Dim x As Integer\nDim x As String\n",
       "error in main.cvl : line 2 : redefinition of x\r\nerror in main.cvl : line 2 : x redefined\r\n"},
      {"Dim s$ As Integer\n", "error in main.cvl : line 1 : cannot override the type when using $ ! @ # % or &\r\n"},
      {"Dim s$ As String\ns$ = \"\"\n", "PUSH_IMM 4 4; STORE_VAR 4 0; END"},
      {"Option Explicit\nx = 1\ny% = 2\n",
       "error in main.cvl : line 2 : variable x not declared\r\nerror in main.cvl : line 3 : variable y% not declared\r\n"},
      // Errors in the order of the source, procedures and statements alike.
      {"Sub F\nx% = \"a\"\nEnd Sub\ny% = \"b\"\nSub G\nz% = \"c\"\nEnd Sub\n",
       "error in main.cvl : line 2 : incompatible types in assignment\r\n"
       "error in main.cvl : line 4 : incompatible types in assignment\r\n"
       "error in main.cvl : line 6 : incompatible types in assignment\r\n"},
      // Option Explicit holds from where it stands.
      {"Sub F\nv = 1\nEnd Sub\nw = 2\nOption Explicit\nSub G\nv = 3\nEnd Sub\nw = 4\nv = 5\n",
       "error in main.cvl : line 7 : variable v not declared\r\nerror in main.cvl : line 10 : variable v not declared\r\n"},
      {"x = 1\ny% = 2\n", "PUSH_IMM 0 1; CONVERT 0 5; STORE_VAR 5 0; PUSH_IMM 0 2; STORE_VAR 0 1; END"},
      // A parameter hides a local and a global, a local a global.
      {"Dim a As String\nSub F(a As Integer)\na = 1\nEnd Sub\n",
       "END; ENTER; PUSH_IMM 0 1; STORE_PARAM 0 -16; LEAVE; RETURN_SUB 1"},
      {"Dim b As String\nSub G\nDim b As Integer\nb = 1\nEnd Sub\n",
       "END; ENTER; NEW_LOCAL 0; PUSH_IMM 0 1; STORE_LOCAL 0 0; FREE_LOCALS 1; LEAVE; RETURN_SUB 0"},
      // Locals in consecutive cells of the frame, in the order the code reaches them.
      {"Sub F\nx = 1\nDim y As Integer\nz$ = \"\"\ny = 2\nEnd Sub\n",
       "END; ENTER; NEW_LOCAL 5; NEW_LOCAL 0; NEW_LOCAL 4; PUSH_IMM 0 1; CONVERT 0 5; STORE_LOCAL 5 0; "
       "PUSH_IMM 4 4; STORE_LOCAL 4 2; PUSH_IMM 0 2; STORE_LOCAL 0 1; FREE_LOCALS 3; LEAVE; RETURN_SUB 0"},
      {"Sub F\nDim y As Integer\nx = 1\nz$ = \"\"\nEnd Sub\n",
       "END; ENTER; NEW_LOCAL 0; NEW_LOCAL 5; NEW_LOCAL 4; PUSH_IMM 0 1; CONVERT 0 5; STORE_LOCAL 5 1; "
       "PUSH_IMM 4 4; STORE_LOCAL 4 2; FREE_LOCALS 3; LEAVE; RETURN_SUB 0"},
      {"Dim a(5)\nx = a(1.5)\n", "error in main.cvl : line 2 : variable 'a' : array index values must be integers\r\n"},
      {"Dim a(5)\nx = a(i&)\n", "error in main.cvl : line 2 : variable 'a' : array index values must be integers\r\n"},
      {"Dim a(5)\nx = a(i)\n",
       "PUSH_IMM 0 0; PUSH_IMM 0 5; PUSH_IMM 0 2; PUSH_IMM 0 0; CALL_BUILTIN 7; PUSH_VAR 5 2; CONVERT 5 0; "
       "PUSH_IMM 0 1; PUSH_IMM 0 0; CALL_BUILTIN 1; STORE_VAR 5 1; END"},
      {"Dim a(5 To 9.5)\n", "error in main.cvl : line 1 : variable a : dimensions must be integers\r\n"},
      {"Dim a(5)\na(2) = 7\nx% = a(2)\n",
       "PUSH_IMM 0 0; PUSH_IMM 0 5; PUSH_IMM 0 2; PUSH_IMM 0 0; CALL_BUILTIN 7; PUSH_IMM 0 7; CONVERT 0 5; "
       "PUSH_IMM 0 2; PUSH_IMM 0 1; PUSH_IMM 0 0; CALL_BUILTIN 4; PUSH_IMM 0 2; PUSH_IMM 0 1; PUSH_IMM 0 0; "
       "CALL_BUILTIN 1; CONVERT 5 0; STORE_VAR 0 1; END"},
      // A redimensioning outside procedures reaches a global cell.
      {"Redim r%(3)\n", "PUSH_IMM 0 0; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 0; CALL_BUILTIN 7; END"},
      {"Sub F\nRedim a(2)\nRedim a(4)\nRedim a(1, 2)\nEnd Sub\n",
       "error in main.cvl : line 4 : a - wrong number of dimensions\r\n"},
      {"x = UBound(a)\n", "error in main.cvl : line 1 : a is not a variable\r\n"},
      {"Dim a(3)\nx = UBound(a, \"s\")\n", "error in main.cvl : line 2 : dimension nust be an integer\r\n"},
      {"Dim a(3)\nx% = UBound(a, 2&)\n",
       "PUSH_IMM 0 0; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 0; CALL_BUILTIN 7; PUSH_IMM 1 2; CONVERT 1 0; "
       "PUSH_IMM 0 0; CALL_BUILTIN 1124; STORE_VAR 0 1; END"},
      {"Sub F\nDim a(3)\nn% = LBound(a)\nEnd Sub\n",
       "END; ENTER; NEW_LOCAL_ARRAY 5 1; NEW_LOCAL 0; PUSH_IMM 0 0; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 0; "
       "LOCAL_REF; CALL_BUILTIN 7; PUSH_IMM 0 1; PUSH_IMM 0 0; LOCAL_REF; CALL_BUILTIN 1102; STORE_LOCAL 0 1; "
       "FREE_LOCALS 2; LEAVE; RETURN_SUB 0"},
  });
}

// Forward jumps are known only once the code behind them exists. In the While case the test fills
// 0 to 13, JMP_FALSE 14 to 18, the body 19 to 38 and the JMP back 39 to 43, so the loop leaves to
// 44. For keeps its limit, and a given Step, in extra cells behind the variables, so they are
// evaluated once; Select Case does so with its selector. On Goto subtracts each position from the
// value and jumps when the difference is zero. ON_ERROR and RESUME take a code offset or one of
// the special values 65532 to 65534.
TEST(CompilerCodeGenerator, ControlFlowWithItsPatchedJumps) {
  ExpectCompiled({
      {"While x% < 3\nx% = x% + 1\nWend\n",
       "PUSH_IMM 0 3; PUSH_VAR 0 0; CMP_LT 0; JMP_FALSE 44; PUSH_IMM 0 1; PUSH_VAR 0 0; ADD 0; STORE_VAR 0 0; "
       "JMP 0; END"},
      {"Do\nExit Do\nLoop Until x%\n", "JMP 16; PUSH_VAR 0 0; JMP_FALSE 0; END"},
      {"Do While x%\nDo\nExit Do\nLoop While x%\nLoop\n",
       "PUSH_VAR 0 0; JMP_FALSE 32; JMP 27; PUSH_VAR 0 0; JMP_TRUE 11; JMP 0; END"},
      {"Exit Do\n", "error in main.cvl : line 1 : Exit Do statements must appear within Do loops\r\n"},
      {"For i% = 1 To 3\n\nNext\n",
       "PUSH_IMM 0 1; STORE_VAR 0 0; PUSH_IMM 0 3; STORE_VAR 0 1; PUSH_VAR 0 1; PUSH_VAR 0 0; CMP_LE 0; "
       "JMP_FALSE 68; PUSH_VAR 0 0; PUSH_IMM 0 1; ADD 0; STORE_VAR 0 0; JMP 24; END"},
      // An undeclared loop variable is a Variant, stepped as an Integer.
      {"For i = 1 To 2 Step 1\n\nNext i\n",
       "PUSH_IMM 0 1; CONVERT 0 5; STORE_VAR 5 0; PUSH_IMM 0 2; STORE_VAR 0 1; PUSH_IMM 0 1; STORE_VAR 0 2; "
       "PUSH_VAR 0 1; PUSH_VAR 5 0; CONVERT 5 0; CMP_LE 0; JMP_FALSE 92; PUSH_VAR 5 0; CONVERT 5 0; "
       "PUSH_VAR 0 2; ADD 0; CONVERT 0 5; STORE_VAR 5 0; JMP 39; END"},
      {"For i% = 1.5 To 3&\n\nNext\n", "error in main.cvl : line 1 : For loops use integer count values\r\n"},
      {"For i% = 1 To 3\n\nNext j\n", "error in main.cvl : line 1 : expected NEXT i%\r\n"},
      {"Select Case x%\nCase 1\ny% = 1\nCase 2 To 3, Is > 5\ny% = 2\nCase Else\ny% = 3\nEnd Select\n",
       "PUSH_VAR 0 0; STORE_VAR 0 2; PUSH_IMM 0 1; PUSH_VAR 0 2; CMP_EQ 0; JMP_TRUE 36; JMP 53; PUSH_IMM 0 1; "
       "STORE_VAR 0 1; JMP 140; PUSH_IMM 0 2; PUSH_VAR 0 2; CMP_GE 0; PUSH_IMM 0 3; PUSH_VAR 0 2; CMP_LE 0; AND; "
       "JMP_TRUE 111; PUSH_IMM 0 5; PUSH_VAR 0 2; CMP_GT 0; JMP_TRUE 111; JMP 128; PUSH_IMM 0 2; STORE_VAR 0 1; "
       "JMP 140; PUSH_IMM 0 3; STORE_VAR 0 1; END"},
      {"Select Case s$\nCase \"a\"\n\nCase 1\n\nEnd Select\n",
       "error in  : line 4 : error : type mismatch in Select Case\r\n"},
      {"On x% Goto a, b\na:\nb:\n",
       "PUSH_VAR 0 0; STORE_RESULT 0 0; PUSH_RESULT 0; PUSH_IMM 0 1; SUB 0; JMP_FALSE 39; PUSH_RESULT 0; "
       "PUSH_IMM 0 2; SUB 0; JMP_FALSE 39; END"},
      {"On \"a\" Goto a\na:\n",
       "error in main.cvl : line 1 : an integer expression is required with On Goto statements\r\n"},
      {"Function F\nF = 1\nEnd Function\nSub P(a)\n'\nEnd Sub\nOn 1 Gosub F, P, q\n",
       "error in main.cvl : line 7 : F must be a Sub routine with no parameters\r\n"
       "error in main.cvl : line 7 : P must be a Sub routine with no parameters\r\n"
       "error in main.cvl : line 7 : q is not a sub routine\r\n"},
      {"On \"a\" Gosub F\nSub F\n'\nEnd Sub\n",
       "error in main.cvl : line 1 : an integer expression is required with On Gosub statements\r\n"},
      {"Sub S\n'\nEnd Sub\nOn 2& Gosub S\n",
       "PUSH_IMM 1 2; CONVERT 1 0; STORE_RESULT 0 0; PUSH_RESULT 0; PUSH_IMM 0 1; SUB 0; JMP_TRUE 39; "
       "PUSH_CALL_FRAME; CALL 6 40; JMP 39; END; ENTER; LEAVE; RETURN_SUB 0"},
      {"Goto nowhere\nGoto nowhere\n",
       "error in main.cvl : line 1 : error : unresolved goto label 'nowhere'\r\n"
       "error in main.cvl : line 2 : error : unresolved goto label 'nowhere'\r\n"},
      {"a:\na:\n", "error in main.cvl : line 2 : label 'a' redefined\r\n"},
      {"On Error Resume Next\nOn Error Goto 0\nResume Next\nResume\nOn Error Goto h\nh:\nResume h\n",
       "ON_ERROR 65534; ON_ERROR 65532; RESUME 65534; RESUME 65533; ON_ERROR 25; RESUME 25; END"},
      {"On Error Goto h\nResume k\n",
       "error in main.cvl : line 1 : error : unresolved label 'h' in On Error statement\r\n"
       "error in main.cvl : line 2 : error : unresolved label 'k' in Resume statement\r\n"},
      {"Error 5\n", "PUSH_IMM 0 5; CALL_BUILTIN 1042; END"},
      {"Exit Sub\n",
       "error in main.cvl : line 1 : Exit Sub/Func statements must appear within a user defined procedure\r\n"},
      {"Err = 3\n", "PUSH_IMM 0 3; CALL_BUILTIN 11; END"},
      {"Beep = 3\n", "error in main.cvl : line 1 : illegal assignment\r\n"},
      {"Err = \"a\"\n", "error in main.cvl : line 1 : incompatible types in assignment\r\n"},
      {"s$ = Input(3, #1)\nt$ = Input(3, #1.5)\n",
       "error in main.cvl : line 2 : illegal file number\r\n"},
      // The run time leaves the text read as a Variant.
      {"s$ = Input(3, #1)\n", "PUSH_IMM 0 1; PUSH_IMM 0 3; CALL_BUILTIN 1052; CONVERT 5 4; STORE_VAR 4 0; END"},
  });
}

// A jump that starts inside a procedure must stay there, by Goto as well as by On Goto. The main
// code may name a label in a procedure: JMP takes 0 to 4, END is 5 and ENTER 6, so label L of G is
// 7, where LEAVE stands. Exit Sub is a jump to the procedure's own LEAVE, not a second exit
// sequence: in the last case ENTER is at 1, the two jumps are at 2 and 7, and LEAVE follows at 12.
// Goto L there targets its own offset, as the label itself produces no code.
TEST(CompilerCodeGenerator, LabelsBelongToTheProcedureTheyStandIn) {
  ExpectCompiled({
      {"Sub F\nGoto L\nEnd Sub\nSub G\nL:\nEnd Sub\n",
       "error in main.cvl : line 2 : error : cannot jump out of a procedure\r\n"},
      {"Goto L\nSub G\nL:\nEnd Sub\n", "JMP 7; END; ENTER; LEAVE; RETURN_SUB 0"},
      {"Sub F\nOn x% Goto L\nEnd Sub\nL:\n", "error in main.cvl : line 2 : error : cannot jump out of a procedure\r\n"},
      {"Sub F\nL:\nGoto L\nExit Sub\nEnd Sub\n", "END; ENTER; JMP 2; JMP 12; LEAVE; RETURN_SUB 0"},
  });
}

// Arguments are prepared last to first. A variable passed by reference gives its own cell and must
// have exactly the parameter's type; constants and ByVal arguments go through a converted
// temporary, freed after the CALL. CALL carries the result type and the entry: F(2) enters at 40,
// behind END at 39, and 6 stands for a Sub. A function collects its result in local cell 0, and a
// statement call drops it with POP. An empty body is a syntax error, hence the lone apostrophes.
// Declaring a ByVal and defining it without is accepted, as SameDeclaration does not compare that.
TEST(CompilerCodeGenerator, ProceduresCallsAndTheirChecks) {
  ExpectCompiled({
      {"Function F(ByVal n As Integer) As Long\nF = n\nEnd Function\nx& = F(2)\n",
       "PUSH_CALL_FRAME; NEW_LOCAL 0; PUSH_IMM 0 2; STORE_LOCAL 0 1; PUSH_IMM 0 1; LOCAL_REF; CALL 1 40; "
       "FREE_LOCALS 1; STORE_VAR 1 0; END; ENTER; NEW_LOCAL 1; PUSH_PARAM 0 -16; CONVERT 0 1; STORE_LOCAL 1 0; "
       "PUSH_LOCAL 1 0; STORE_RESULT 1 0; FREE_LOCALS 1; LEAVE; RETURN_FUNC 1"},
      {"Sub S(a As Integer, b As String)\n'\nEnd Sub\nDim x As Integer\nS x, \"t\"\n",
       "PUSH_CALL_FRAME; NEW_LOCAL 4; PUSH_IMM 4 4; STORE_LOCAL 4 1; PUSH_IMM 0 1; LOCAL_REF; PUSH_IMM 0 0; "
       "CALL 6 40; FREE_LOCALS 1; END; ENTER; LEAVE; RETURN_SUB 2"},
      {"Function F As Integer\nF = 1\nEnd Function\nF\n",
       "PUSH_CALL_FRAME; CALL 0 10; POP 0; END; ENTER; NEW_LOCAL 0; PUSH_IMM 0 1; STORE_LOCAL 0 0; PUSH_LOCAL 0 0; "
       "STORE_RESULT 0 0; FREE_LOCALS 1; LEAVE; RETURN_FUNC 0"},
      {"Sub S(n As Long)\n'\nEnd Sub\nDim i As Integer\nS i\n",
       "error in main.cvl : line 5 : type mismatch on reference parameter 1 in call to S\r\n"},
      {"Sub S(ByVal n As Long)\n'\nEnd Sub\nDim i As Integer\nS i\n",
       "PUSH_CALL_FRAME; NEW_LOCAL 1; PUSH_VAR 0 0; CONVERT 0 1; STORE_LOCAL 1 1; PUSH_IMM 0 1; LOCAL_REF; "
       "CALL 6 37; FREE_LOCALS 1; END; ENTER; LEAVE; RETURN_SUB 1"},
      {"Sub S(n As Long)\n'\nEnd Sub\nS \"a\"\n", "error in main.cvl : line 4 : type mismatch on parameter 1 in call to S\r\n"},
      {"Sub S(n)\n'\nEnd Sub\nS\nS 1, 2\n",
       "error in main.cvl : line 4 : too few parameters in call to S\r\n"
       "error in main.cvl : line 5 : too many parameters in call to S\r\n"},
      {"Sub S\nEnd Sub\n", "error in main.cvl : line 2 : keyword 'End' unexpected\r\n"},
      {"Sub S(a)\nx = 1\nEnd Sub\nSub S(a As Integer)\nx = 1\nEnd Sub\n",
       "error in main.cvl : line 4 : Sub routine S is declared differently\r\n"
       "error in main.cvl : line 6 : Sub S has already been defined\r\n"},
      {"Declare Function F(ByVal a As Long) As Integer\nFunction F(a As Long) As Integer\nF = a\nEnd Function\n",
       "END; ENTER; NEW_LOCAL 0; PUSH_PARAM 1 -16; CONVERT 1 0; STORE_LOCAL 0 0; PUSH_LOCAL 0 0; "
       "STORE_RESULT 0 0; FREE_LOCALS 1; LEAVE; RETURN_FUNC 1"},
      {"Declare Sub Later\nLater\n", "error in main.cvl : line 2 : Later has not been defined\r\n"},
      {"Function Main\nMain = 1\nEnd Function\n", "error in main.cvl : line 1 : Main must be declared as a Sub\r\n"},
      {"Sub Main(a)\nx = 1\nEnd Sub\n", "error in main.cvl : line 1 : Sub Main cannot have parameters\r\n"},
      {"Function F$ As Integer\nF$ = 1\nEnd Function\n",
       "error in main.cvl : line 1 : cannot override the function type when using $ ! @ # % or &\r\n"},
      {"Sub S(a As Any)\nx = 1\nEnd Sub\n", "error in main.cvl : line 1 : a : As Any is only valid for DLL parameters\r\n"},
      {"Declare Sub D BasicLib \"lib\"\n", "error in main.cvl : line 1 : BasicLib declarations are not supported\r\n"},
      {"Declare Sub D Lib \"libc\"\nSub D\nx = 1\nEnd Sub\n",
       "error in main.cvl : line 4 : D is a declared as a DLL : it cannot have a body\r\n"},
      {"Sub S\nS = 1\nEnd Sub\n", "error in main.cvl : line 2 : cannot set the return value of a Sub\r\n"},
      {"Sub S\nx = 1\nEnd Sub\nS = 1\n",
       "error in main.cvl : line 4 : function return value 'S' can only be set within a function\r\n"},
      {"Sub S\nx = 1\nEnd Sub\ny = S\n", "error in main.cvl : line 4 : subroutines do not return a value\r\n"},
      // A Declare'd routine: cells by reference and value, their kinds, its library index.
      {"Declare Function Pick Lib \"libc\" (ByVal a As Long, b As Any, ByVal s As String) As Integer\n"
       "Dim d As Double\nDim t As String\nr% = Pick(1, d, t)\n",
       "PUSH_IMM 0 1; PUSH_IMM 0 0; NEW_LOCAL 1; PUSH_IMM 0 1; CONVERT 0 1; STORE_LOCAL 1 3; PUSH_IMM 0 3; "
       "LOCAL_REF; PUSH_IMM 0 1; PUSH_IMM 0 133; PUSH_IMM 0 3; PUSH_IMM 0 3; PUSH_IMM 0 0; CALL_DLL; "
       "FREE_LOCALS 1; STORE_VAR 0 2; END"},
      {"Dim n As Integer\nGetSessionList names, n\n", "error in main.cvl : line 2 : names is not a variable\r\n"},
      {"Dim names(5) As String\nDim n As Integer\nGetSessionList names, n\n",
       "PUSH_IMM 0 0; PUSH_IMM 0 5; PUSH_IMM 0 2; PUSH_IMM 0 0; CALL_BUILTIN 7; PUSH_IMM 0 1; PUSH_IMM 0 0; "
       "CALL_BUILTIN 2121; END"},
  });
}

// The argument types pick the built-in's number: Abs calls 1001 for an Integer, 1002 for a Long
// and 1005 for a String turned into a Variant. Where no form takes an Integer it is widened, so
// Sin(1) and Str(1) convert to Single. InStr is told apart by where the Integer stands, 1010 with
// it first and 1011 with it last. Arguments are pushed last to first. A reference parameter
// receives the variable's cell number and takes neither a constant nor an array element. Names
// match in any case, as mid$ shows, and the number of arguments is checked both ways.
TEST(CompilerCodeGenerator, BuiltinsChooseTheirOverloadAndCheckTheirArguments) {
  ExpectCompiled({
      {"x% = Abs(1)\ny& = Abs(1&)\nv = Abs(\"a\")\n",
       "PUSH_IMM 0 1; CALL_BUILTIN 1001; STORE_VAR 0 0; PUSH_IMM 1 1; CALL_BUILTIN 1002; STORE_VAR 1 1; "
       "PUSH_IMM 4 4; CONVERT 4 5; CALL_BUILTIN 1005; STORE_VAR 5 2; END"},
      {"x! = Sin(1)\n", "PUSH_IMM 0 1; CONVERT 0 2; CALL_BUILTIN 1113; STORE_VAR 2 0; END"},
      {"v = Str(1.5#)\nw = Str(1)\n",
       "PUSH_IMM 3 1.5; CALL_BUILTIN 1026; STORE_VAR 5 0; PUSH_IMM 0 1; CONVERT 0 2; CALL_BUILTIN 1025; "
       "STORE_VAR 5 1; END"},
      {"x% = InStr(1, \"ab\", \"b\")\ny% = InStr(\"ab\", \"b\", 1)\n",
       "PUSH_IMM 4 10; PUSH_IMM 4 4; PUSH_IMM 0 1; CALL_BUILTIN 1010; STORE_VAR 0 0; PUSH_IMM 0 1; "
       "PUSH_IMM 4 21; PUSH_IMM 4 15; CALL_BUILTIN 1011; STORE_VAR 0 1; END"},
      {"s$ = Chr$(\"a\")\n", "error in main.cvl : line 1 : Chr$ - parameter no. 1 should be of type Integer\r\n"},
      {"x = Sqr(\"a\")\n", "error in main.cvl : line 1 : Sqr - parameter no. 1 should be of type Numeric\r\n"},
      {"x% = GetIntVar(\"a\", 1)\n",
       "error in main.cvl : line 1 : GetIntVar - parameter no. 2 must be a variable reference\r\n"},
      {"Dim n As Integer\nx% = GetIntVar(\"a\", n)\n",
       "PUSH_IMM 0 0; PUSH_IMM 4 4; CALL_BUILTIN 2155; STORE_VAR 0 1; END"},
      {"Dim a(2) As Integer\nx% = GetIntVar(\"v\", a(1))\n",
       "error in main.cvl : line 2 : GetIntVar - parameter no. 2 must be a variable reference\r\n"},
      {"Beep 1\n", "error in main.cvl : line 1 : Beep takes no parameters\r\n"},
      {"s$ = Left$(\"a\")\n", "error in main.cvl : line 1 : not enough parameters for Left$\r\n"},
      {"n% = Len(\"a\", 1)\n", "error in main.cvl : line 1 : too many parameters for Len\r\n"},
      {"x = Beep\n", "error in main.cvl : line 1 : Beep does not return a value\r\n"},
      {"s$ = mid$(\"abc\", 2)\n", "PUSH_IMM 0 2; PUSH_IMM 4 4; CALL_BUILTIN 1020; STORE_VAR 4 0; END"},
      // A built-in's result is dropped when it is used as a statement.
      {"MsgBox \"hi\"\n", "PUSH_IMM 4 4; CALL_BUILTIN 3001; POP 0; END"},
      {"Dim s As String\nx% = WaitForString(s, 5)\n",
       "PUSH_IMM 0 5; PUSH_IMM 0 0; PUSH_IMM 0 2; PUSH_IMM 0 129; PUSH_IMM 0 2; CALL_BUILTIN 2065; STORE_VAR 0 1; END"},
  });
}

// An event fixes whether its handler returns a value, and the number and types of its parameters;
// a case breaks one of these and expects one message. Mouse events want a Sub, with five
// parameters as a rule and six under Option NewMouseEvent, where ON_EVENT_ALT is generated
// instead. The last operand is the handler's entry: two ON_EVENT of 6 bytes and END at 12 put F at
// 13, and a single ON_EVENT_ALT puts M at 7. Goto 0 stores 0, which can never be an entry because
// the main code, at least its END, comes first.
TEST(CompilerCodeGenerator, EventHandlersMustFitTheirEvent) {
  ExpectCompiled({
      {"Sub H(s As String)\nx = 1\nEnd Sub\nOn Event HostInput Goto H\n",
       "error in main.cvl : line 4 : H must be declared as String to receive HostInput events\r\n"},
      {"Sub M(a As Integer, b As Integer, c As Integer, d As Integer)\nx = 1\nEnd Sub\nOn Event MouseMove Goto M\n",
       "error in main.cvl : line 4 : M must have 5 parameters to receive MouseMove events\r\n"},
      {"Function K(a As Integer) As Variant\nK = 1\nEnd Function\nOn Event KeyPress Goto K\n",
       "error in main.cvl : line 4 : K must have 4 parameters to receive KeyPress events\r\n"},
      {"Function F(s As Integer) As String\nF = \"\"\nEnd Function\nOn Event HostOutput Goto F\n",
       "error in main.cvl : line 4 : parameter 1 of F must be of type String to receive HostOutput events\r\n"},
      {"Function F(a%, b%, c%, d%, e%) As Integer\nF = 1\nEnd Function\nOn Event MouseLeftUp Goto F\n",
       "error in main.cvl : line 4 : F must be declared as a Sub to receive MouseLeftUp events\r\n"},
      {"On Event Sunrise Goto 0\n", "error in main.cvl : line 1 : Sunrise - unknown event\r\n"},
      {"Declare Sub D Lib \"libc\"\nOn Event HostInput Goto D\n",
       "error in main.cvl : line 2 : D is not a user defined Function or Sub routine\r\n"},
      {"Function F(s As String) As String\nF = s\nEnd Function\nOn Event HostInput Goto F\nOn Event HostInput Goto 0\n",
       "ON_EVENT 0 13; ON_EVENT 0 0; END; ENTER; NEW_LOCAL 4; PUSH_PARAM 4 -16; STORE_LOCAL 4 0; PUSH_LOCAL 4 0; "
       "STORE_RESULT 4 0; FREE_LOCALS 1; LEAVE; RETURN_FUNC 1"},
      {"Option NewMouseEvent\nSub M(a%, b%, c%, d%, e%, f%)\nx = 1\nEnd Sub\nOn Event MouseLeftDown Goto M\n",
       "ON_EVENT_ALT 10 7; END; ENTER; NEW_LOCAL 5; PUSH_IMM 0 1; CONVERT 0 5; STORE_LOCAL 5 0; FREE_LOCALS 1; "
       "LEAVE; RETURN_SUB 6"},
  });
}

// Items are pushed last to first, and the statements with a free number of items push the count
// last. Separators in Print and Write count too: in Print #1, "a"; "b" the file number, comma,
// "a", semicolon and "b" make 5, with 44 and 59 the character codes of the separators. Whether a
// first item without # is the file number depends on the statement: Input and Write take a
// constant 1 as one, Print writes it as text. The choice also selects the built-in, 1054 or 1055
// for Input and 1059 or 1060 for Print.
TEST(CompilerCodeGenerator, FileAndPrintStatements) {
  ExpectCompiled({
      // Open: the file number, the mode, the file name.
      {"Open \"f\" For Append As #2\n", "PUSH_IMM 0 2; PUSH_IMM 0 8; PUSH_IMM 4 4; CALL_BUILTIN 1047; END"},
      {"Open 5 For Input As #1\n",
       "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"},
      {"Open \"f\" For Output As #s$\n",
       "error in main.cvl : line 1 : illegal file number\r\n"
       "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"},
      // Close: the last item first, then the count.
      {"Close #1, 3\n", "PUSH_IMM 0 3; PUSH_IMM 0 1; PUSH_IMM 0 2; CALL_BUILTIN 1049; END"},
      {"Close #1, \"x\"\n",
       "error in main.cvl : line 1 : cannot convert mix strings and numbers in expressions\r\n"
       "error in main.cvl : line 1 : bad parameter to Close\r\n"},
      // Input: references of the variables, the file number on top.
      {"Input #1, a%, b$\n", "PUSH_IMM 0 1; PUSH_IMM 0 0; PUSH_IMM 0 1; PUSH_IMM 0 3; CALL_BUILTIN 1054; END"},
      {"Input 1, a%\n", "PUSH_IMM 0 0; PUSH_IMM 0 1; PUSH_IMM 0 2; CALL_BUILTIN 1054; END"},
      // An Integer variable first is a variable to read, not a file number.
      {"Input n%, a%\n", "PUSH_IMM 0 1; PUSH_IMM 0 0; PUSH_IMM 0 2; CALL_BUILTIN 1055; END"},
      {"Input #1, ByVal a%\n", "error in main.cvl : line 1 : parameter 2 to Input is not a variable reference\r\n"},
      {"Input #1, b%, a% + 1\n",
       "error in main.cvl : line 1 : parameter 3 to Input is not a variable reference\r\n"},
      // Line Input: the target's reference, then the file number.
      {"Line Input #1, s$\n", "PUSH_IMM 0 0; PUSH_IMM 0 1; CALL_BUILTIN 1056; END"},
      {"Line Input n%, s$\n", "error in main.cvl : line 1 : bad file number argument to Line Input\r\n"},
      {"Line Input #1, s$ & \"\"\n",
       "error in main.cvl : line 1 : Line Input requires a String variable reference\r\n"},
      {"Line Input #1, n%\n", "PUSH_IMM 0 0; PUSH_IMM 0 1; CALL_BUILTIN 1056; END"},
      // Print: separators push their codes, numbers become text.
      {"Print #1, \"a\"; \"b\"\n",
       "PUSH_IMM 4 9; PUSH_IMM 0 59; PUSH_IMM 4 4; PUSH_IMM 0 44; PUSH_IMM 0 1; PUSH_IMM 0 5; CALL_BUILTIN 1059; END"},
      {"Print #1, 2, v;\n",
       "PUSH_IMM 0 59; PUSH_VAR 5 0; CONVERT 5 4; PUSH_IMM 0 44; PUSH_IMM 0 2; CONVERT 0 4; PUSH_IMM 0 44; "
       "PUSH_IMM 0 1; PUSH_IMM 0 6; CALL_BUILTIN 1059; END"},
      {"Print 1\n", "PUSH_IMM 0 1; CONVERT 0 4; PUSH_IMM 0 1; CALL_BUILTIN 1060; END"},
      // Write: an Integer first item is the file number; a String is not.
      {"Write 1, \"a\"\n", "PUSH_IMM 4 4; PUSH_IMM 0 44; PUSH_IMM 0 1; PUSH_IMM 0 3; CALL_BUILTIN 1061; END"},
      {"Write \"a\", \"b\"\n", "error in main.cvl : line 1 : invalid/missing file number in Write statement\r\n"},
      // Name: the new name, then the old.
      {"Name \"a\" As \"b\"\n", "PUSH_IMM 4 9; PUSH_IMM 4 4; CALL_BUILTIN 1068; END"},
      {"Name 1 As 2\n", "error in main.cvl : line 1 : Illegal parameter to Name\r\n"},
  });
}

}  // namespace
}  // namespace ql::script::compiler::test
