// The grammar of the script language. Each rule's action builds the node of
// its construct from the values of its symbols; a syntax error ends the
// parse, and the nodes still on the stack are then deleted.
%define api.pure full
%define api.prefix {qlscript_}
%define api.location.type {ql::script::compiler::TokenPosition}
%locations
%parse-param {ql::script::compiler::ScriptParser& parser}
%lex-param {ql::script::compiler::ScriptParser& parser}
// The shift on ")" after a parenthesised expression in a condition: "(a)"
// is the expression, which may then be compared or used as the condition.
%expect 1

%code requires {
#include <cstdint>
#include <string>

#include "scriptcompiler/tcdialognodes.h"
#include "scriptcompiler/tcexprnodes.h"
#include "scriptcompiler/tcfilenodes.h"
#include "scriptcompiler/tcnode.h"
#include "scriptcompiler/tcparser.h"
#include "scriptcompiler/tcstmtnodes.h"
#include "scriptcompiler/tcsymbols.h"

// A name or string constant as the scanner saved it.
struct QlScriptText {
  const char* data;
  size_t size;
};
}

%code {
using namespace ql::script::compiler;

// A rule's position is its first symbol's; an empty rule takes the one
// before it.
#define YYLLOC_DEFAULT(Current, Rhs, N) \
  do {                                  \
    if (N) {                            \
      (Current) = YYRHSLOC(Rhs, 1);     \
    } else {                            \
      (Current) = YYRHSLOC(Rhs, 0);     \
    }                                   \
  } while (0)

namespace {

std::string Text(QlScriptText text) { return std::string(text.data == nullptr ? "" : text.data, text.size); }

ParseNode* Located(ParseNode* node, const TokenPosition& position) {
  if (node != nullptr) node->SetLocation(position.line, position.fileIndex);
  return node;
}

ParseNode* Expr(ParseNode* term) { return ExprNode::Of(term); }

ParseNode* Control(DlgCtrlKind kind, DlgRect rect, ParseNode* text, ParseNode* variable, ParseNode* font) {
  return new DlgCtrl(kind, rect, text, variable, font);
}

}  // namespace

int qlscript_lex(QLSCRIPT_STYPE* value, QLSCRIPT_LTYPE* position, ScriptParser& parser);
void qlscript_error(QLSCRIPT_LTYPE* position, ScriptParser& parser, const char* message);
}

%union {
  ql::script::compiler::ParseNode* node;
  // A chain of declared variables, which belong to their variable sets.
  ql::script::compiler::ParseNode* declared;
  ql::script::compiler::Procedure* procedure;
  ql::script::compiler::LibraryPart* library;
  ql::script::compiler::DlgRect rect;
  QlScriptText text;
  int32_t integer;
  float single;
  double real;
}

%destructor { DeleteChain($$); } <node>
%destructor { delete $$; } <library>
%destructor { delete $$.x; delete $$.y; delete $$.width; delete $$.height; } <rect>

