// The session's module messages: the property messages answered from the
// session's property sets, the host's pre-initialise record, the module's
// handler table and its own HandleMessage.
#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "api/modulemessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/communication.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/propertymessages.h"

namespace ql {

const TMessageHandlerEntry Communication::kStateHandlers[] = {
    {kCmMsgQueryConnectDetails,
     [](void* owner, WPARAM, void*) -> LRESULT {
       Communication& session = *static_cast<Communication*>(owner);
       if (!session.QueryConnectDetails()) return -1;
       session.KernelMessage(kKernelMsgConnectionState, 1, 1);
       return TE_OK;
     }},
    {kCmMsgGetState,
     [](void* owner, WPARAM, void* record) -> LRESULT {
       if (!record) return TE_INVALID_PARAM;
       *static_cast<uint8_t*>(record) = static_cast<Communication*>(owner)->State();
       return TE_OK;
     }},
    {kCmMsgSetChanged,
     [](void* owner, WPARAM argument, void*) -> LRESULT {
       static_cast<Communication*>(owner)->SetChanged(argument != 0);
       return TE_OK;
     }},
    {0, nullptr},
};

int32_t Communication::DispatchMessage(uint32_t id, WPARAM argument, void* record) {
  if (IsPropertyMessage(id)) {
    // The session may answer a single property itself.
    if (id == kModuleMsgPropGetValue || id == kModuleMsgPropSetValue || id == kModuleMsgPropGetInfo) {
      const int32_t result = HandleMessage(id, argument, record);
      if (result != TE_UNKNOWN_MSG && result != TE_UNKNOWN_PROPERTY) return result;
    }
    return AnswerPropertyMessage(propertySets_, id, record);
  }
  if (id == kModuleMsgPreInitialise) return PreInitialise(record);
  const auto handled = static_cast<int32_t>(handlers_.Dispatch(id, argument, record));
  if (handled != TE_UNKNOWN_MSG) return handled;
  return HandleMessage(id, argument, record);
}

int32_t Communication::PreInitialise(const void* record) {
  if (!record) return TE_INVALID_PARAM;
  const uint64_t value = *static_cast<const uint64_t*>(record);
  ql::SetPreInitialiseValue(value);
  hostedMode_ = ((value >> 32) & 1) != 0;
  return TE_OK;
}

}  // namespace ql
