// The shared members that switch the object's kernel events and filters
// on and off: properties whose put records the switch and registers or
// ends the registration with the kernel (automationcommon/
// kernelregistrations.h), neither touching Result nor LastResult. A put
// answers S_OK, also without a session, whose switch takes effect once the
// session exists. A boolean is true when its bits are not 0; gets answer 1
// or 0.
#pragma once

#include <cstdint>

#include "automationcommon/kernelclient.h"
#include "automationcommon/kernelregistrations.h"

namespace ql::automation::members {

// Registers or ends the registration; S_FALSE when the kernel throws.
HRESULT SwitchEvent(KernelClient& client, int32_t eventId, bool on);
HRESULT SwitchFilter(KernelClient& client, int32_t stream, bool on);

// An event switch of VARIANT_BOOL or 32-bit integer values. The terminal
// control's get tells whether the kernel holds the registration; the COM
// object's, the switch the client asked for.
template <int32_t kEventId, typename Value>
struct EventSwitch {
  static HRESULT GetRegistered(KernelClient& client, Value* on) {
    if (!on) return E_POINTER;
    *on = EventRegistered(client, kEventId) ? 1 : 0;
    return S_OK;
  }
  static HRESULT GetRecorded(KernelClient& client, Value* on) {
    if (!on) return E_POINTER;
    *on = client.registrations.eventSwitches[kEventId] ? 1 : 0;
    return S_OK;
  }
  static HRESULT Put(KernelClient& client, Value on) { return SwitchEvent(client, kEventId, on != 0); }
};

// A filter switch: its get tells the switch asked for, whatever the kernel
// answered.
template <int32_t kStream>
struct FilterSwitch {
  static HRESULT Get(KernelClient& client, VARIANT_BOOL* on) {
    if (!on) return E_POINTER;
    *on = client.registrations.filterSwitches[kStream] ? 1 : 0;
    return S_OK;
  }
  static HRESULT Put(KernelClient& client, VARIANT_BOOL on) { return SwitchFilter(client, kStream, on != 0); }
};

}  // namespace ql::automation::members
