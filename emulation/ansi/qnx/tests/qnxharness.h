// A QNX console session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "qnx/qnxex.h"
#include "qnx/qnxmodule.h"
#include "testing/emulationharness.h"

namespace ql::qnx::test {

using ql::testing::Attribute;

class QnxHarness : public ql::testing::EmulationHarness {
 public:
  QnxHarness() : EmulationHarness(Descriptor()) {}

  QNXEx& Terminal() const { return static_cast<QNXEx&>(Emulation()); }
  // Every row of the screen, as Line() gives them, one a line.
  std::string Screen() const;
};

// The attribute the terminal starts with: white (7) on black.
inline const CellAttr kNormal = Attribute(0, 0, 7);

}  // namespace ql::qnx::test
