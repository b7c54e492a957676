#include "gui/ticktimeout.h"

#include "platform/ticks.h"

namespace ql {

void TickTimeout::Start(int32_t milliseconds) {
  expired_ = false;
  start_ = GetTickCount();
  deadline_ = start_ + static_cast<DWORD>(milliseconds);
}

bool TickTimeout::Expired() {
  if (start_ == deadline_ || expired_) return expired_;
  const DWORD now = GetTickCount();
  // A deadline below the start lies beyond the counter's wrap: the time has
  // come only once the counter has wrapped and reached it.
  expired_ = deadline_ < start_ ? (now < start_ && now >= deadline_) : now >= deadline_;
  if (expired_) deadline_ = start_;
  return expired_;
}

}  // namespace ql
