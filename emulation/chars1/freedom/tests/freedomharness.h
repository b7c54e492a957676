// A Freedom session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "freedom/freeex.h"
#include "freedom/freedommodule.h"
#include "testing/emulationharness.h"

namespace ql::freedom::test {

class FreedomHarness : public ql::testing::EmulationHarness {
 public:
  FreedomHarness() : EmulationHarness(Descriptor()) {}

  FreeEx& Terminal() const { return static_cast<FreeEx&>(Emulation()); }
  // The kernel's periodic notification of one session poll.
  FreedomHarness& Poll() {
    Terminal().PeriodicNotify(4, 0, 0);
    return *this;
  }
  // The row with NUL cells shown as blanks and trailing blanks removed.
  std::string Text(int32_t row) const;
  // The status row as it stands, blanks kept, in UTF-8.
  std::string StatusRow() const;
  std::string Screen() const;
};

}  // namespace ql::freedom::test
