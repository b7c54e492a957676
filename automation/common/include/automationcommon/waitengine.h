// The synchronous waits of an object: the thread's messages pumped one at a
// time until a condition is met, a deadline on the 32-bit millisecond tick
// has passed, or the busy flag is cleared (Shutdown). Each wait with a
// deadline arms a timer for it, so a thread that receives nothing else
// still ends the wait on time. While a wait blocks for a message the
// platform keeps serving the toolkit's events (its wait pump), so the
// host's windows stay alive; a WM_QUIT taken during a wait is posted again
// when the wait ends, for the host's own loop.
#pragma once

#include <cstdint>

#include "automationcommon/kernelclient.h"

namespace ql::automation {

// Whether the deadline (start + period, wrapping) has passed: after a wrap
// of the sum only once the tick has wrapped too.
bool TickDeadlinePassed(uint32_t start, uint32_t deadline);

// When a wait is over: IsMet is asked before each message (it may set
// LastResult); OnTimeout once when the deadline passes.
class WaitCondition {
 public:
  virtual ~WaitCondition() = default;
  virtual bool IsMet(int32_t& lastResult) = 0;
  virtual void OnTimeout(int32_t& lastResult) = 0;
};

// Never met; the deadline ends it with LastResult 0.
class SimplePause final : public WaitCondition {
 public:
  bool IsMet(int32_t&) override { return false; }
  void OnTimeout(int32_t&) override {}
};

// Met when the cursor is at (row, col) of the display, or when reading the
// cursor fails (its code in LastResult); 800 at the deadline.
class CursorPosWait final : public WaitCondition {
 public:
  CursorPosWait(KernelClient& client, int32_t row, int32_t col) : client_(client), row_(row), col_(col) {}
  bool IsMet(int32_t& lastResult) override;
  void OnTimeout(int32_t& lastResult) override;

 private:
  KernelClient& client_;
  int32_t row_;
  int32_t col_;
};

// The longest a wait goes without looking at its condition.
inline constexpr uint32_t kSliceMs = 20;

// The thread's messages, dispatched for a wait.
class MessagePump {
 public:
  MessagePump() = default;
  // Posts a WM_QUIT taken meanwhile again.
  ~MessagePump();
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  // Dispatches what arrives for one slice; a WM_QUIT is kept, not
  // dispatched.
  void PumpSlice();
  // The same, never past the deadline (start + period).
  void PumpSliceUntil(uint32_t start, uint32_t deadline);

 private:
  void PumpFor(uint32_t milliseconds);

  bool quitTaken_ = false;
  int quitCode_ = 0;
};

// The wait engine: 10 at once while another wait runs (LastResult as it
// was); otherwise LastResult 0, the busy flag set, messages pumped until
// the condition is met, `period` ms have passed (OnTimeout) or the busy
// flag is cleared; Result the LastResult then. S_FALSE when an exception
// leaves the pumping (the busy flag cleared).
HRESULT RunWait(KernelClient& client, uint32_t period, WaitCondition& condition, INT* result);

// Pumps messages with the busy flag set while `waiting` says so and the
// flag stays set; false when another wait runs (nothing pumped). An
// exception clears the flag and goes on to the caller.
template <typename Waiting>
bool PumpWhile(KernelClient& client, Waiting&& waiting) {
  if (client.busy) return false;
  client.busy = true;
  try {
    MessagePump pump;
    while (client.busy && waiting()) pump.PumpSlice();
  } catch (...) {
    client.busy = false;
    throw;
  }
  client.busy = false;
  return true;
}

}  // namespace ql::automation
