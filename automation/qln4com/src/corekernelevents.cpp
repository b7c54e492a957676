// The object's events: its event interface _ICoreKernelEvents (the members
// it shares with the terminal control and its own InitEvent), the event
// procedure the kernel calls for every registered event, and its filter
// procedures of host input, host output and key text. The kernel raises
// events and runs filters on its own thread, the thread of the process's
// first object; each is fired to the sinks at once, and what they answered
// is in place when the kernel goes on. The object keeps no bookkeeping of
// its own about events: there are no waits.
#include "automationcommon/eventmembers.h"
#include "automationcommon/filterevents.h"
#include "automationcommon/kernelevents.h"
#include "qln4com/corekernel.h"

namespace ql::qln4com {
namespace {

using automation::EventMember;

constexpr EventMember kOwnEventMembers[] = {
    {u"InitEvent", QL_DISPID_COREKERNEL_INITEVENT, automation::parameters::kIniFileName},
};
constexpr auto kEventMembers = automation::WithSharedEvents(kOwnEventMembers);

CCoreKernel& ObjectOf(uint64_t userData) { return *reinterpret_cast<CCoreKernel*>(userData); }

}  // namespace

const automation::EventInterface kCoreKernelEvents{kEventMembers};

void CCoreKernel::BindEventProcedures() {
  automation::KernelRegistrations& held = client_.registrations;
  held.userData = reinterpret_cast<uint64_t>(this);
  held.onEvent = &CCoreKernel::OnKernelEvent;
  // Stream 1's filter is called with the block's status as well; key
  // presses (3) have no filter: switching it on registers no procedure.
  held.filters = {nullptr,
                  reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&CCoreKernel::OnCommsInputFilter)),
                  &CCoreKernel::OnCommsOutputFilter, nullptr, &CCoreKernel::OnKeyTextFilter};
}

int32_t CCoreKernel::OnKernelEvent(uint64_t, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  CCoreKernel& object = ObjectOf(userData);
  try {
    if (const automation::KernelEventRow* row =
            automation::FindKernelEvent({automation::SharedKernelEvents()}, static_cast<int32_t>(eventId)))
      row->fire(object.eventSource_, row->member, wParam, lParam);
  } catch (...) {
    // A sink's failure stays with the object; the kernel goes on.
  }
  return 0;
}

int32_t CCoreKernel::OnCommsInputFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length,
                                        int32_t* status, int32_t* tag) {
  CCoreKernel& object = ObjectOf(userData);
  automation::FilterBytes(object.eventSource_, QL_DISPID_FILTERCOMMSINPUT, object.filterBuffers_.hostInput, data,
                          length, status, tag);
  return 0;
}

int32_t CCoreKernel::OnCommsOutputFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length,
                                         int32_t* tag) {
  CCoreKernel& object = ObjectOf(userData);
  automation::FilterBytes(object.eventSource_, QL_DISPID_FILTERCOMMSOUTPUT, object.filterBuffers_.hostOutput, data,
                          length, nullptr, tag);
  return 0;
}

int32_t CCoreKernel::OnKeyTextFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t* tag) {
  CCoreKernel& object = ObjectOf(userData);
  automation::FilterText(object.eventSource_, object.filterBuffers_.keyText, data, length, tag);
  return 0;
}

}  // namespace ql::qln4com
