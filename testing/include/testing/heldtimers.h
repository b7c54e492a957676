// Holds every window timer of the process while it lives
// (ql::HoldWindowTimers), and releases them however the test ends: work
// then arrives only by posted messages and watched descriptors, so that a
// test shows the kernel's poll running on wakes alone.
#pragma once

#include "platform/messages.h"

namespace ql::testing {

class HeldTimers {
 public:
  HeldTimers() { HoldWindowTimers(true); }
  ~HeldTimers() { HoldWindowTimers(false); }
  HeldTimers(const HeldTimers&) = delete;
  HeldTimers& operator=(const HeldTimers&) = delete;
};

}  // namespace ql::testing