%token TK_OR 258
%token TK_AND 259
%token TK_NE 260
%token TK_LE 261
%token TK_GE 262
%token TK_MOD 263
%token <text> TK_STRING_CONSTANT 264
%token <text> TK_IDENTIFIER 265
%token <integer> TK_INTEGER_CONSTANT 266
%token <integer> TK_LONG_CONSTANT 267
%token <single> TK_SINGLE_CONSTANT 268
%token <real> TK_DOUBLE_CONSTANT 269
%token TK_DATE_CONSTANT 270
%token TK_EOL 271
%token <text> TK_BUILTIN_NAME 272
%token <text> TK_PROC_NAME 273
%token TK_IF 274
%token TK_THEN 275
%token TK_ELSE 276
%token TK_ELSEIF 277
%token TK_END 278
%token TK_DIM 279
%token TK_REDIM 280
%token TK_SHARED 281
%token TK_AS 282
%token TK_TO 283
%token TK_STRING 284
%token TK_VARIANT 285
%token TK_INTEGER 286
%token TK_LONG 287
%token TK_SINGLE 288
%token TK_DOUBLE 289
%token TK_OPTION 290
%token TK_EXPLICIT 291
%token TK_GOTO 292
%token TK_WHILE 293
%token TK_WEND 294
%token TK_FOR 295
%token TK_NEXT 296
%token TK_STEP 297
%token TK_LET 298
%token TK_NOT 299
%token TK_BEGIN 300
%token TK_DIALOG 301
%token TK_OKBUTTON 302
%token TK_CANCELBUTTON 303
%token TK_BUTTON 304
%token TK_CHECKBOX 305
%token TK_COMBOBOX 306
%token TK_LISTBOX 307
%token TK_TEXT 308
%token TK_TEXTBOX 309
%token TK_NOECHO 310
%token TK_GROUPBOX 311
%token TK_OPTIONBUTTON 312
%token TK_OPTIONGROUP 313
%token TK_CAPTION 314
%token TK_BUTTONGROUP 315
%token TK_STATIC 316
%token TK_SUB 317
%token TK_DECLARE 318
%token TK_CALL 319
%token TK_FUNCTION 320
%token TK_BYVAL 321
%token TK_ANY 322
%token TK_BASICLIB 323
%token TK_ALIAS 324
%token TK_LIB 325
%token TK_EXIT 326
%token TK_ON 327
%token TK_EVENT 328
%token TK_ERROR 329
%token TK_RESUME 330
%token TK_INPUT 331
%token TK_OUTPUT 332
%token TK_APPEND 333
%token TK_CLOSE 334
%token TK_OPEN 335
%token TK_LINE 336
%token TK_PRINT 337
%token TK_WRITE 338
%token TK_NAME 339
%token TK_UBOUND 340
%token TK_LBOUND 341
%token TK_DO 342
%token TK_UNTIL 343
%token TK_LOOP 344
%token TK_GOSUB 345
%token TK_CASE 346
%token TK_IS 347
%token TK_SELECT 348
%token TK_GETSESSIONLIST 349
%token TK_NEWMOUSEEVENT 350

%left TK_OR
%left TK_AND
%precedence TK_NOT
%left '+' '-' '&'
%left '*' '/' TK_MOD
%precedence UNARY
%left '^'

%type <node> top_items top_item procedure_definition sub_definition function_definition declare_sub
%type <node> declare_function statements labelled_line label line simple_statement
%type <node> formal_parameters parameter_list parameter
%type <node> on_event on_error resume error_statement declaration dimensions dimension_list dimension
%type <node> begin_dialog dialog_body dialog_lines dialog_line dialog_item font_clause dialog_statement
%type <node> condition assignment result_assignment builtin_assignment goto_statement
%type <node> if_statement line_else block_else while_statement do_statement exit_do for_statement step_clause
%type <node> select_statement case_clauses case_clause case_else case_tests case_test
%type <node> on_goto goto_targets on_gosub gosub_targets
%type <node> variable indices index_list builtin_call user_call builtin_statement user_statement
%type <node> arguments argument call_arguments
%type <node> open_statement close_statement input_function input_statement line_input_statement
%type <node> print_statement write_statement print_items name_statement get_session_list bound_function
%type <node> expression option_statement exit_sub exit_function
%type <declared> declared_variables declared_variable
%type <library> library_clause
%type <rect> rect
%type <text> proc_name alias_clause next_clause gosub_target
%type <integer> static_option byval_option array_mark parameter_type type_clause shared_option declared_type
%type <integer> do_test relation open_mode separator trailing_separator

%%

script
  : top_items { parser.SetStatements($1); }
  | %empty
  ;

top_items
  : top_items top_item { $$ = JoinChains($1, $2); }
  | top_item
  ;

top_item
  : procedure_definition
  | labelled_line { parser.CountTopLevel($1); $$ = $1; }
  ;

procedure_definition
  : sub_definition
  | function_definition
  | declare_sub
  | declare_function
  ;

statements
  : statements labelled_line { $$ = JoinChains($1, $2); }
  | labelled_line
  ;

labelled_line
  : line
  | label line { $$ = JoinChains($1, $2); }
  ;

label
  : TK_IDENTIFIER ':' { $$ = Located(new LabelNode(Text($1)), @1); }
  ;

line
  : simple_statement TK_EOL { $$ = Located($1, @2); }
  | while_statement
  | do_statement
  | select_statement
  | for_statement
  | if_statement
  | begin_dialog
  | TK_EOL { $$ = nullptr; }
  ;

simple_statement
  : builtin_statement
  | user_statement
  | declaration
  | assignment
  | result_assignment
  | builtin_assignment
  | option_statement
  | goto_statement
  | on_goto
  | on_gosub
  | exit_do
  | dialog_statement
  | exit_sub
  | exit_function
  | on_event
  | on_error
  | resume
  | error_statement
  | open_statement
  | close_statement
  | input_statement
  | line_input_statement
  | write_statement
  | print_statement
  | name_statement
  | get_session_list
  ;

