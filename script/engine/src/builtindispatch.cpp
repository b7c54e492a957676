#include "basicengine/builtindispatch.h"

#include <string>

#include "api/kernelmessages.h"
#include "basicengine/enginelog.h"
#include "basicengine/programstart.h"
#include "platform/guiwindows.h"
#include "script/errortable.h"
#include "script/scriptlanguage.h"
#include "script/scriptstring.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

enum BuiltinId : int32_t {
  kSetErrorNumber = 11,
  kErrorStatement = 1042,
  kAssert = 1043,
  kErl = 1044,
  kErr = 1045,
  kErrorText = 1046,
  kStop = 1125,
  kChain = 1126,
  kSelectDefaultSession = 2117,
  kBitAnd = 2205,
  kBitOr = 2206,
  kBitXor = 2207,
  kFieldAttrToTerm3270 = 2208,
  kEndScript = 2213,
  kMsgBox = 3001,
  kMsgBoxStyle = 3002,
  kMsgBoxTitle = 3003,
  kMsgBoxStyleTitle = 3004,
};

// The error Assert raises.
constexpr int32_t kAssertionFailed = 3004;
constexpr int32_t kHandlerAlreadyActive = 3005;

// A String argument's text, the string released.
std::string PopText(script::TScriptTask& task) {
  script::ScriptString* string = task.Stack().PopString();
  std::string text(script::TextOf(string));
  script::ScriptString::Release(string);
  return text;
}

}  // namespace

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
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kSetErrorNumber: task.SetErrorNumber(task.PopAsInteger()); break;
    case kErrorStatement: task.RaiseError(task.PopAsInteger()); break;
    case kAssert:
      if (stack.PopInteger() != 0) task.RaiseError(kAssertionFailed);
      break;
    case kErl: stack.PushInteger(task.ErrorNumber() == 0 ? 0 : static_cast<int32_t>(task.ErrorLine())); break;
    case kErr: stack.PushInteger(task.ErrorNumber()); break;
    case kErrorText: {
      std::string text;
      Utf16ToLatin1(script::ErrorText(task.ErrorNumber()), text);
      stack.PushString(script::ScriptString::Create(task, text));
      break;
    }
    case kStop:
      if (!task.RefusedInEventHandler()) Stop(task);
      break;
    case kChain: Chain(task); break;
    case kSelectDefaultSession: break;
    case kBitAnd:
    case kBitOr:
    case kBitXor: {
      const int32_t left = stack.PopInteger();
      const int32_t right = stack.PopInteger();
      stack.PushInteger(id == kBitAnd ? (left & right) : id == kBitOr ? (left | right) : (left ^ right));
      break;
    }
    case kFieldAttrToTerm3270:
      stack.PushInteger(FieldAttrToTerm3270(static_cast<uint32_t>(stack.PopInteger())));
      break;
    case kEndScript:
      if (!task.RefusedInEventHandler()) task.EndScript();
      break;
    case kMsgBox:
    case kMsgBoxStyle:
    case kMsgBoxTitle:
    case kMsgBoxStyleTitle: MessageBox(task, id); break;
    default:
      if (dialogs_.Call(task, id)) break;
      if (dde_.Call(task, id)) break;
      if (CallShell(task, id, !hostRules_)) break;
      if (session_.Call(task, id)) break;
      if (waits_.Call(task, id, handlers_.Any() ? 1 : 0)) break;
      if (!library_.Call(task, id)) task.FatalError("trtask_cpp_3242", "unknown function");
      break;
  }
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
  if (handlers_.Set(task, eventKind, address) != 0) task.RaiseError(kHandlerAlreadyActive);
}

int BuiltinDispatch::ShowBox(const std::u16string& text, const std::u16string& caption, UINT style) {
  const int answer = MessageBoxW(window_, text.c_str(), caption.c_str(), style);
  if (answer == 0) WriteAlways(u"MsgBox " + caption + u": " + text);
  return answer;
}

void BuiltinDispatch::MessageBox(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  const std::string text = PopText(task);
  UINT style = MB_OK;
  if (id == kMsgBoxStyle || id == kMsgBoxStyleTitle) style = static_cast<UINT>(stack.PopInteger());
  std::string title;
  if (id == kMsgBoxTitle || id == kMsgBoxStyleTitle) title = PopText(task);
  // Refused in an event handler: nothing shown, and the result 0 keeps
  // the stack as the call expects it.
  if (task.RefusedInEventHandler()) return stack.PushInteger(0);
  stack.PushInteger(ShowBox(Latin1ToUtf16(text), Latin1ToUtf16(title), style));
}

// "No" goes on; "Yes", or a box nobody can answer, ends the script.
void BuiltinDispatch::Stop(script::TScriptTask& task) {
  const int answer = ShowBox(script::ScriptTranslate("trtask_cpp_2596", "Stop statement reached.\nTerminate execution?"),
                             u"STOP", MB_ICONERROR | MB_YESNO);
  if (answer != IDNO) task.EndScript();
}

void BuiltinDispatch::Chain(script::TScriptTask& task) {
  const std::string file = PopText(task);
  kernel_.ChainScript(reinterpret_cast<uintptr_t>(handle_), file);
  // An event handler cannot end its script.
  if (!task.RefusedInEventHandler()) task.EndScript();
}

}  // namespace ql::basic
