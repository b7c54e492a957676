// The RPC executor's event registrations and the event messages it sends:
// connects (event 4) and host screen updates (event 40).
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/events.h"
#include "platform/errors.h"
#include "hllapi/hllapiserver.h"
#include "hllapi/rpcapi.h"

namespace ql {
namespace {

constexpr size_t kEventCapacityHint = 1024;

// A client's hexadecimal text: leading blanks, a sign and "0x" allowed,
// read to the first character that is no hexadecimal digit; 0 without
// digits.
uint64_t HexMember(JsonRef& request, std::string_view name) {
  const std::string text = request.At(name)->AsString();
  return strtoull(text.c_str(), nullptr, 16);
}

std::string HexText(uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value);
  return text;
}

}  // namespace

RPCAPI::~RPCAPI() { UnregisterAll(); }

bool RPCAPI::FindRegistration(int32_t eventId, size_t& index) const {
  for (size_t i = 0; i < registrations_.size(); ++i) {
    if (registrations_[i].eventId == eventId) {
      index = i;
      return true;
    }
  }
  return false;
}

void RPCAPI::UnregisterAll() {
  for (EventRegistration& registration : registrations_) {
    if (registration.eventId == -1) continue;
    Session().UnregisterEvent(registration.eventId, registration.handle);
    registration.eventId = -1;
  }
}

int32_t RPCAPI::RegisterEvent(int32_t eventId, JsonRef& request, JsonRef& result) {
  size_t index = 0;
  if (!FindRegistration(eventId, index)) {
    EventRegistration registration;
    // The messages go only to a window of the process that asked for them.
    registration.replyWindow = server_.RequestSenderWindow(HexMember(request, "reply_window"));
    registration.eventCb = HexMember(request, "event_cb");
    registration.eventNotifier = HexMember(request, "event_notifier");
    registration.object = HexMember(request, "object");
    if (!registration.replyWindow) return 2;
    registration.eventId = eventId;
    Session().RegisterEvent(eventId, reinterpret_cast<uintptr_t>(this), &RPCAPI::EventProc, &registration.handle);
    if (FindRegistration(-1, index))
      registrations_[index] = registration;
    else
      registrations_.push_back(registration);
    result.PushBack(JsonValue::Number("event_handle", static_cast<uint32_t>(registration.handle)));
  }
  result.PushBack(JsonValue::Number("retcode", 0));
  return 0;
}

int32_t RPCAPI::UnregisterEvent(int32_t eventId, JsonRef& result) {
  size_t index = 0;
  if (FindRegistration(eventId, index)) {
    Session().UnregisterEvent(eventId, registrations_[index].handle);
    registrations_[index].eventId = -1;
  }
  result.PushBack(JsonValue::Number("retcode", 0));
  return 0;
}

int32_t RPCAPI::EventProc(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t) {
  reinterpret_cast<RPCAPI*>(static_cast<uintptr_t>(userData))->OnKernelEvent(id, wParam);
  return 0;
}

void RPCAPI::OnKernelEvent(uint32_t id, uint64_t wParam) {
  size_t index = 0;
  if (!FindRegistration(static_cast<int32_t>(id), index)) return;
  EventRegistration& registration = registrations_[index];
  // A post to a full window waits for room up to the remote-message
  // timeout: after one such wait the GUI thread posts nothing more there
  // until the client asks again.
  if (registration.stalled) return;
  JsonRef event = JsonValue::Make(JsonKind::kObject);
  event.PushBack(JsonValue::String("type", "event"));
  event.PushBack(JsonValue::Number("event_id", registration.eventId));
  event.PushBack(JsonValue::String("event_notifier", HexText(registration.eventNotifier)));
  event.PushBack(JsonValue::String("event_cb", HexText(registration.eventCb)));
  event.PushBack(JsonValue::String("object", HexText(registration.object)));
  JsonRef details = JsonValue::Make(JsonKind::kObject);
  details.SetName("e");
  if (registration.eventId == NEV_CONNECT) details.PushBack(JsonValue::Boolean("connected", wParam == 1));
  event.PushBack(details);
  const std::string text = JsonValue::WriteCompact(event, kEventCapacityHint);
  HllapiReplyBlock block = server_.NewReply(text.size() + 1);
  memcpy(block.Data(), text.c_str(), text.size() + 1);
  block.SetReturnCode(kHllapiEventMarker);
  block.SetMarker(kHllapiEventMarker);
  block.SetNumber(static_cast<int32_t>(text.size()));
  // One way: a window that is gone, or a client that stops reading, only
  // misses the message; the registration stays.
  if (!server_.PostReplyData(registration.replyWindow, block) && GetLastError() == ERROR_TIMEOUT)
    registration.stalled = true;
}

}  // namespace ql
