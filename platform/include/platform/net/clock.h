// The millisecond clock that network objects time out by, injectable so that
// tests can move time by hand instead of waiting.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql::net {

class QL_PLATFORM_API Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic scale; only differences are meaningful.
  virtual uint64_t NowMs() const = 0;
};

// The process's monotonic clock (GetTickCount64, with its test offset).
QL_PLATFORM_API const Clock& SystemClock();

// A clock that moves only when told to.
class QL_PLATFORM_API ManualClock final : public Clock {
 public:
  uint64_t NowMs() const override { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }

 private:
  uint64_t now_ = 0;
};

}  // namespace ql::net
