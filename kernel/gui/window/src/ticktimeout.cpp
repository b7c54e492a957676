#include "gui/ticktimeout.h"

#include "platform/ticks.h"

namespace ql {

void TickTimeout::Start(int32_t milliseconds) { StartAt(milliseconds, GetTickCount()); }

void TickTimeout::StartAt(int32_t milliseconds, DWORD now) {
  expired_ = false;
  start_ = now;
  // A negative duration counts as 0: not running.
  deadline_ = start_ + static_cast<DWORD>(milliseconds > 0 ? milliseconds : 0);
}

bool TickTimeout::Expired() {
  if (start_ == deadline_ || expired_) return expired_;
  return ExpiredAt(GetTickCount());
}

bool TickTimeout::ExpiredAt(DWORD now) {
  if (start_ == deadline_ || expired_) return expired_;
  // The time passed since the start, modulo 2^32, against the duration:
  // right whichever of the start, the deadline and now the counter's wrap
  // falls between, up to 49 days between two checks.
  const DWORD elapsed = now - start_;
  expired_ = elapsed >= deadline_ - start_;
  if (expired_) deadline_ = start_;
  return expired_;
}

}  // namespace ql
