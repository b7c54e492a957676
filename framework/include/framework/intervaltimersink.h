// Receiver of the ticks of a TIntervalTimer.
#pragma once

namespace ql {

class TIntervalTimer;

class TIntervalTimerSink {
 public:
  // Runs on the thread that owns the module's timer window.
  virtual void OnTimer(TIntervalTimer* timer) = 0;

 protected:
  virtual ~TIntervalTimerSink() = default;
};

}  // namespace ql
