#include "basicengine/ddeclient.h"

#include <string>

#include "basicengine/enginelog.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"

namespace ql::basic {
namespace {

enum BuiltinId : int32_t {
  kInitiate = 2066,
  kTerminate = 2067,
  kTerminateAll = 2068,
  kRequest = 2069,
  kRequestText = 2070,
  kPoke = 2071,
  kAdvise = 2072,
  kAdviseNotify = 2073,
  kUnadvise = 2074,
  kExecute = 2075,
  kExecuteSeconds = 2211,
  kError = 2212,
};

void DropText(script::TScriptTask& task) { script::ScriptString::Release(task.Stack().PopString()); }

}  // namespace

int32_t DdeClient::Initiate() {
  TraceUnavailable();
  return 0;
}

int32_t DdeClient::Operate(int32_t conversation) {
  TraceUnavailable();
  if (conversation >= 1 && static_cast<size_t>(conversation) <= lastErrors_.size()) {
    lastErrors_[static_cast<size_t>(conversation) - 1] = kInvalidConversation;
  }
  return kInvalidConversation;
}

int32_t DdeClient::LastError(int32_t conversation) const {
  if (conversation < 1 || static_cast<size_t>(conversation) > lastErrors_.size()) return kInvalidConversation;
  return lastErrors_[static_cast<size_t>(conversation) - 1];
}

void DdeClient::TraceUnavailable() {
  if (traced_) return;
  traced_ = true;
  WriteAlways(u"DDE is not available: DDEInitiate answers 0 and conversations answer 3012");
}

bool DdeClient::Call(script::TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kInitiate:
      DropText(task);
      DropText(task);
      stack.PushInteger(Initiate());
      return true;
    case kTerminate: Operate(stack.PopInteger()); return true;
    case kTerminateAll: TraceUnavailable(); return true;
    case kRequest:
    case kRequestText: {
      Operate(stack.PopInteger());
      DropText(task);
      if (id == kRequest) {
        stack.PushVariant(script::ScriptVariant::CreateText(task, {}));
      } else {
        stack.PushString(script::ScriptString::Create(task, {}));
      }
      return true;
    }
    case kPoke:
      Operate(stack.PopInteger());
      DropText(task);
      DropText(task);
      return true;
    case kAdvise:
    case kAdviseNotify:
      // The conversation, the item and the variables' cells: nothing is
      // ever stored into them.
      Operate(stack.PopInteger());
      DropText(task);
      stack.PopInteger();
      if (id == kAdviseNotify) {
        stack.PopInteger();
      } else {
        stack.PushInteger(kInvalidConversation);
      }
      return true;
    case kUnadvise:
    case kExecute:
    case kExecuteSeconds:
      Operate(stack.PopInteger());
      DropText(task);
      if (id == kExecuteSeconds) stack.PopInteger();
      return true;
    case kError: stack.PushInteger(LastError(stack.PopInteger())); return true;
    default: return false;
  }
}

}  // namespace ql::basic
