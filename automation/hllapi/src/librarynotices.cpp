// Functions that ask a named session to tell the program what happens:
// host updates, the user's closing of its window, keystrokes.
#include <cstring>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"

namespace ql::hllapi {
namespace {

constexpr size_t kKeyRecordBytes = 8;

}  // namespace

// 23: on success the session becomes the notification window (HllPause).
int32_t HllapiLibrary::StartHostNotification(FunctionCall& call) {
  trace_.Line("    StartHostNotification: [0]\n");
  trace_.Line("    StartHostNotification(0x%4.4x, 0x%4.4x(%d), 0x%4.4x)\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length,
              static_cast<unsigned>(call.tag));
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  const int32_t result = CodeOf(
      Request(session, HA_START_HOST_NOTIFY, 0, 0, call.length, call.data, call.data ? call.length : 0, call.tag));
  if (result == APIOK) notificationWindow_ = session;
  return result;
}

// 24.
int32_t HllapiLibrary::QueryHostUpdate(FunctionCall& call) { return NamedRequest(call, HA_QUERY_HOST_UPDATE); }

// 25: the notification window is forgotten first.
int32_t HllapiLibrary::StopHostNotification(FunctionCall& call) {
  notificationWindow_ = nullptr;
  return NamedRequest(call, HA_STOP_HOST_NOTIFY);
}

// 41 to 43.
int32_t HllapiLibrary::StartCloseIntercept(FunctionCall& call) {
  return NamedRequest(call, HA_START_CLOSE_INTERCEPT, call.tag);
}

int32_t HllapiLibrary::QueryCloseIntercept(FunctionCall& call) { return NamedRequest(call, HA_QUERY_CLOSE_INTERCEPT); }

int32_t HllapiLibrary::StopCloseIntercept(FunctionCall& call) { return NamedRequest(call, HA_STOP_CLOSE_INTERCEPT); }

// 50.
int32_t HllapiLibrary::StartKSIntercept(FunctionCall& call) {
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  return CodeOf(
      Request(session, HA_START_KEY_INTERCEPT, 0, 0, call.length, call.data, call.data ? call.length : 0, call.tag));
}

// 51: the next intercepted key, an 8-byte record.
int32_t HllapiLibrary::GetKey(FunctionCall& call) {
  if (!parameters_.Terminated(call.data)) return APIPARAMETERERROR;
  const size_t size = parameters_.EffectiveLength(call.data, call.length);
  if (size < kKeyRecordBytes) return APIPARAMETERERROR;
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  const Outcome outcome = Request(session, HA_GET_KEY, 0, 0, static_cast<uint16_t>(size), call.data, size);
  // In STREOT mode the end-of-text character lies inside the buffer, just
  // after the string.
  return HandBackData(call, outcome, size + (parameters_.endOfTextMode ? 1 : 0), true);
}

// 52: accepts ("A") or rejects ("R") the last key; an 8-byte record.
int32_t HllapiLibrary::PostInterceptStatus(FunctionCall& call) {
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  const size_t readable = RecordBytes(kKeyRecordBytes, call.length);
  char record[kKeyRecordBytes] = {};
  if (call.data) memcpy(record, call.data, readable);
  const Outcome outcome = Request(session, HA_POST_INTERCEPT_STATUS, 0, 0, kKeyRecordBytes, record, sizeof record);
  if (!outcome.Accepted()) return APIUNAVAILABLE;
  CopyReplyData(outcome.reply, call.data, readable, &parameters_);
  return outcome.reply.ReturnCode();
}

// 53.
int32_t HllapiLibrary::StopKSIntercept(FunctionCall& call) { return NamedRequest(call, HA_STOP_KEY_INTERCEPT); }

}  // namespace ql::hllapi