option_statement
  : TK_OPTION TK_EXPLICIT { parser.ForbidImplicitDeclarations(); $$ = nullptr; }
  | TK_OPTION TK_NEWMOUSEEVENT { parser.SelectSecondEventTable(); $$ = nullptr; }
  ;

sub_definition
  : static_option TK_SUB proc_name formal_parameters TK_EOL <procedure>{
      $$ = &parser.Procedures().Declare(Text($3), false, std::nullopt, $4, kTypeNone, $1 != 0, parser.Errors());
      $4 = nullptr;
      parser.BeginProcedure(*$$);
    } statements TK_END TK_SUB {
      parser.Procedures().AttachBody(*$6, $7, $1 != 0, parser.Errors());
      $6->SetDefinitionPoint(parser.TakeDefinitionPoint());
      $6->SetEnd(@8.line, @8.fileIndex);
      parser.EndProcedure();
      $$ = nullptr;
    }
  ;

function_definition
  : static_option TK_FUNCTION proc_name formal_parameters type_clause TK_EOL <procedure>{
      $$ = &parser.Procedures().Declare(Text($3), true, std::nullopt, $4, $5, $1 != 0, parser.Errors());
      $4 = nullptr;
      parser.BeginProcedure(*$$);
    } statements TK_END TK_FUNCTION {
      parser.Procedures().AttachBody(*$7, $8, $1 != 0, parser.Errors());
      $7->SetDefinitionPoint(parser.TakeDefinitionPoint());
      $7->SetEnd(@9.line, @9.fileIndex);
      parser.EndProcedure();
      $$ = nullptr;
    }
  ;

declare_sub
  : TK_DECLARE TK_SUB proc_name library_clause formal_parameters {
      std::optional<LibraryPart> library;
      if ($4 != nullptr) library = *$4;
      delete $4;
      $4 = nullptr;
      parser.Procedures().Declare(Text($3), false, std::move(library), $5, kTypeNone, false, parser.Errors());
      $5 = nullptr;
      $$ = nullptr;
    }
  ;

declare_function
  : TK_DECLARE TK_FUNCTION proc_name library_clause formal_parameters parameter_type {
      std::optional<LibraryPart> library;
      if ($4 != nullptr) library = *$4;
      delete $4;
      $4 = nullptr;
      parser.Procedures().Declare(Text($3), true, std::move(library), $5, $6, false, parser.Errors());
      $5 = nullptr;
      $$ = nullptr;
    }
  ;

static_option
  : TK_STATIC { $$ = 1; }
  | %empty { $$ = 0; }
  ;

proc_name
  : TK_IDENTIFIER
  | TK_PROC_NAME
  ;

formal_parameters
  : '(' parameter_list ')' { $$ = $2; }
  | %empty { $$ = nullptr; }
  ;

parameter_list
  : parameter_list ',' parameter { $$ = JoinChains($1, $3); }
  | parameter
  ;

parameter
  : byval_option TK_IDENTIFIER array_mark parameter_type { $$ = new ProcParam(Text($2), $1 != 0, $3 != 0, $4); }
  ;

byval_option
  : TK_BYVAL { $$ = 1; }
  | %empty { $$ = 0; }
  ;

array_mark
  : '(' ')' { $$ = 1; }
  | %empty { $$ = 0; }
  ;

parameter_type
  : type_clause
  | TK_AS TK_ANY { $$ = kTypeAny; }
  ;

type_clause
  : TK_AS TK_STRING { $$ = kTypeString; }
  | TK_AS TK_INTEGER { $$ = kTypeInteger; }
  | TK_AS TK_LONG { $$ = kTypeLong; }
  | TK_AS TK_SINGLE { $$ = kTypeSingle; }
  | TK_AS TK_DOUBLE { $$ = kTypeDouble; }
  | TK_AS TK_VARIANT { $$ = kTypeVariant; }
  | %empty { $$ = kTypeNone; }
  ;

library_clause
  : TK_BASICLIB TK_STRING_CONSTANT alias_clause { $$ = new LibraryPart{0, Text($2), Text($3)}; }
  | TK_LIB TK_STRING_CONSTANT alias_clause { $$ = new LibraryPart{1, Text($2), Text($3)}; }
  | %empty { $$ = nullptr; }
  ;

