/*
 * Runs qlscript_parse over the scanner's tokens and holds what a parse gathers: the current
 * procedure, the open Do loops and the dialogs defined so far. ParseScript resets this state and
 * NextToken feeds the grammar. Declarations are entered in the globals or in the procedure's
 * locals, while a finished dialog is entered by name so that DialogType can find it later.
 */
#include "scriptcompiler/tcparser.h"

#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"
#include "text/utf16.h"

int qlscript_parse(ql::script::compiler::ScriptParser& parser);

namespace ql::script::compiler {

ScriptParser::ScriptParser(Scanner& scanner, CompileErrors& errors, ProcedureSet& procedures, VariableSet& globals)
    : scanner_(scanner), errors_(errors), procedures_(procedures), globals_(globals) {}

int32_t ScriptParser::ParseScript() {
  statements_ = NodeChain();
  procedure_ = nullptr;
  staticStorage_ = false;
  secondEventTable_ = false;
  doStack_.clear();
  dialogCount_ = 0;
  topLevelCount_ = 0;
  explicitFrom_ = -1;
  dialogs_.clear();
  const int32_t result = qlscript_parse(*this);
  // A parse that stops inside a loop leaves pointers to its nodes on the stack.
  doStack_.clear();
  return result;
}

int32_t ScriptParser::NextToken(TokenPosition& position) {
  // No lookahead is set while the scanner runs, so an error it reports is not tied to the token
  // before.
  errors_.ClearLookahead();
  const int32_t token = scanner_.NextToken();
  errors_.SetLookahead(token, scanner_.token().text);
  position = {scanner_.token().line, scanner_.token().fileIndex};
  return token;
}

VarDefn* ScriptParser::DeclareVariable(std::string name, ParseNode* bounds, int32_t type) {
  // With static storage a variable declared inside a procedure is entered among the globals and
  // takes a global slot.
  const bool global = staticStorage_ || procedure_ == nullptr;
  auto* variable = new VarDefn(std::move(name), global ? kStorageGlobal : kStorageLocal, bounds, type,
                               global ? nullptr : procedure_);
  // A suffix may repeat the declared type but not contradict it: a name ending in $ declared with
  // a numeric type is reported.
  if (type != kTypeNone && variable->SuffixType() != kTypeNone && variable->SuffixType() != type) {
    errors_.ReportError(CompilerText("tcnode_cpp_445", "cannot override the type when using $ ! @ # % or &"));
  }
  if (IsDialogType(variable->EffectiveType()) && variable->Dimensions() != 0) {
    errors_.ReportError(CompilerText("tcnode_cpp_363", "cannot have an array of dialogs"));
  }
  // A local's cell is numbered where the code first reaches the name.
  VariableSet& scope = global ? globals_ : procedure_->Locals();
  // A repeated declaration shares the slot of the first and is only marked here;
  // CheckRedeclarations turns the mark into an error.
  if (const VarDefn* entered = scope.Find(variable->Name()); entered != nullptr) {
    variable->MarkExisting();
    variable->SetSlot(entered->Slot());
    if (entered->Dimensions() != variable->Dimensions()) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_410", "%s - wrong number of dimensions"), variable->Name()));
    }
  } else if (global) {
    variable->SetSlot(scope.TakeSlot());
  }
  // Parameters are kept in a set of their own, which the search of the locals above does not
  // cover.
  if (!global && procedure_->ParameterVariables().Find(variable->Name()) != nullptr) {
    errors_.ReportError(FormatA(CompilerText("tcproc_cpp_369", "redefinition of %s"), variable->Name()));
  }
  scope.InsertChecked(variable, errors_);
  return variable;
}

// The chain may hold nothing but VarDefn nodes, because the cast is unchecked.
void ScriptParser::CheckRedeclarations(const ParseNode* declared) {
  for (const ParseNode* node = declared; node != nullptr; node = node->Next()) {
    const auto& variable = static_cast<const VarDefn&>(*node);
    if (variable.Existing()) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_322", "%s redefined"), variable.Name()));
    }
  }
}

int32_t ScriptParser::DialogType(std::string_view name) {
  for (const auto& [dialogName, startIndex] : dialogs_) {
    if (EqualsNoCaseA(dialogName, name)) return kTypeDialogBase + startIndex;
  }
  errors_.ReportError(FormatA("unknown type %s", name));
  return kTypeNone;
}

void ScriptParser::OpenDo(DoStmnt* loop) {
  // A loop beyond the limit is not pushed, which is why CloseDo pops only when the top is the loop
  // it was given.
  if (doStack_.size() >= kDoNestingLimit) {
    errors_.ReportFatal(CompilerText("tccomp_cpp_554", "too many nested Do loops"));
    return;
  }
  doStack_.push_back(loop);
}

void ScriptParser::CloseDo(const DoStmnt* loop) {
  if (!doStack_.empty() && doStack_.back() == loop) doStack_.pop_back();
}

void ScriptParser::EndDialog(DialogDefn& dialog) {
  // The dialog's entries follow its start in the order of the source: its
  // controls, then its end.
  int32_t index = dialog.StartIndex();
  for (const ParseNode* node = dialog.FirstChild(); node != nullptr; node = node->Next()) {
    if (node->Kind() == NodeKind::DlgCtrl) const_cast<DlgCtrl&>(static_cast<const DlgCtrl&>(*node)).SetTableIndex(++index);
  }
  dialog.SetEndIndex(++index);
  dialogCount_ = index + 1;
  // A repeated name is reported and keeps its first start index, though the entries of the second
  // dialog are still counted.
  for (const auto& [name, startIndex] : dialogs_) {
    if (EqualsNoCaseA(name, dialog.Name())) {
      errors_.ReportError(FormatA(CompilerText("tcnode_cpp_2520", "dialog '%s' redefined"), dialog.Name()));
      return;
    }
  }
  // A later definition of the same name is found first.
  dialogs_.insert(dialogs_.begin(), {dialog.Name(), dialog.StartIndex()});
}

}  // namespace ql::script::compiler
