// Functions the library answers itself, and the session status.
#include <algorithm>
#include <cstring>
#include <string>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"
#include "platform/ticks.h"

namespace ql::hllapi {
namespace {

constexpr DWORD kHalfSecondMs = 500;
constexpr DWORD kPauseSliceMs = 250;
constexpr uint16_t kSystemBytes = 35;
constexpr size_t kCharacteristicsByte = 10;

// Dispatches the thread's messages for a while; false when the program
// was asked to quit (the request is left for its own loop).
bool DispatchFor(DWORD milliseconds) {
  int exitCode = 0;
  if (PumpMessages(milliseconds, &exitCode)) return true;
  PostQuitMessage(exitCode);
  return false;
}

}  // namespace

// 9.
int32_t HllapiLibrary::SetSessionParameters(FunctionCall& call) {
  trace_.Line("    SetSessionParameters (0x%4.4x, 0x%4.4x(%d))\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  const size_t size = parameters_.EffectiveLength(call.data, call.length);
  if (size == 0) return APISYSERROR;
  const std::string list(call.data, size);
  trace_.Line("        ParamList: %s)\n", list.c_str());
  return parameters_.Apply(list);
}

// 18: the length word in half seconds; in IPAUSE mode it ends early at a
// host update of the notification session.
int32_t HllapiLibrary::HllPause(FunctionCall& call) {
  trace_.Line("    HllPause (%d)\n", call.length);
  if (call.length == 0) return APIOK;
  const DWORD end = GetTickCount() + call.length * kHalfSecondMs;
  for (;;) {
    int32_t result = APIOK;
    if (parameters_.pause == PauseMode::kInterruptible)
      result = notificationWindow_
                   ? static_cast<int32_t>(SendMessageW(notificationWindow_, kHllapiHostUpdateState, 0, 0))
                   : APINOTAVAILABLE;
    if (result != APIOK) return result;
    if (static_cast<int32_t>(GetTickCount() - end) >= 0) return APIOK;
    if (!DispatchFor(kPauseSliceMs)) return APIOK;
  }
}

// 20: fixed facts of the system.
int32_t HllapiLibrary::QuerySystem(FunctionCall& call) {
  trace_.Line("    QuerySystem(0x%4.4x, 0x%4.4x(%d))\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  if (call.length < kSystemBytes || !call.data) return APIPARAMETERERROR;
  memcpy(call.data, "101071001", 9);
  call.data[9] = '\0';
  memcpy(call.data + 12, "UE0101", 6);
  call.data[18] = '\0';
  return APIOK;
}

// 22: the session's 18 bytes, the characteristics byte telling whether
// copies carry extended attributes.
int32_t HllapiLibrary::QuerySessionStatus(FunctionCall& call) {
  trace_.Line("    QuerySessionStatus(0x%4.4x, 0x%4.4x(%d))\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  if (call.length < kSessionStatusBytes || !call.data) return APIPARAMETERERROR;
  HWND session = NamedSession(call);
  if (!session) return APINOTCONNECTED;
  const Outcome outcome = Request(session, HA_QUERY_SESSION_STATUS, 0, 0, call.length, call.data, call.length);
  if (!outcome.Accepted()) return APIUNAVAILABLE;
  const size_t copied = CopyReplyData(outcome.reply, call.data, kSessionStatusBytes);
  if (copied > kCharacteristicsByte) call.data[kCharacteristicsByte] = parameters_.extendedAttributes ? 1 : 0;
  return outcome.reply.ReturnCode();
}

}  // namespace ql::hllapi