alias_clause
  : TK_ALIAS TK_STRING_CONSTANT { $$ = $2; }
  | %empty { $$ = QlScriptText{nullptr, 0}; }
  ;

exit_sub
  : TK_EXIT TK_SUB {
      const Procedure* procedure = parser.CurrentProcedure();
      if (procedure != nullptr && procedure->IsFunction()) {
        parser.Errors().ReportError("Exit Sub must be used within a Sub routine");
      }
      $$ = new ExitProcNode(false);
    }
  ;

exit_function
  : TK_EXIT TK_FUNCTION {
      const Procedure* procedure = parser.CurrentProcedure();
      if (procedure != nullptr && !procedure->IsFunction()) {
        parser.Errors().ReportError("Exit Function must be used within a Function");
      }
      $$ = new ExitProcNode(true);
    }
  ;

on_event
  : TK_ON TK_EVENT TK_IDENTIFIER TK_GOTO proc_name { $$ = new OnEventNode(Text($3), Text($5)); }
  | TK_ON TK_EVENT TK_IDENTIFIER TK_GOTO TK_INTEGER_CONSTANT {
      $$ = nullptr;
      if ($5 == 0) {
        $$ = new OnEventNode(Text($3), "");
      } else {
        parser.Errors().ReportError("invalid On Event statement");
      }
    }
  ;

on_error
  : TK_ON TK_ERROR TK_GOTO TK_IDENTIFIER {
      $$ = new OnErrorNode(OnErrorNode::Mode::Label, Text($4), parser.CurrentPosition());
    }
  | TK_ON TK_ERROR TK_GOTO TK_INTEGER_CONSTANT {
      $$ = nullptr;
      if ($4 == 0) {
        $$ = new OnErrorNode(OnErrorNode::Mode::Off, "", parser.CurrentPosition());
      } else {
        parser.Errors().ReportError("invalid On Error statement");
      }
    }
  | TK_ON TK_ERROR TK_RESUME TK_NEXT {
      $$ = new OnErrorNode(OnErrorNode::Mode::ResumeNext, "", parser.CurrentPosition());
    }
  | TK_ON TK_ERROR TK_RESUME { $$ = new OnErrorNode(OnErrorNode::Mode::Off, "", parser.CurrentPosition()); }
  ;

resume
  : TK_RESUME TK_NEXT { $$ = new ResumeNode(ResumeNode::Mode::Next, "", parser.CurrentPosition()); }
  | TK_RESUME TK_IDENTIFIER { $$ = new ResumeNode(ResumeNode::Mode::Label, Text($2), parser.CurrentPosition()); }
  | TK_RESUME { $$ = new ResumeNode(ResumeNode::Mode::Plain, "", parser.CurrentPosition()); }
  | TK_RESUME TK_INTEGER_CONSTANT {
      $$ = nullptr;
      if ($2 == 0) {
        $$ = new ResumeNode(ResumeNode::Mode::Plain, "", parser.CurrentPosition());
      } else {
        parser.Errors().ReportError("invalid resume statement");
      }
    }
  ;

error_statement
  : TK_ERROR TK_INTEGER_CONSTANT { $$ = new ErrorNode($2); }
  ;

declaration
  : TK_DIM {
      const Procedure* procedure = parser.CurrentProcedure();
      parser.SetStaticStorage(procedure == nullptr || procedure->IsStatic());
    } shared_option declared_variables {
      parser.CheckRedeclarations($4);
      $$ = new DimNode(false, $3 != 0, $4, false);
    }
  | TK_STATIC { parser.SetStaticStorage(true); } shared_option declared_variables {
      parser.CheckRedeclarations($4);
      $$ = new DimNode(false, $3 != 0, $4, true);
    }
  | TK_REDIM { parser.SetStaticStorage(false); } shared_option declared_variables {
      $$ = new DimNode(true, $3 != 0, $4, false);
    }
  ;

shared_option
  : TK_SHARED { $$ = 1; }
  | %empty { $$ = 0; }
  ;

declared_variables
  : declared_variables ',' declared_variable { $$ = JoinChains($1, $3); }
  | declared_variable
  ;

declared_variable
  : TK_IDENTIFIER dimensions declared_type { $$ = parser.DeclareVariable(Text($1), $2, $3); }
  ;

dimensions
  : '(' dimension_list ')' { $$ = $2; }
  | %empty { $$ = nullptr; }
  ;

dimension_list
  : dimension_list ',' dimension { $$ = JoinChains($1, $3); }
  | dimension
  ;

