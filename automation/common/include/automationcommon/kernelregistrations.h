// The kernel events and data-stream filters an object holds for its
// session, and the switches its host asked for. The host may switch an
// event or a filter on before the session exists: the switch is kept and
// the registration made once the session is there (ApplyRegistrations).
#pragma once

#include <array>
#include <cstdint>

#include "api/events.h"
#include "api/exports.h"

namespace ql::automation {

struct KernelClient;

// The data streams by number: 1 host input, 2 host output, 3 key presses,
// 4 key text; 0 is none.
inline constexpr int32_t kFilterStreams = 5;
// The name the object's filters have in the kernel's filter chains.
inline constexpr char16_t kFilterName[] = u"ActiveX";

struct KernelRegistrations {
  // What the kernel is handed: the object as user data, its event
  // procedure, and the filter procedure of each stream (null: the object
  // filters no such stream; stream 1's has the host-input form).
  uint64_t userData = 0;
  EventHandlerProc onEvent = nullptr;
  std::array<FilterProc, kFilterStreams> filters{};
  // Per event id and per stream: what the kernel registered (0: nothing)
  // and the switch the host asked for last.
  std::array<uint32_t, kEventIdLimit> events{};
  std::array<bool, kEventIdLimit> eventSwitches{};
  std::array<int32_t, kFilterStreams> streams{};
  std::array<bool, kFilterStreams> filterSwitches{};
};

// Records the switch of the event and registers it with the kernel when it
// is on and nothing is registered, or ends the registration when it is
// off. Without a session nothing is registered (the kernel would refuse);
// a registration the kernel refuses leaves none. Ids outside 0 to 50 are
// ignored.
void EnableEvent(KernelClient& client, int32_t eventId, bool on);
// The same for the filter of a stream (0 to 4).
void EnableFilter(KernelClient& client, int32_t stream, bool on);
// Once the session exists: every event and every stream as its switch
// says.
void ApplyRegistrations(KernelClient& client);
// Whether the kernel holds a registration of the event for the object.
bool EventRegistered(const KernelClient& client, int32_t eventId);

}  // namespace ql::automation
