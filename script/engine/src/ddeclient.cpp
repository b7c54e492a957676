#include "basicengine/ddeclient.h"

#include <string>

#include "basicengine/enginelog.h"
#include "script/scripterrors.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"

namespace ql::basic {
namespace {

void DropText(script::TScriptTask& task) { script::ScriptString::Release(task.Stack().PopString()); }

}  // namespace

int32_t DdeClient::Initiate() {
  TraceUnavailable();
  return 0;
}

int32_t DdeClient::Operate(int32_t conversation) {
  TraceUnavailable();
  if (conversation >= 1 && static_cast<size_t>(conversation) <= lastErrors_.size()) {
    lastErrors_[static_cast<size_t>(conversation) - 1] = script::kErrorInvalidConversation;
  }
  return script::kErrorInvalidConversation;
}

int32_t DdeClient::LastError(int32_t conversation) const {
  if (conversation < 1 || static_cast<size_t>(conversation) > lastErrors_.size())
    return script::kErrorInvalidConversation;
  return lastErrors_[static_cast<size_t>(conversation) - 1];
}

void DdeClient::TraceUnavailable() {
  if (traced_) return;
  traced_ = true;
  WriteAlways(u"DDE is not available: DDEInitiate answers 0 and conversations answer 3012");
}

bool DdeClient::Call(script::TScriptTask& task, int32_t id) {
  using Owner = DdeClient;
  static constexpr script::BuiltinTable<DdeClient> kTable({QL_DDE_BUILTINS(QL_BUILTIN_ROW)});
  return kTable.Call(*this, task, id);
}

void DdeClient::Initiate(script::TScriptTask& task, int32_t) {
  DropText(task);
  DropText(task);
  task.Stack().PushInteger(Initiate());
}

void DdeClient::Terminate(script::TScriptTask& task, int32_t) { Operate(task.Stack().PopInteger()); }

void DdeClient::TerminateAll(script::TScriptTask&, int32_t) { TraceUnavailable(); }

void DdeClient::Request(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  Operate(stack.PopInteger());
  DropText(task);
  if (id == script::builtin::kDDERequest) {
    stack.PushVariant(script::ScriptVariant::CreateText(task, {}));
  } else {
    stack.PushString(script::ScriptString::Create(task, {}));
  }
}

void DdeClient::Poke(script::TScriptTask& task, int32_t) {
  Operate(task.Stack().PopInteger());
  DropText(task);
  DropText(task);
}

// The conversation, the item and the variables' cells: nothing is ever
// stored into them.
void DdeClient::Advise(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  Operate(stack.PopInteger());
  DropText(task);
  stack.PopInteger();
  if (id == script::builtin::kDDEAdviseNotify) {
    stack.PopInteger();
  } else {
    stack.PushInteger(script::kErrorInvalidConversation);
  }
}

// DDEUnAdvise and DDEExecute: the conversation and a text, and Execute's
// seconds.
void DdeClient::ExecuteOrUnadvise(script::TScriptTask& task, int32_t id) {
  Operate(task.Stack().PopInteger());
  DropText(task);
  if (id == script::builtin::kDDEExecuteSeconds) task.Stack().PopInteger();
}

void DdeClient::Error(script::TScriptTask& task, int32_t) {
  task.Stack().PushInteger(LastError(task.Stack().PopInteger()));
}

}  // namespace ql::basic
