// Switches the wakes of the whole process off while it lives
// (ql::net::SwitchWakes), and on again however the test ends: connections
// arm no watch and no wake is posted, so that sessions are polled by their
// timer alone, as before host data woke the poll.
#pragma once

#include "platform/net/waketarget.h"

namespace ql::testing {

class WakesSwitchedOff {
 public:
  WakesSwitchedOff() { ql::net::SwitchWakes(false); }
  ~WakesSwitchedOff() { ql::net::SwitchWakes(true); }
  WakesSwitchedOff(const WakesSwitchedOff&) = delete;
  WakesSwitchedOff& operator=(const WakesSwitchedOff&) = delete;
};

}  // namespace ql::testing
