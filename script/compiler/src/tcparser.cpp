#include "scriptcompiler/tcparser.h"

#include "scriptcompiler/tcinput.h"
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
  implicitDeclarations_ = true;
  secondEventTable_ = false;
  doStack_.clear();
  dialogCount_ = 0;
  dialogs_.clear();
  const int32_t result = qlscript_parse(*this);
  doStack_.clear();
  return result;
}

int32_t ScriptParser::NextToken(TokenPosition& position) {
  errors_.ClearLookahead();
  const int32_t token = scanner_.NextToken();
  errors_.SetLookahead(token, scanner_.token().text);
  position = {scanner_.token().line, scanner_.token().fileIndex};
  return token;
}

VarDefn* ScriptParser::DeclareVariable(std::string name, ParseNode* bounds, int32_t type) {
  auto* variable = new VarDefn(std::move(name), staticStorage_ ? kStorageGlobal : kStorageLocal, bounds, type,
                               procedure_);
  if (staticStorage_ || procedure_ == nullptr) {
    globals_.Add(variable);
  } else {
    procedure_->Locals().Add(variable);
  }
  return variable;
}

int32_t ScriptParser::DialogType(std::string_view name) {
  for (const auto& [dialogName, startIndex] : dialogs_) {
    if (EqualsNoCaseA(dialogName, name)) return kTypeDialogBase + startIndex;
  }
  errors_.ReportError(FormatA("unknown type %s", name));
  return kTypeNone;
}

void ScriptParser::OpenDo(DoStmnt* loop) {
  if (doStack_.size() >= kDoNestingLimit) {
    errors_.ReportFatal(CompilerText("tccomp_cpp_554", "too many nested Do loops"));
    return;
  }
  doStack_.push_back(loop);
}

void ScriptParser::CloseDo(const DoStmnt* loop) {
  if (!doStack_.empty() && doStack_.back() == loop) doStack_.pop_back();
}

void ScriptParser::EndDialog(const DialogDefn& dialog) {
  // A later definition of the same name is found first.
  dialogs_.insert(dialogs_.begin(), {dialog.Name(), dialog.StartIndex()});
}

}  // namespace ql::script::compiler
