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
#include "text/utf16.h"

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
  switch (id) {
    case kModuleMsgPropGetValue:
    case kModuleMsgPropSetValue:
    case kModuleMsgPropGetInfo: {
      const int32_t result = HandleMessage(id, argument, record);
      if (result != TE_UNKNOWN_MSG && result != TE_UNKNOWN_PROPERTY) return result;
      return PropertyMessage(id, record);
    }
    case kModuleMsgPropGetNames:
    case kModuleMsgPropGetStrings:
    case kModuleMsgPropSetStrings:
    case kModuleMsgPropGetMetadata: return PropertyMessage(id, record);
    case kModuleMsgPreInitialise: {
      if (!record) return TE_INVALID_PARAM;
      const uint64_t value = *static_cast<const uint64_t*>(record);
      ql::SetPreInitialiseValue(value);
      hostedMode_ = ((value >> 32) & 1) != 0;
      return TE_OK;
    }
    default: break;
  }
  const auto handled = static_cast<int32_t>(handlers_.Dispatch(id, argument, record));
  if (handled != TE_UNKNOWN_MSG) return handled;
  return HandleMessage(id, argument, record);
}

int32_t Communication::PropertyMessage(uint32_t id, void* record) {
  if (!record) return TE_INVALID_PARAM;
  switch (id) {
    case kModuleMsgPropGetValue: {
      auto* request = static_cast<PropertyValueRequest*>(record);
      return propertySets_.GetValue(ql::View(request->name), request->kind, request->value, &request->valueSize);
    }
    case kModuleMsgPropSetValue: {
      auto* request = static_cast<PropertyValueRequest*>(record);
      return propertySets_.SetValue(ql::View(request->name), request->kind, request->value);
    }
    case kModuleMsgPropGetInfo: {
      auto* request = static_cast<PropertyInfoRequest*>(record);
      return propertySets_.GetPropertyInfo(ql::View(request->name), static_cast<TPropertyInfo*>(request->info));
    }
    case kModuleMsgPropGetNames: {
      auto* request = static_cast<PropertyListRequest*>(record);
      return propertySets_.GetNames(request->buffer, request->length, &request->needed);
    }
    case kModuleMsgPropGetStrings: {
      auto* request = static_cast<PropertyListRequest*>(record);
      return propertySets_.GetStrings(request->buffer, request->length, &request->needed);
    }
    case kModuleMsgPropSetStrings: {
      auto* request = static_cast<PropertyListRequest*>(record);
      const std::u16string_view list =
          request->buffer ? std::u16string_view(request->buffer, request->length) : std::u16string_view();
      return propertySets_.SetStrings(list);
    }
    case kModuleMsgPropGetMetadata: {
      auto* request = static_cast<PropertyListRequest*>(record);
      return propertySets_.GetMetadataXML(request->buffer, request->length, &request->needed);
    }
    default: return TE_UNKNOWN_MSG;
  }
}
