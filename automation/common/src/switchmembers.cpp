#include "automationcommon/switchmembers.h"

#include "memberconventions.h"

namespace ql::automation::members {

HRESULT SwitchEvent(KernelClient& client, int32_t eventId, bool on) {
  return Guarded([&] {
    EnableEvent(client, eventId, on);
    return S_OK;
  });
}

HRESULT SwitchFilter(KernelClient& client, int32_t stream, bool on) {
  return Guarded([&] {
    EnableFilter(client, stream, on);
    return S_OK;
  });
}

}  // namespace ql::automation::members
