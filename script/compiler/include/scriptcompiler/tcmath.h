// The arithmetic trap of a compilation: while it is armed, an arithmetic
// fault (SIGFPE) writes "Integer error in signal" to standard error before
// the signal's default action ends the process, so that a fault in the
// compiler's own arithmetic is named rather than silent. Disarming restores
// the action that was there before.
#pragma once

#include <csignal>

namespace ql::script::compiler {

class ArithmeticTrap {
 public:
  ArithmeticTrap();
  ArithmeticTrap(const ArithmeticTrap&) = delete;
  ArithmeticTrap& operator=(const ArithmeticTrap&) = delete;
  ~ArithmeticTrap();

 private:
  struct sigaction previous_ = {};
};

}  // namespace ql::script::compiler
