// Timers that call a sink back on the thread that owns the module's timer
// window. All timers of a module share one hidden window of class
// "TimerWin", which exists while at least one timer object lives; each tick
// is a WM_TIMER whose wParam is the timer object itself.
#pragma once

#include <cstdint>

#include "framework/intervaltimersink.h"
#include "platform/messages.h"

namespace ql {

class TIntervalTimer {
 public:
  // Start's answer when there is no timer window or the timer cannot be set.
  static constexpr int32_t kStartFailed = 10;

  // repeat 0: each Start gives exactly one tick; otherwise the timer keeps
  // ticking until stopped. The first timer of the module registers the
  // window class with `instance` and creates the timer window.
  TIntervalTimer(uint32_t repeat, TIntervalTimerSink* sink, HINSTANCE instance);
  // Stops the timer; the last timer of the module destroys the timer window
  // and unregisters its class.
  ~TIntervalTimer();
  TIntervalTimer(const TIntervalTimer&) = delete;
  TIntervalTimer& operator=(const TIntervalTimer&) = delete;

  // Restarts the timer: after `interval` milliseconds, or with one
  // immediate posted tick for an interval of 0. 0, or kStartFailed.
  int32_t Start();
  // Stops the timer and removes its ticks still queued, so that none is
  // delivered any more; other timers' ticks stay queued.
  void Stop();
  // A tick arrived: a non-repeating timer stops first; then the sink runs.
  void OnTick();

  bool Running() const { return running_; }

  // Milliseconds; set by the owner before Start.
  uint32_t interval = 0;

 private:
  const uint32_t repeat_;
  UINT_PTR systemTimer_ = 0;
  bool running_ = false;
  TIntervalTimerSink* const sink_;
  const HINSTANCE instance_;
};

// Destroys and frees the owner's timer, if it has one, and clears the
// pointer.
void DeleteIntervalTimer(TIntervalTimer*& timer);

// For the module's unloading: forgets every timer object and destroys the
// timer window. The class stays registered.
void ReleaseTimerWindow();

}  // namespace ql
