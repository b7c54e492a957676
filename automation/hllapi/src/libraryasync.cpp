// Asynchronous requests: the wait for the keyboard on the reply window's
// timer, host notification and the intercepts started with the request as
// their tag, their completions posted to the program's window, and their
// stop requests when they end.
#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"
#include "platform/ticks.h"

namespace ql::hllapi {
namespace {

constexpr DWORD kTimedWaitMs = 60000;

// The requests that start with the request as their tag, and what stops
// them.
struct Tagged {
  uint32_t function;
  int32_t (HllapiLibrary::*start)(FunctionCall& call);
  const char* stopName;
  int32_t (HllapiLibrary::*stop)(FunctionCall& call);
};
constexpr Tagged kTagged[] = {
    {HA_START_HOST_NOTIFY, &HllapiLibrary::StartHostNotification, "StopHostNotification",
     &HllapiLibrary::StopHostNotification},
    {HA_START_CLOSE_INTERCEPT, &HllapiLibrary::StartCloseIntercept, "StopCloseIntercept",
     &HllapiLibrary::StopCloseIntercept},
    {HA_START_KEY_INTERCEPT, &HllapiLibrary::StartKSIntercept, "StopKSIntercept", &HllapiLibrary::StopKSIntercept},
};

const Tagged* TaggedOf(uint32_t function) {
  for (const Tagged& tagged : kTagged)
    if (tagged.function == function) return &tagged;
  return nullptr;
}

// A completion's lParam: the result (or host update) in the high word, the
// function in the low one.
LPARAM CompletionParam(int64_t result, uint32_t function) {
  return static_cast<LPARAM>(((static_cast<uint64_t>(result) & 0xFFFF) << 16) | (function & 0xFFFF));
}

}  // namespace

uint64_t HllapiLibrary::Async(HWND window, uint32_t function, char* data, uint16_t& length, int32_t& returnCode) {
  trace_.Line("HLLAPI Sync\n");
  if (!started_) {
    returnCode = WHLLSYSNOTREADY;
    return 0;
  }
  if (function == HA_WAIT) {
    returnCode = AsyncWait(window);
    return 0;
  }
  // Transfers have no asynchronous form here; the return code stays.
  if (function == HA_SEND_FILE || function == HA_RECEIVE_FILE) return 0;
  const Tagged* tagged = TaggedOf(function);
  if (!tagged) {
    returnCode = WHLLINVALID;
    return 0;
  }
  if (async_.OfFunction(function)) {
    returnCode = WHLLALREADY;
    return 0;
  }
  const uint64_t handle = async_.AddAsyncRequest(function, window, data ? data[0] : '\0').handle;
  FunctionCall call{data, length, 0, handle};
  returnCode = (this->*tagged->start)(call);
  if (returnCode == APIOK) return handle;
  RemoveAsyncRequest(handle);
  return 0;
}

int32_t HllapiLibrary::AsyncWait(HWND window) {
  trace_.Line("    AsyncWait (0x%4.4x)\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  const DWORD now = GetTickCount();
  WaitTiming& timing = async_.Timing();
  if (parameters_.wait == WaitMode::kNone) return connected_ ? WaitCode(KeyboardState()) : APIPSBUSY;
  if (async_.OfFunction(HA_WAIT)) return WHLLALREADY;
  timing = WaitTiming{parameters_.wait, now, now + kTimedWaitMs};
  async_.AddAsyncRequest(HA_WAIT, window, ' ');
  replyWindow_.StartWaitTimer();
  return APIOK;
}

// Timer 1: while the session stays busy within the wait's time nothing is
// told; else the program hears the result at every tick until it cancels.
void HllapiLibrary::OnWaitTick() {
  const AsyncRequest* pending = async_.OfFunction(HA_WAIT);
  if (!pending) {
    replyWindow_.StopWaitTimer();
    return;
  }
  const AsyncRequest wait = *pending;
  const LRESULT state = KeyboardState();
  if (state == 2 && !async_.Timing().Expired(GetTickCount())) return;
  PostMessageW(wait.window, completionMessage_, static_cast<WPARAM>(wait.handle),
               CompletionParam(WaitCode(state), HA_WAIT));
}

// A host event of a pending request (its tag in wParam).
void HllapiLibrary::OnNotice(WPARAM tag, LPARAM lParam) {
  const AsyncRequest* request = async_.Find(static_cast<uint64_t>(tag));
  if (!request) return;
  PostMessageW(request->window, completionMessage_, static_cast<WPARAM>(request->handle),
               CompletionParam(static_cast<int64_t>(lParam) >> 16, request->function));
}

int32_t HllapiLibrary::RemoveAsyncRequest(uint64_t handle) {
  const AsyncRequest* pending = async_.Find(handle);
  if (!pending) return WHLLINVALID;
  const AsyncRequest request = *pending;
  // The request leaves the list before its stop request goes, so that a
  // notice arriving meanwhile finds it gone.
  async_.Remove(handle);
  char name[1] = {request.shortName};
  uint16_t length = 1;
  FunctionCall call{name, length, 0};
  if (const Tagged* tagged = TaggedOf(request.function)) {
    trace_.Line("    %s (0x%4.4x)\n", tagged->stopName, static_cast<unsigned>(handle));
    (this->*tagged->stop)(call);
  }
  if (!async_.OfFunction(HA_WAIT)) replyWindow_.StopWaitTimer();
  return APIOK;
}

void HllapiLibrary::RemoveAllAsyncRequests() {
  for (const uint64_t handle : async_.Handles()) RemoveAsyncRequest(handle);
}

int32_t HllapiLibrary::CancelAsync(uint64_t handle) {
  trace_.Line("HLLAPI cancel async. request\n");
  return RemoveAsyncRequest(handle);
}

}  // namespace ql::hllapi
