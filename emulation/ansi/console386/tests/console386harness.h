// A Console386 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "console386/console386ex.h"
#include "console386/console386module.h"
#include "testing/emulationharness.h"

namespace ql::console386::test {

using ql::testing::Attribute;

class Console386Harness : public ql::testing::EmulationHarness {
 public:
  Console386Harness() : EmulationHarness(Descriptor()) {}

  Console386Ex& Terminal() const { return static_cast<Console386Ex&>(Emulation()); }
  // Every row of the terminal's screen, as Line() gives them, one a line.
  std::string Screen() const;
};

// White (palette 15) on black: the PC attribute 0x07.
inline const CellAttr kNormal = Attribute(0, 0, 15);

}  // namespace ql::console386::test
