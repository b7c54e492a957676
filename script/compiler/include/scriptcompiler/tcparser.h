// The parser: reads the scanner's tokens and builds the parse tree of a
// script bottom-up, entering procedures and variables as it meets them. It
// stops at the first syntax error; the nodes it still holds then are freed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scriptcompiler/tccomp.h"
#include "scriptcompiler/tcdialognodes.h"
#include "scriptcompiler/tcnode.h"
#include "scriptcompiler/tcscanner.h"
#include "scriptcompiler/tcstmtnodes.h"
#include "scriptcompiler/tcsymbols.h"

namespace ql::script::compiler {

// The most Do loops open at once.
inline constexpr size_t kDoNestingLimit = 20;

// What ParseScript answers.
inline constexpr int32_t kParseDone = 0;
inline constexpr int32_t kParseSyntaxError = 1;
inline constexpr int32_t kParseStackExhausted = 2;

// The position the parser gives a token: its line and source-file index.
struct TokenPosition {
  int32_t line;
  int32_t fileIndex;
};

class ScriptParser {
 public:
  ScriptParser(Scanner& scanner, CompileErrors& errors, ProcedureSet& procedures, VariableSet& globals);

  // kParseDone, kParseSyntaxError or kParseStackExhausted.
  int32_t ParseScript();
  // The top-level statements of the last parse.
  NodeChain TakeStatements() { return std::move(statements_); }

  bool SecondEventTable() const { return secondEventTable_; }

  // What the grammar's actions use.
  int32_t NextToken(TokenPosition& position);
  const Token& CurrentToken() const { return scanner_.token(); }
  CompileErrors& Errors() { return errors_; }
  SourcePos CurrentPosition() const { return errors_.CurrentPosition(); }
  void SetStatements(ParseNode* chain) { statements_ = NodeChain(chain); }

  void ForbidImplicitDeclarations() {
    if (explicitFrom_ < 0) explicitFrom_ = topLevelCount_;
  }
  // The place among the top-level statements and procedure definitions
  // from which Option Explicit holds; -1 when it was not seen.
  int32_t ExplicitFrom() const { return explicitFrom_; }
  void SelectSecondEventTable() { secondEventTable_ = true; }

  // The top-level statements and procedure definitions read so far: each
  // takes its place in the order of the source.
  void CountTopLevel(const ParseNode* chain) {
    for (; chain != nullptr; chain = chain->Next()) ++topLevelCount_;
  }
  int32_t TakeDefinitionPoint() { return topLevelCount_++; }

  void BeginProcedure(Procedure& procedure) { procedure_ = &procedure; }
  void EndProcedure() { procedure_ = nullptr; }
  Procedure* CurrentProcedure() const { return procedure_; }
  ProcedureSet& Procedures() { return procedures_; }

  // The storage of the declarations that follow: static for Dim at the top
  // level or in a Static procedure, always for Static, never for Redim.
  void SetStaticStorage(bool on) { staticStorage_ = on; }
  bool StaticStorage() const { return staticStorage_; }
  // A declared variable with its cell: the cell of the name in its scope
  // when it is there (of the same dimensions), else the scope's next one.
  // Outside procedures every declaration is global.
  VarDefn* DeclareVariable(std::string name, ParseNode* bounds, int32_t type);
  // Dim and Static report names declared before.
  void CheckRedeclarations(const ParseNode* declared);
  // The type of a dialog of that name, reported when there is none.
  int32_t DialogType(std::string_view name);

  // Makes the Do the current one, unless too many are open.
  void OpenDo(DoStmnt* loop);
  void CloseDo(const DoStmnt* loop);
  const DoStmnt* CurrentDo() const { return doStack_.empty() ? nullptr : doStack_.back(); }

  // The dialog definition's start index in the dialog table.
  int32_t BeginDialog() { return dialogCount_++; }
  // Numbers the dialog's controls and its end after its start and enters
  // its name ("dialog '%s' redefined" when it has one already).
  void EndDialog(DialogDefn& dialog);
  // The entries handed out so far: the size of the dialog table.
  int32_t DialogEntries() const { return dialogCount_; }

 private:
  Scanner& scanner_;
  CompileErrors& errors_;
  ProcedureSet& procedures_;
  VariableSet& globals_;
  NodeChain statements_;
  Procedure* procedure_ = nullptr;
  bool staticStorage_ = false;
  bool secondEventTable_ = false;
  std::vector<const DoStmnt*> doStack_;
  int32_t dialogCount_ = 0;
  int32_t topLevelCount_ = 0;
  int32_t explicitFrom_ = -1;
  // The dialogs defined so far, by name and start index.
  std::vector<std::pair<std::string, int32_t>> dialogs_;
};

}  // namespace ql::script::compiler
