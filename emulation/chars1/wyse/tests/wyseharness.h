// A Wyse session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "testing/emulationharness.h"
#include "wyse/wyseex.h"
#include "wyse/wysemodule.h"

namespace ql::wyse::test {

class WyseHarness : public ql::testing::EmulationHarness {
 public:
  WyseHarness() : EmulationHarness(Descriptor()) {}

  WyseEx& Terminal() const { return static_cast<WyseEx&>(Emulation()); }
  // A screen row's text as the kernel shows it (the data-row offset
  // applied).
  std::string DataLine(int32_t row) const { return Line(row + Terminal().DataRowOffset()); }
  char16_t DataChar(int32_t row, int32_t column) const { return Char(row + Terminal().DataRowOffset(), column); }
};

}  // namespace ql::wyse::test