dimension
  : expression TK_TO expression { $$ = JoinChains($1, $3); }
  | expression { $$ = JoinChains(ExprNode::IntegerConstant(0, kTypeInteger), $1); }
  ;

declared_type
  : type_clause
  | TK_AS TK_IDENTIFIER { $$ = parser.DialogType(Text($2)); }
  ;

begin_dialog
  : TK_BEGIN TK_DIALOG <integer>{ $$ = parser.BeginDialog(); } dialog_body {
      auto* dialog = static_cast<DialogDefn*>($4);
      dialog->SetStartIndex($3);
      parser.EndDialog(*dialog);
      $$ = Located(dialog, @1);
    }
  ;

dialog_body
  : TK_IDENTIFIER rect TK_EOL dialog_lines TK_END TK_DIALOG TK_EOL {
      $$ = new DialogDefn(Text($1), $2, $4);
    }
  | TK_IDENTIFIER expression ',' expression TK_EOL dialog_lines TK_END TK_DIALOG TK_EOL {
      $$ = new DialogDefn(Text($1), DlgRect{nullptr, nullptr, $2, $4}, $6);
    }
  ;

rect
  : expression ',' expression ',' expression ',' expression { $$ = DlgRect{$1, $3, $5, $7}; }
  ;

dialog_lines
  : dialog_lines dialog_line { $$ = JoinChains($1, $2); }
  | dialog_line
  ;

dialog_line
  : dialog_item TK_EOL { $$ = Located($1, @2); }
  | TK_EOL { $$ = nullptr; }
  ;

dialog_item
  : TK_CAPTION expression { $$ = new DlgInstr(DlgInstr::Instruction::Caption, $2); }
  | TK_OKBUTTON rect font_clause { $$ = Control(DlgCtrlKind::OkButton, $2, nullptr, nullptr, $3); }
  | TK_CANCELBUTTON rect font_clause { $$ = Control(DlgCtrlKind::CancelButton, $2, nullptr, nullptr, $3); }
  | TK_BUTTON rect ',' expression font_clause { $$ = Control(DlgCtrlKind::Button, $2, $4, nullptr, $5); }
  | TK_CHECKBOX rect ',' expression ',' variable font_clause {
      $$ = Control(DlgCtrlKind::CheckBox, $2, $4, $6, $7);
    }
  | TK_COMBOBOX rect ',' expression ',' variable font_clause {
      $$ = Control(DlgCtrlKind::ComboBox, $2, $4, $6, $7);
    }
  | TK_LISTBOX rect ',' expression ',' variable font_clause { $$ = Control(DlgCtrlKind::ListBox, $2, $4, $6, $7); }
  | TK_TEXT rect ',' expression font_clause { $$ = Control(DlgCtrlKind::Text, $2, $4, nullptr, $5); }
  | TK_TEXTBOX rect ',' variable font_clause { $$ = Control(DlgCtrlKind::TextBox, $2, nullptr, $4, $5); }
  | TK_TEXTBOX TK_NOECHO rect ',' variable font_clause {
      DeleteChain($6);
      $$ = Control(DlgCtrlKind::NoEchoTextBox, $3, nullptr, $5, nullptr);
    }
  | TK_GROUPBOX rect ',' expression font_clause { $$ = Control(DlgCtrlKind::GroupBox, $2, $4, nullptr, $5); }
  | TK_OPTIONBUTTON rect ',' expression font_clause {
      $$ = Control(DlgCtrlKind::OptionButton, $2, $4, nullptr, $5);
    }
  | TK_OPTIONGROUP variable { $$ = new DlgInstr(DlgInstr::Instruction::OptionGroup, $2); }
  | TK_BUTTONGROUP variable { $$ = new DlgInstr(DlgInstr::Instruction::ButtonGroup, $2); }
  ;

font_clause
  : ',' expression ',' expression ',' expression { $$ = new DlgFont($2, $4, $6); }
  | ',' expression ',' expression { $$ = new DlgFont($2, $4, nullptr); }
  | ',' expression { $$ = new DlgFont($2, nullptr, nullptr); }
  | %empty { $$ = nullptr; }
  ;

dialog_statement
  : TK_DIALOG variable { $$ = new DialogStmnt($2); }
  ;

