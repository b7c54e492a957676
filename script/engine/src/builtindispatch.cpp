#include "basicengine/builtindispatch.h"

#include <string>

#include "api/kernelmessages.h"
#include "basicengine/enginelog.h"
#include "basicengine/programstart.h"
#include "platform/guiwindows.h"
#include "script/errortable.h"
#include "script/scripterrors.h"
#include "script/scriptlanguage.h"
#include "script/scriptstring.h"
#include "text/utf16.h"

namespace ql::basic {

int32_t FieldAttrToTerm3270(uint32_t flags) {
  int32_t attribute = 0;
  if (flags & 0x10)
    attribute += 0x0C;
  else if (flags & 4)
    attribute += (flags & 8) ? 8 : 4;
  if (flags & 1) attribute += 0x20;
  if (flags & 0x10000000) attribute += 0x10;
  if (flags & 2) attribute += 0x01;
  return attribute;
}

void BuiltinDispatch::CallBuiltin(script::TScriptTask& task, int32_t id) {
  using Owner = BuiltinDispatch;
  static constexpr script::BuiltinTable<BuiltinDispatch> kTable = [] {
    script::BuiltinTable<BuiltinDispatch> table({QL_DISPATCH_BUILTINS(QL_BUILTIN_ROW)});
    table.Route({QL_LIBRARY_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToLibrary);
    table.Route({QL_CHANNEL_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToChannels);
    table.Route({QL_SESSION_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToSession);
    table.Route({QL_WAIT_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToWaits);
    table.Route({QL_DIALOG_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToDialogs);
    table.Route({QL_DDE_BUILTINS(QL_BUILTIN_NUMBER)}, &BuiltinDispatch::ToDde);
    return table;
  }();
  if (!kTable.Call(*this, task, id)) UnknownFunction(task, id);
}

void BuiltinDispatch::ToLibrary(script::TScriptTask& task, int32_t id) { library_.Call(task, id); }

void BuiltinDispatch::ToChannels(script::TScriptTask& task, int32_t id) { library_.Channels().Call(task, id); }

void BuiltinDispatch::ToSession(script::TScriptTask& task, int32_t id) { session_.Call(task, id); }

void BuiltinDispatch::ToWaits(script::TScriptTask& task, int32_t id) { waits_.Call(task, id, handlers_.Any() ? 1 : 0); }

void BuiltinDispatch::ToDialogs(script::TScriptTask& task, int32_t id) { dialogs_.Call(task, id); }

void BuiltinDispatch::ToDde(script::TScriptTask& task, int32_t id) { dde_.Call(task, id); }

void BuiltinDispatch::SetErrorNumber(script::TScriptTask& task, int32_t) { task.SetErrorNumber(task.PopAsInteger()); }

// The Error statement.
void BuiltinDispatch::ErrorStatement(script::TScriptTask& task, int32_t) { task.RaiseError(task.PopAsInteger()); }

void BuiltinDispatch::Assert(script::TScriptTask& task, int32_t) {
  if (task.Stack().PopInteger() != 0) task.RaiseError(script::kErrorAssertionFailed);
}

void BuiltinDispatch::Erl(script::TScriptTask& task, int32_t) {
  task.Stack().PushInteger(task.ErrorNumber() == 0 ? 0 : static_cast<int32_t>(task.ErrorLine()));
}

void BuiltinDispatch::Err(script::TScriptTask& task, int32_t) { task.Stack().PushInteger(task.ErrorNumber()); }

void BuiltinDispatch::ErrorText(script::TScriptTask& task, int32_t) {
  std::string text;
  Utf16ToLatin1(script::ErrorText(task.ErrorNumber()), text);
  task.Stack().PushString(script::ScriptString::Create(task, text));
}

void BuiltinDispatch::EndScript(script::TScriptTask& task, int32_t) {
  if (!task.RefusedInEventHandler()) task.EndScript();
}

void BuiltinDispatch::Shell(script::TScriptTask& task, int32_t id) { CallShell(task, id, !hostRules_); }

// The task's session is the only one it drives: nothing to select.
void BuiltinDispatch::SelectDefaultSession(script::TScriptTask&, int32_t) {}

void BuiltinDispatch::BitOperation(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  const int32_t left = stack.PopInteger();
  const int32_t right = stack.PopInteger();
  stack.PushInteger(id == script::builtin::kBitAnd  ? (left & right)
                    : id == script::builtin::kBitOr ? (left | right)
                                                    : (left ^ right));
}

void BuiltinDispatch::FieldAttribute(script::TScriptTask& task, int32_t) {
  task.Stack().PushInteger(FieldAttrToTerm3270(static_cast<uint32_t>(task.Stack().PopInteger())));
}

void BuiltinDispatch::UnknownFunction(script::TScriptTask& task, int32_t) {
  task.FatalError("trtask_cpp_3242", "unknown function");
}

bool BuiltinDispatch::RunSlice(script::TScriptTask& task) {
  if (!waits_.BeginSlice(task)) return false;
  return task.Run() == script::TScriptTask::kSliceBudget && task.State() == script::TScriptTask::kRunning;
}

void BuiltinDispatch::TakeOver(const script::TScriptTask& task) {
  std::string iniFile;
  if (kernel_.Session() == 0 || kernel_.GetTextProperty("IniFile", iniFile) != 0) iniFile.clear();
  settings_ = ScriptSettings::Read(iniFile);
  script::ScriptString::SetSpace(settings_.stringSpace);
  libraries_.TakeOver(task.Image(), settings_.allowLibraryCalls);
}

void BuiltinDispatch::KeepHostRules() {
  if (settings_.trustHostScripts) {
    WriteAlways(u"A script the host started runs unrestricted: TrustHostScripts=1 in [Scripts]");
    return;
  }
  hostRules_ = true;
  const std::string folder = HostScriptFolder();
  libraries_.RefuseForHostScript();
  library_.KeepHostRules(folder);
  session_.KeepHostRules(folder);
}

void BuiltinDispatch::CallDll(script::TScriptTask& task) { libraries_.Call(task); }

void BuiltinDispatch::SetEventHandler(script::TScriptTask& task, uint8_t eventKind, uint32_t address) {
  if (handlers_.Set(task, eventKind, address) != 0) task.RaiseError(script::kErrorHandlerAlreadyActive);
}

int BuiltinDispatch::ShowBox(const std::u16string& text, const std::u16string& caption, UINT style) {
  const int answer = MessageBoxW(window_, text.c_str(), caption.c_str(), style);
  if (answer == 0) WriteAlways(u"MsgBox " + caption + u": " + text);
  return answer;
}

void BuiltinDispatch::MessageBox(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  const std::string text = stack.PopText();
  UINT style = MB_OK;
  if (id == script::builtin::kMsgBoxStyle || id == script::builtin::kMsgBoxStyleTitle)
    style = static_cast<UINT>(stack.PopInteger());
  std::string title;
  if (id == script::builtin::kMsgBoxTitle || id == script::builtin::kMsgBoxStyleTitle) title = stack.PopText();
  // Refused in an event handler: nothing shown, and the result 0 keeps
  // the stack as the call expects it.
  if (task.RefusedInEventHandler()) return stack.PushInteger(0);
  stack.PushInteger(ShowBox(Latin1ToUtf16(text), Latin1ToUtf16(title), style));
}

// "No" goes on; "Yes", or a box nobody can answer, ends the script.
void BuiltinDispatch::Stop(script::TScriptTask& task, int32_t) {
  if (task.RefusedInEventHandler()) return;
  const int answer = ShowBox(script::ScriptTranslate("trtask_cpp_2596", "Stop statement reached.\nTerminate execution?"),
                             u"STOP", MB_ICONERROR | MB_YESNO);
  if (answer != IDNO) task.EndScript();
}

void BuiltinDispatch::Chain(script::TScriptTask& task, int32_t) {
  const std::string file = task.Stack().PopText();
  kernel_.ChainScript(reinterpret_cast<uintptr_t>(handle_), file);
  // An event handler cannot end its script.
  if (!task.RefusedInEventHandler()) task.EndScript();
}

}  // namespace ql::basic
