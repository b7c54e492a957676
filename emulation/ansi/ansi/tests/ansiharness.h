// An ANSI session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "ansi/ansiex.h"
#include "ansi/ansimodule.h"
#include "testing/emulationharness.h"

namespace ql::ansi::test {

using ql::testing::Attribute;

class AnsiHarness : public ql::testing::EmulationHarness {
 public:
  AnsiHarness() : EmulationHarness(Descriptor()) {}

  AnsiEx& Terminal() const { return static_cast<AnsiEx&>(Emulation()); }
  // Every row of the screen, as Line() gives them, one a line.
  std::string Screen() const;
};

// The attributes the terminal starts with on a kernel without a window:
// white (7) on black.
inline const CellAttr kNormal = Attribute(0, 0, 7);

}  // namespace ql::ansi::test