condition
  : '(' condition ')' { $$ = $2; }
  | TK_NOT condition { $$ = new BoolExpr(ConditionForm::Not, $2, nullptr); }
  | condition TK_AND condition { $$ = new BoolExpr(ConditionForm::And, $1, $3); }
  | condition TK_OR condition { $$ = new BoolExpr(ConditionForm::Or, $1, $3); }
  | expression relation expression { $$ = new BoolExpr(static_cast<Relation>($2), $1, $3); }
  | expression { $$ = new BoolExpr($1); }
  ;

assignment
  : variable '=' expression { $$ = new AssignNode($1, $3); }
  | TK_LET variable '=' expression { $$ = new AssignNode($2, $4); }
  ;

result_assignment
  : TK_PROC_NAME '=' expression { $$ = new FuncAssignNode(Text($1), $3); }
  | TK_LET TK_PROC_NAME '=' expression { $$ = new FuncAssignNode(Text($2), $4); }
  ;

builtin_assignment
  : TK_BUILTIN_NAME '=' expression { $$ = new ErrorAssignNode(Text($1), $3); }
  | TK_LET TK_BUILTIN_NAME '=' expression { $$ = new ErrorAssignNode(Text($2), $4); }
  ;

goto_statement
  : TK_GOTO TK_IDENTIFIER { $$ = new GotoNode(Text($2), parser.CurrentPosition()); }
  ;

if_statement
  : TK_IF condition TK_THEN simple_statement line_else TK_EOL {
      $$ = Located(new IfNode($2, new BlockNode($4), $5), @1);
    }
  | TK_IF condition TK_THEN TK_EOL statements block_else TK_END TK_IF TK_EOL {
      $$ = Located(new IfNode($2, new BlockNode($5), $6), @1);
    }
  ;

line_else
  : TK_ELSE simple_statement { $$ = new BlockNode($2); }
  | %empty { $$ = nullptr; }
  ;

block_else
  : TK_ELSEIF condition TK_THEN TK_EOL statements block_else { $$ = new IfNode($2, new BlockNode($5), $6); }
  | TK_ELSE TK_EOL statements { $$ = new BlockNode($3); }
  | %empty { $$ = nullptr; }
  ;

while_statement
  : TK_WHILE condition TK_EOL statements TK_WEND TK_EOL { $$ = Located(new WhileNode($2, new BlockNode($4)), @1); }
  ;

do_statement
  : TK_DO do_test condition TK_EOL <node>{
      auto* loop = new DoStmnt(true);
      loop->SetTest($2 != 0, $3);
      $3 = nullptr;
      parser.OpenDo(loop);
      $$ = Located(loop, @1);
    } statements TK_LOOP TK_EOL {
      auto* loop = static_cast<DoStmnt*>($5);
      $5 = nullptr;
      loop->SetBody(new BlockNode($6));
      parser.CloseDo(loop);
      $$ = loop;
    }
  | TK_DO TK_EOL <node>{
      auto* loop = new DoStmnt(false);
      parser.OpenDo(loop);
      $$ = Located(loop, @1);
    } statements TK_LOOP do_test condition TK_EOL {
      auto* loop = static_cast<DoStmnt*>($3);
      $3 = nullptr;
      loop->SetTest($6 != 0, $7);
      loop->SetBody(new BlockNode($4));
      parser.CloseDo(loop);
      $$ = loop;
    }
  ;

do_test
  : TK_WHILE { $$ = 1; }
  | TK_UNTIL { $$ = 0; }
  ;

exit_do
  : TK_EXIT TK_DO { $$ = new ExitDoNode(parser.CurrentDo()); }
  ;

for_statement
  : TK_FOR variable '=' expression TK_TO expression step_clause TK_EOL statements next_clause {
      $$ = Located(new ForNode($2, $4, $6, $7, new BlockNode($9), Text($10)), @1);
    }
  ;

step_clause
  : TK_STEP expression { $$ = $2; }
  | %empty { $$ = nullptr; }
  ;

next_clause
  : TK_NEXT TK_EOL { $$ = QlScriptText{nullptr, 0}; }
  | TK_NEXT TK_IDENTIFIER TK_EOL { $$ = $2; }
  ;

select_statement
  : TK_SELECT TK_CASE expression TK_EOL case_clauses case_else TK_END TK_SELECT TK_EOL {
      $$ = Located(new CaseStmnt($3, $5, $6 == nullptr ? nullptr : new BlockNode($6)), @1);
    }
  ;

case_clauses
  : case_clauses case_clause { $$ = JoinChains($1, $2); }
  | case_clause
  ;

