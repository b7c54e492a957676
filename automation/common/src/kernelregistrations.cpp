#include "automationcommon/kernelregistrations.h"

#include "automationcommon/kernelclient.h"

namespace ql::automation {
namespace {

bool IsEventId(int32_t eventId) { return eventId >= 0 && eventId < kEventIdLimit; }
bool IsStream(int32_t stream) { return stream >= 0 && stream < kFilterStreams; }

}  // namespace

void EnableEvent(KernelClient& client, int32_t eventId, bool on) {
  if (!IsEventId(eventId)) return;
  KernelRegistrations& held = client.registrations;
  held.eventSwitches[eventId] = on;
  uint32_t& registration = held.events[eventId];
  if (on) {
    if (!client.entries.RegisterEvent || registration != 0 || client.session == 0) return;
    if (client.entries.RegisterEvent(client.session, eventId, held.userData, held.onEvent, &registration) != 0)
      registration = 0;
    return;
  }
  if (!client.entries.UnregisterEvent || registration == 0) return;
  client.entries.UnregisterEvent(client.session, eventId, static_cast<int32_t>(registration));
  registration = 0;
}

void EnableFilter(KernelClient& client, int32_t stream, bool on) {
  if (!IsStream(stream)) return;
  KernelRegistrations& held = client.registrations;
  held.filterSwitches[stream] = on;
  int32_t& registration = held.streams[stream];
  if (on) {
    if (!client.entries.RegisterFilter || registration != 0 || client.session == 0) return;
    if (client.entries.RegisterFilter(client.session, stream, held.userData, held.filters[stream], kFilterName,
                                      &registration) != 0)
      registration = 0;
    return;
  }
  if (!client.entries.UnregisterFilter || registration == 0) return;
  client.entries.UnregisterFilter(client.session, stream, registration);
  registration = 0;
}

void ApplyRegistrations(KernelClient& client) {
  for (int32_t eventId = 0; eventId < kEventIdLimit; ++eventId)
    EnableEvent(client, eventId, client.registrations.eventSwitches[eventId]);
  for (int32_t stream = 0; stream < kFilterStreams; ++stream)
    EnableFilter(client, stream, client.registrations.filterSwitches[stream]);
}

bool EventRegistered(const KernelClient& client, int32_t eventId) {
  return IsEventId(eventId) && client.registrations.events[eventId] != 0;
}

}  // namespace ql::automation
