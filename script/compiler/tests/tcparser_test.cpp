/*
 * Feeds script text to the parser and compares the statement tree written as text, the error text,
 * the parse result, and the tables of globals and procedures. Tests that need only tree and errors
 * use ParseText; those that look at positions or scopes build a ScriptCompilation, call Parse
 * first and then walk what it holds. A grammar error ends the parse with kParseSyntaxError, while
 * an error reported by an action is counted and the parse goes on to kParseDone. The last tests
 * cover node chains and CompileScript as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "parserharness.h"
#include "scriptcompiler/tccompile.h"
#include "scriptcompiler/tcnode.h"
#include "scriptcompiler/tcstmtnodes.h"

namespace ql::script::compiler::test {
namespace {

// One row of the table: a script and the single string that Outcome must return for it, so a row
// cannot check a tree and an error together.
struct TreeCase {
  const char* source;
  // The tree, or the one error line (without its line end) when the text
  // does not parse or an action reports.
  const char* expected;
};

// Returns the tree only when no error was counted; otherwise the errors replace it, even if the
// parse reached its end. Only the line ends at the very end are cut, so a script with two errors
// would keep the "\r\n" between them and not match a one-line row.
std::string Outcome(const std::string& source) {
  const ParseOutcome outcome = ParseText(source);
  if (outcome.errorCount == 0) return outcome.tree;
  std::string errors = outcome.errors;
  while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r')) errors.pop_back();
  return errors;
}

// The printed order of children is not always the source order: the block of Case Else comes
// before the CaseBlocks, and the condition of a Do loop comes before its body even when it stands
// after Loop, which "last" marks. An omitted lower bound is filled in, so Dim a(5) shows 0 and 5.
// Procedures are not part of the top-level tree, so a text with just a Sub gives an empty string.
TEST(ScriptParser, BuildsTheTreeOrReportsTheError) {
  // The first rows fix the grouping: ^ groups from the left, so 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is
  // 64 and not 512, and it binds tighter than a leading minus, so -2 ^ 2 negates 4. Mod is looser
  // than * but tighter than +, and & is looser than +. An assigned expression takes no comparison,
  // so x = a > b stops at the '>'. Without Call, F(1) is a call with one argument in parentheses,
  // which is why F(1, 2) fails at its comma.
  const TreeCase cases[] = {
      // Precedence.
      {"x = 2 ^ 3 ^ 2\n", "AssignNode(VarRef:x Expr:^(Expr:^(Expr:2 Expr:3) Expr:2))"},
      {"x = -2 ^ 2\n", "AssignNode(VarRef:x Expr:neg(Expr:^(Expr:2 Expr:2)))"},
      {"x = 1 + 2 & 3\n", "AssignNode(VarRef:x Expr:&(Expr:+(Expr:1 Expr:2) Expr:3))"},
      {"x = 1 + 2 * 3 Mod 2\n", "AssignNode(VarRef:x Expr:+(Expr:1 Expr:Mod(Expr:*(Expr:2 Expr:3) Expr:2)))"},
      {"x = a > b\n", "error in main.cvl : line 1 : char '>' unexpected"},
      {"x = (a = b)\n", "error in main.cvl : line 1 : char '=' unexpected"},
      {"If (a = b) And c Then x = 1\n",
       "IfNode(Bool:And(Bool:=(Expr(VarRef:a) Expr(VarRef:b)) Bool(Expr(VarRef:c))) BlockNode(AssignNode(VarRef:x "
       "Expr:1)))"},
      {"If Not a Or b Then x = 1\n",
       "IfNode(Bool:Or(Bool:Not(Bool(Expr(VarRef:a))) Bool(Expr(VarRef:b))) BlockNode(AssignNode(VarRef:x Expr:1)))"},
      {"If a = b = c Then x = 1\n", "error in main.cvl : line 1 : char '=' unexpected"},
      // If.
      {"If a Then b = 1 Else b = 2\n",
       "IfNode(Bool(Expr(VarRef:a)) BlockNode(AssignNode(VarRef:b Expr:1)) BlockNode(AssignNode(VarRef:b Expr:2)))"},
      {"If a Then\nb = 1\nElseIf c Then\nb = 2\nElseIf d Then\nb = 3\nElse\nb = 4\nEnd If\n",
       "IfNode(Bool(Expr(VarRef:a)) BlockNode(AssignNode(VarRef:b Expr:1)) IfNode(Bool(Expr(VarRef:c)) "
       "BlockNode(AssignNode(VarRef:b Expr:2)) IfNode(Bool(Expr(VarRef:d)) BlockNode(AssignNode(VarRef:b Expr:3)) "
       "BlockNode(AssignNode(VarRef:b Expr:4)))))"},
      {"If a Then\nb = 1\n", "error in main.cvl : line 4 : token '' unexpected"},
      // Loops.
      {"Do\nx = 1\nLoop\n", "error in main.cvl : line 3 : incomplete statement"},
      {"Do While a < 1\nx = 1\nLoop\n",
       "DoStmnt:first:While(Bool:<(Expr(VarRef:a) Expr:1) BlockNode(AssignNode(VarRef:x Expr:1)))"},
      {"Do\nExit Do\nLoop Until a\n", "DoStmnt:last:Until(Bool(Expr(VarRef:a)) BlockNode(ExitDoNode))"},
      {"While a\nWend\n", "error in main.cvl : line 2 : keyword 'Wend' unexpected"},
      {"For i = 1 To 10 Step 2\nx = i\nNext i\n",
       "ForNode(VarRef:i Expr:1 Expr:10 Expr:2 BlockNode(AssignNode(VarRef:x Expr(VarRef:i))))"},
      // Select Case.
      {"Select Case x\nCase 1, 2 To 3, Is > 4\ny = 1\nCase Else\ny = 2\nEnd Select\n",
       "CaseStmnt(Expr(VarRef:x) BlockNode(AssignNode(VarRef:y Expr:2)) CaseBlock(BlockNode(AssignNode(VarRef:y "
       "Expr:1)) CaseExpr:=(Expr:1) CaseExpr:To(Expr:2 Expr:3) CaseExpr:>(Expr:4)))"},
      {"Select Case x\n\nCase 1\ny = 1\nEnd Select\n", "error in main.cvl : line 2 : incomplete statement"},
      // On Error, Resume, Error.
      {"On Error Goto 5\n", "error in main.cvl : line 1 : invalid On Error statement"},
      {"On Error Goto 0\n", "OnErrorNode:off"},
      {"On Error Resume\n", "OnErrorNode:off"},
      {"On Error Resume Next\nOn Error Goto fail\n", "OnErrorNode:next OnErrorNode:fail"},
      {"Resume 0\nResume Next\nResume again\n", "ResumeNode ResumeNode:next ResumeNode:again"},
      {"Resume 3\n", "error in main.cvl : line 1 : invalid resume statement"},
      {"Error 5\n", "ErrorNode:5"},
      {"Error n\n", "error in main.cvl : line 1 : identifier 'n' unexpected"},
      {"On Event Key Goto 0\nOn Event Key Goto 1\n", "error in main.cvl : line 2 : invalid On Event statement"},
      // Declarations.
      {"Dim a(5)\n", "DimNode(VarDefn:a:global:0(Expr:0 Expr:5))"},
      {"Dim a(1 To 5, 2)\n", "DimNode(VarDefn:a:global:0(Expr:1 Expr:5 Expr:0 Expr:2))"},
      {"Dim x As Foo\n", "error in main.cvl : line 1 : unknown type Foo"},
      {"Sub F\nDim a As Integer\nStatic b\nEnd Sub\n", ""},
      {"Redim Shared a(3) As String\n", "DimNode:Redim:Shared(VarDefn:a:global:1(Expr:0 Expr:3))"},
      // Calls.
      {"Sub F(a, b)\nx = 1\nEnd Sub\nF(1, 2)\n", "error in main.cvl : line 4 : char ',' unexpected"},
      {"Sub F(a, b)\nx = 1\nEnd Sub\nCall F(1, 2)\nF 1, ByVal 2\nF(1)\n",
       "UserSubCall:F(ParamValue(Expr:1) ParamValue(Expr:2)) UserSubCall:F(ParamValue(Expr:1) "
       "ParamValue:ByVal(Expr:2)) UserSubCall:F(ParamValue(Expr:1))"},
      {"Sub F\nx = 1\nEnd Sub\nCall F 1\n", "error in main.cvl : line 4 : integer constant '1' unexpected"},
      {"Sub F\nx = 1\nEnd Sub\nCall F\n", "UserSubCall:F"},
      {"MsgBox Len(Mid$(s, 1))\nErr = 0\n",
       "SubprogCall:MsgBox(ParamValue(Expr(FuncCall:Len(ParamValue(Expr(FuncCall:Mid$(ParamValue(Expr(VarRef:s)) "
       "ParamValue(Expr:1)))))))) ErrorAssignNode:Err(Expr:0)"},
      {"Function G(x As Integer) As Long\nG = x\nExit Sub\nEnd Function\n",
       "error in main.cvl : line 3 : Exit Sub must be used within a Sub routine"},
      {"Declare Function H Lib \"libc\" Alias \"abs\" (ByVal n As Long) As Long\nx = H(1)\n",
       "AssignNode(VarRef:x Expr(UserFuncCall:H(ParamValue(Expr:1))))"},
      // File and print statements.
      {"Print\n", "error in main.cvl : line 1 : incomplete statement"},
      {"Close\n", "error in main.cvl : line 1 : incomplete statement"},
      {"Print #1, x; y;\n",
       "PrintStmnt(PrintItem(Expr#:1) PrintItem:, PrintItem(Expr(VarRef:x)) PrintItem:; PrintItem(Expr(VarRef:y)) "
       "PrintItem:;)"},
      {"Open \"f\" For Append As #2\nLine Input #2, s\nClose #2\n",
       "OpenStmnt:8(Expr:\"f\" Expr#:2) LineInputStmnt(Expr#:2 Expr(VarRef:s)) CloseStmnt(ParamValue(Expr#:2))"},
      {"x = Input(3, #1) + UBound(a, 2)\n",
       "AssignNode(VarRef:x Expr:+(Expr(InputFunc:Input(Expr:3 Expr#:1)) Expr(BoundFunc:UBound:a(Expr:2))))"},
      // Empty bodies: none is a syntax error, one empty line is a body.
      {"If c Then\nEnd If\n", "error in main.cvl : line 2 : keyword 'End' unexpected"},
      {"If c Then\n\nEnd If\n", "IfNode(Bool(Expr(VarRef:c)) BlockNode)"},
      {"If c Then\nx = 1\nElse\nEnd If\n", "error in main.cvl : line 4 : keyword 'End' unexpected"},
      {"If c Then\nx = 1\nElseIf d Then\nEnd If\n", "error in main.cvl : line 4 : keyword 'End' unexpected"},
      {"Sub F\nEnd Sub\n", "error in main.cvl : line 2 : keyword 'End' unexpected"},
      {"Sub F\n' nothing\nEnd Sub\n", ""},
      {"Function G\nEnd Function\n", "error in main.cvl : line 2 : keyword 'End' unexpected"},
      {"While c\n\nWend\n", "WhileNode(Bool(Expr(VarRef:c)) BlockNode)"},
      {"Do Until c\nLoop\n", "error in main.cvl : line 2 : keyword 'Loop' unexpected"},
      {"For i = 1 To 2\nNext\n", "error in main.cvl : line 2 : keyword 'Next' unexpected"},
      {"Select Case x\nCase 1\nEnd Select\n", "error in main.cvl : line 3 : keyword 'End' unexpected"},
      {"Select Case x\nCase 1\n\nCase Else\nEnd Select\n", "error in main.cvl : line 5 : keyword 'End' unexpected"},
      // Labels.
      {"a: b: x = 1\n", "error in main.cvl : line 1 : char ':' unexpected"},
      {"a:\nGoto a\n", "LabelNode:a GotoNode:a"},
      {"a: Sub F\n", "error in main.cvl : line 1 : keyword 'Sub' unexpected"},
      // Dialogs.
      {"Begin Dialog D 10, 20, 100, 50\nCaption \"T\"\nOkButton 1, 2, 3, 4\nTextBox NoEcho 1, 2, 3, 4, s, 9\n"
       "End Dialog\nDim v As D\nDialog v\n",
       "DialogDefn:D(Expr:10 Expr:20 Expr:100 Expr:50 DlgInstr:Caption(Expr:\"T\") DlgCtrl:0(Expr:1 Expr:2 Expr:3 "
       "Expr:4) DlgCtrl:8(Expr:1 Expr:2 Expr:3 Expr:4 VarRef:s)) DimNode(VarDefn:v:global:128) "
       "DialogStmnt(VarRef:v)"},
      // A last line without its line end.
      {"x = 1", "AssignNode(VarRef:x Expr:1)"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the source is printed to tell which
  // row failed.
  for (const TreeCase& c : cases) EXPECT_EQ(Outcome(c.source), c.expected) << c.source;
}

// Opens all loops before the one assignment and closes them after it, so depth is the nesting
// reached at "x = 1".
std::string NestedDo(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "Do While a\n";
  text += "x = 1\n";
  for (int i = 0; i < depth; ++i) text += "Loop\n";
  return text;
}

TEST(ScriptParser, AllowsTwentyNestedDoLoops) {
  const ParseOutcome twenty = ParseText(NestedDo(20));
  EXPECT_EQ(twenty.result, kParseDone);
  EXPECT_EQ(twenty.errorCount, 0);

  // One level too many is reported without ending the parse. The short loop after the nest must
  // add no second error: its Do and Exit Do work again once the deep loops are closed. The message
  // carries no file or line.
  const ParseOutcome deeper = ParseText(NestedDo(21) + "Do While b\nExit Do\nLoop\n");
  EXPECT_EQ(deeper.result, kParseDone);
  EXPECT_EQ(deeper.errors, "Fatal error : too many nested Do loops\r\n");
}

TEST(ScriptParser, ReportsOnlyTheFirstSyntaxError) {
  // Semantic errors before the syntax error stay; nothing after it is read.
  const ParseOutcome outcome = ParseText("Resume 3\nx = 1\nIf a b = 1\nResume 4\nx = = 2\n");
  EXPECT_EQ(outcome.result, kParseSyntaxError);
  EXPECT_EQ(outcome.errors,
            "error in main.cvl : line 1 : invalid resume statement\r\n"
            "error in main.cvl : line 3 : identifier 'b' unexpected\r\n");
  EXPECT_EQ(outcome.errorCount, 2);
  EXPECT_EQ(outcome.tree, "");
}

TEST(ScriptParser, NamesTheLinesOfErrors) {
  const ParseOutcome ifWithoutThen = ParseText("x = 1\ny = 2\nIf a\nz = 3\nEnd If\n");
  EXPECT_EQ(ifWithoutThen.errors, "error in main.cvl : line 3 : incomplete statement\r\n");

  const ParseOutcome secondEquals = ParseText("\n\n\n\n\n\nx = 1 = 2\n");
  EXPECT_EQ(secondEquals.errors, "error in main.cvl : line 7 : char '=' unexpected\r\n");

  // Seen with the end of line as look-ahead: the statement's own line.
  const ParseOutcome onEndOfLine = ParseText("x = 1\nOn Error Goto 7\ny = 2\n");
  EXPECT_EQ(onEndOfLine.errors, "error in main.cvl : line 2 : invalid On Error statement\r\n");

  const ParseOutcome several = ParseText("Resume 1\nDim a As Foo\n\nOn Error Goto 2\n");
  EXPECT_EQ(several.result, kParseDone);
  EXPECT_EQ(several.errorCount, 3);
  EXPECT_EQ(several.errors,
            "error in main.cvl : line 1 : invalid resume statement\r\n"
            "error in main.cvl : line 2 : unknown type Foo\r\n"
            "error in main.cvl : line 4 : invalid On Error statement\r\n");
}

TEST(ScriptParser, GivesStatementsTheirPositions) {
  MemoryIncludeFiles files;
  files.files["/inc/lib.cvl"] = "y = 2\nWhile c\nz = 3\nWend\n";
  ParserCatalogue builtins;
  ScriptCompilation compilation("x = 1\n'$Include: \"lib.cvl\"\nIf a Then\nb = 1\nEnd If\n", "main.cvl", {"/inc"},
                                builtins, files);
  ASSERT_EQ(compilation.Parse(), kParseDone) << compilation.Errors().Text();
  std::string positions;
  for (const ParseNode* node = compilation.Statements(); node != nullptr; node = node->Next()) {
    positions += std::string(NodeKindName(node->Kind())) + "@" + std::to_string(node->FileIndex()) + "." +
                 std::to_string(node->Line()) + " ";
  }
  EXPECT_EQ(positions, "AssignNode@0.1 AssignNode@1.1 WhileNode@1.2 IfNode@0.3 ");
}

TEST(ScriptParser, ReleasesTheNodesOfAnUnfinishedParse) {
  // Every kind of value is on the stack when the error is seen; the
  // sanitizers' leak check tells whether all are released.
  const char* unfinished[] = {
      "Sub F(a, b As Integer)\nDo While x\nFor i = 1 To 3\nSelect Case i\nCase 1\nIf a Then\nPrint x; y\nx = (",
      "Declare Function G Lib \"l\" Alias \"g\" (a) As",
      "Begin Dialog D 1, 2, 3, 4\nCheckBox 1, 2, 3, 4, \"t\", v, 1, 2\nTextBox 1, 2, 3,",
      "Dim a(1 To 2, 3), b(4) As String, c(",
      "Do\nx = 1\nLoop While a And (b Or",
  };
  // Each text breaks off inside a construct. Without a leak check, this loop proves only that the
  // parses fail.
  for (const char* text : unfinished) EXPECT_EQ(ParseText(text).result, kParseSyntaxError) << text;
}

TEST(ScriptParser, EndsAtTheStackLimit) {
  // None of the 6000 parentheses is closed, so a parser with room for them all would report a
  // syntax error at the line end. Getting kParseStackExhausted instead shows that the limit was
  // reached first.
  std::string deep = "x = ";
  for (int i = 0; i < 6000; ++i) deep += "(";
  deep += "1\n";
  const ParseOutcome outcome = ParseText(deep);
  EXPECT_EQ(outcome.result, kParseStackExhausted);
  EXPECT_EQ(outcome.errors, "error in main.cvl : line 1 : memory exhausted\r\n");
}

TEST(ScriptParser, EntersProceduresAndVariablesIntoTheirScopes) {
  ParserCatalogue builtins;
  MemoryIncludeFiles files;
  ScriptCompilation compilation(
      "Dim g\nSub F(ByVal a As Long, b() As Any)\nDim l\nStatic s\nRedim r(2)\nEnd Sub\n"
      "Static Sub H\nDim kept\nEnd Sub\nDeclare Function K BasicLib \"lib\" (x)\n",
      "main.cvl", {}, builtins, files);
  ASSERT_EQ(compilation.Parse(), kParseDone) << compilation.Errors().Text();

  std::string globals;
  // Static s inside F and the plain Dim inside the Static Sub H both land among the globals, after
  // g and in source order.
  for (size_t i = 0; i < compilation.Globals().Count(); ++i) globals += compilation.Globals().At(i).Summary() + " ";
  EXPECT_EQ(globals, "VarDefn:g:global:0 VarDefn:s:global:0 VarDefn:kept:global:0 ");

  // The lookup ignores case: the script declares F and the test asks for f.
  Procedure* f = compilation.Procedures().Find("f");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->IsFunction());
  // The number after a parameter is its type: 3 for As Long, 7 for As Any. The body below keeps a
  // node for Static s even though the variable itself is global.
  EXPECT_EQ(DumpChain(f->Parameters()), "ProcParam:ByVal a:3 ProcParam:b():7");
  EXPECT_EQ(DumpChain(f->Body()), "DimNode(VarDefn:l:local:0) DimNode:Static(VarDefn:s:global:0) "
                                  "DimNode:Redim(VarDefn:r:local:0(Expr:0 Expr:2))");
  // The two locals are l and r: Redim of a name not declared before makes a local, and the
  // parameters a and b are not counted here.
  ASSERT_EQ(f->Locals().Count(), 2u);
  EXPECT_EQ(f->Locals().At(0).Owner(), f);

  const Procedure* h = compilation.Procedures().Find("H");
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->IsStatic());
  // The Static on the Sub moved its only variable to the globals, so nothing is left in the local
  // table.
  EXPECT_EQ(h->Locals().Count(), 0u);

  const Procedure* k = compilation.Procedures().Find("K");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->IsFunction());
  // A Declare makes a procedure that has library data in place of a body. Without an Alias the
  // alias stays empty; the name K is not copied into it.
  EXPECT_FALSE(k->HasBody());
  ASSERT_TRUE(k->Library().has_value());
  EXPECT_EQ(k->Library()->kind, 0);
  EXPECT_EQ(k->Library()->library, "lib");
  EXPECT_EQ(k->Library()->alias, "");
}

TEST(ParseNodeChains, JoinAppendInsertAndDelete) {
  // A null pointer is the empty chain: joining two gives null again, and deleting one does
  // nothing.
  EXPECT_EQ(JoinChains(nullptr, nullptr), nullptr);
  DeleteChain(nullptr);

  ParseNode* a = new LabelNode("a");
  ParseNode* b = new LabelNode("b");
  ParseNode* c = new LabelNode("c");
  EXPECT_EQ(JoinChains(a, nullptr), a);
  EXPECT_EQ(JoinChains(nullptr, b), b);
  ParseNode* chain = JoinChains(a, JoinChains(b, nullptr));
  // The new node goes between a and b, so the back link of b has to change as well, which the
  // check of Previous covers. The head is still a, so chain stays valid.
  InsertAfter(a, c);
  EXPECT_EQ(DumpChain(chain), "LabelNode:a LabelNode:c LabelNode:b");
  EXPECT_EQ(b->Previous(), c);

  // The block gets only the head and must find the rest through the links: a, c and b make three
  // children, with b last.
  BlockNode block(chain);
  EXPECT_EQ(block.ChildCount(), 3);
  EXPECT_EQ(block.LastChild(), b);
}

TEST(CompileScript, SplitsTheIncludePathAndReportsErrors) {
  // Empty parts are dropped wherever they stand, at the start, between two semicolons or at the
  // end, so this path gives two directories.
  EXPECT_EQ(SplitIncludePath(";/a;;/b/c;"), (std::vector<std::string>{"/a", "/b/c"}));
  EXPECT_TRUE(SplitIncludePath("").empty());

  MemoryIncludeFiles files;
  files.files["/second/lib.cvl"] = "Resume 9\n";
  ParserCatalogue builtins;
  CompileResult result;
  CompileScript("'$Include: \"lib.cvl\"\nx = 1\nIf\n", result, "/first;;/second", "/scripts/job.cvl", builtins, files);
  EXPECT_EQ(result.errorCount, 2);
  EXPECT_EQ(result.errorText,
            "error in lib.cvl : line 1 : invalid resume statement\r\n"
            "error in job.cvl : line 3 : incomplete statement\r\n");

  // The same result object is passed again, still holding two errors; the call must replace them,
  // not add to them. An empty include path and script name are accepted.
  CompileScript("x = 1\n", result, "", "", builtins, files);
  EXPECT_EQ(result.errorCount, 0);
  EXPECT_EQ(result.errorText, "");
}

}  // namespace
}  // namespace ql::script::compiler::test