case_clause
  : TK_CASE case_tests TK_EOL statements { $$ = Located(new CaseBlock($2, new BlockNode($4)), @1); }
  ;

case_else
  : TK_CASE TK_ELSE TK_EOL statements { $$ = $4; }
  | %empty { $$ = nullptr; }
  ;

case_tests
  : case_tests ',' case_test { $$ = JoinChains($1, $3); }
  | case_test
  ;

case_test
  : expression { $$ = CaseExpr::Equal($1); }
  | expression TK_TO expression { $$ = CaseExpr::Range($1, $3); }
  | TK_IS relation expression { $$ = CaseExpr::Compare(static_cast<Relation>($2), $3); }
  ;

relation
  : '=' { $$ = 1; }
  | '<' { $$ = 2; }
  | '>' { $$ = 3; }
  | TK_GE { $$ = 5; }
  | TK_LE { $$ = 4; }
  | TK_NE { $$ = 6; }
  ;

on_goto
  : TK_ON expression TK_GOTO goto_targets { $$ = new OnGotoStmnt($2, $4, parser.CurrentPosition()); }
  ;

goto_targets
  : goto_targets ',' TK_IDENTIFIER { $$ = JoinChains($1, new OnGotoLabel(Text($3))); }
  | TK_IDENTIFIER { $$ = new OnGotoLabel(Text($1)); }
  ;

on_gosub
  : TK_ON expression TK_GOSUB gosub_targets { $$ = new OnGosubStmnt($2, $4); }
  ;

gosub_targets
  : gosub_targets ',' gosub_target { $$ = JoinChains($1, new OnGotoLabel(Text($3))); }
  | gosub_target { $$ = new OnGotoLabel(Text($1)); }
  ;

gosub_target
  : TK_IDENTIFIER
  | TK_PROC_NAME
  ;

variable
  : TK_IDENTIFIER indices { $$ = new VarRef(Text($1), $2); }
  ;

indices
  : '(' index_list ')' { $$ = $2; }
  | %empty { $$ = nullptr; }
  ;

index_list
  : index_list ',' expression { $$ = JoinChains($1, $3); }
  | expression
  ;

builtin_call
  : TK_BUILTIN_NAME call_arguments { $$ = new FuncCall(Text($1), $2); }
  | input_function
  | bound_function
  ;

user_call
  : TK_PROC_NAME call_arguments { $$ = new UserFuncCall(Text($1), $2); }
  ;

builtin_statement
  : TK_BUILTIN_NAME arguments { $$ = new SubprogCall(Text($1), $2); }
  | TK_BUILTIN_NAME { $$ = new SubprogCall(Text($1), nullptr); }
  | TK_CALL TK_BUILTIN_NAME call_arguments { $$ = new SubprogCall(Text($2), $3); }
  ;

user_statement
  : TK_PROC_NAME arguments { $$ = new UserSubCall(Text($1), $2); }
  | TK_PROC_NAME { $$ = new UserSubCall(Text($1), nullptr); }
  | TK_CALL TK_PROC_NAME call_arguments { $$ = new UserSubCall(Text($2), $3); }
  ;

arguments
  : arguments ',' argument { $$ = JoinChains($1, $3); }
  | argument
  ;

argument
  : expression { $$ = new ParamValue($1, false); }
  | TK_BYVAL expression { $$ = new ParamValue($2, true); }
  ;

call_arguments
  : '(' arguments ')' { $$ = $2; }
  | %empty { $$ = nullptr; }
  ;

open_statement
  : TK_OPEN expression TK_FOR open_mode TK_AS expression { $$ = new OpenStmnt($2, $4, $6); }
  ;

open_mode
  : TK_INPUT { $$ = kOpenInput; }
  | TK_OUTPUT { $$ = kOpenOutput; }
  | TK_APPEND { $$ = kOpenAppend; }
  ;

close_statement
  : TK_CLOSE arguments { $$ = new CloseStmnt($2); }
  ;

input_function
  : TK_INPUT '(' expression ',' expression ')' { $$ = new InputFunc($3, $5); }
  ;

input_statement
  : TK_INPUT arguments { $$ = new InputStmnt($2); }
  ;

line_input_statement
  : TK_LINE TK_INPUT expression { $$ = new LineInputStmnt(nullptr, $3); }
  | TK_LINE TK_INPUT expression ',' expression { $$ = new LineInputStmnt($3, $5); }
  ;

