// A one-shot timeout on the 32-bit millisecond tick counter, safe across
// the counter's wrap. Start and deadline equal means it is not running.
// Once it has expired it answers so without reading the clock again,
// until it is started, stopped or cleared.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql {

class TickTimeout {
 public:
  void Clear() {
    expired_ = false;
    start_ = 0;
    deadline_ = 0;
  }
  // A duration of 0 or below leaves it not running, like Stop.
  void Start(int32_t milliseconds);
  // As Start, from a tick count read already.
  void StartAt(int32_t milliseconds, DWORD now);
  void Stop() {
    expired_ = false;
    deadline_ = start_;
  }
  bool Expired();
  // As Expired, against a tick count read already.
  bool ExpiredAt(DWORD now);
  bool Running() const { return start_ != deadline_; }

 private:
  bool expired_ = false;
  DWORD start_ = 0;
  DWORD deadline_ = 0;
};

}  // namespace ql