print_statement
  : TK_PRINT print_items trailing_separator {
      $$ = new PrintStmnt($3 == 0 ? $2 : JoinChains($2, new PrintItem($3)));
    }
  ;

write_statement
  : TK_WRITE print_items trailing_separator {
      $$ = new WriteStmnt($3 == 0 ? $2 : JoinChains($2, new PrintItem($3)));
    }
  ;

print_items
  : print_items separator expression { $$ = JoinChains($1, JoinChains(new PrintItem($2), new PrintItem($3))); }
  | expression { $$ = new PrintItem($1); }
  ;

separator
  : ';' { $$ = kPrintSemicolon; }
  | ',' { $$ = kPrintComma; }
  ;

trailing_separator
  : separator
  | %empty { $$ = 0; }
  ;

name_statement
  : TK_NAME expression TK_AS expression { $$ = new NameStmnt($2, $4); }
  ;

get_session_list
  : TK_GETSESSIONLIST TK_IDENTIFIER ',' TK_IDENTIFIER { $$ = new GetSessList(Text($2), Text($4)); }
  ;

bound_function
  : TK_LBOUND '(' TK_IDENTIFIER ')' { $$ = new BoundFunc(false, Text($3), nullptr); }
  | TK_LBOUND '(' TK_IDENTIFIER ',' expression ')' { $$ = new BoundFunc(false, Text($3), $5); }
  | TK_UBOUND '(' TK_IDENTIFIER ')' { $$ = new BoundFunc(true, Text($3), nullptr); }
  | TK_UBOUND '(' TK_IDENTIFIER ',' expression ')' { $$ = new BoundFunc(true, Text($3), $5); }
  ;

expression
  : '(' expression ')' { $$ = $2; }
  | expression '+' expression { $$ = ExprNode::Binary(ExprOperator::Add, $1, $3); }
  | expression '&' expression { $$ = ExprNode::Binary(ExprOperator::Concatenate, $1, $3); }
  | expression '-' expression { $$ = ExprNode::Binary(ExprOperator::Subtract, $1, $3); }
  | expression '*' expression { $$ = ExprNode::Binary(ExprOperator::Multiply, $1, $3); }
  | expression '/' expression { $$ = ExprNode::Binary(ExprOperator::Divide, $1, $3); }
  | expression TK_MOD expression { $$ = ExprNode::Binary(ExprOperator::Mod, $1, $3); }
  | expression '^' expression { $$ = ExprNode::Binary(ExprOperator::Power, $1, $3); }
  | '-' expression %prec UNARY { $$ = ExprNode::Negation($2); }
  | '#' expression %prec UNARY {
      static_cast<ExprNode*>($2)->MarkFileNumber();
      $$ = $2;
    }
  | variable { $$ = Expr($1); }
  | builtin_call { $$ = Expr($1); }
  | user_call { $$ = Expr($1); }
  | TK_INTEGER_CONSTANT { $$ = ExprNode::IntegerConstant($1, kTypeInteger); }
  | TK_LONG_CONSTANT { $$ = ExprNode::IntegerConstant($1, kTypeLong); }
  | TK_SINGLE_CONSTANT { $$ = ExprNode::SingleConstant($1); }
  | TK_DOUBLE_CONSTANT { $$ = ExprNode::DoubleConstant($1); }
  | TK_STRING_CONSTANT { $$ = ExprNode::StringConstant(Text($1)); }
  | TK_DATE_CONSTANT { $$ = ExprNode::IntegerConstant(0, kTypeInteger); }
  ;

%%

int qlscript_lex(QLSCRIPT_STYPE* value, QLSCRIPT_LTYPE* position, ScriptParser& parser) {
  const int32_t token = parser.NextToken(*position);
  const Token& scanned = parser.CurrentToken();
  switch (token) {
    case TK_IDENTIFIER:
    case TK_BUILTIN_NAME:
    case TK_PROC_NAME:
    case TK_STRING_CONSTANT: value->text = QlScriptText{scanned.saved.data(), scanned.saved.size()}; break;
    case TK_INTEGER_CONSTANT:
    case TK_LONG_CONSTANT: value->integer = scanned.integer; break;
    case TK_SINGLE_CONSTANT: value->single = scanned.single; break;
    case TK_DOUBLE_CONSTANT: value->real = scanned.real; break;
    default: break;
  }
  return token;
}

void qlscript_error(QLSCRIPT_LTYPE*, ScriptParser& parser, const char* message) {
  parser.Errors().ReportSyntaxError(message);
}
