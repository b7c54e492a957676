// An ADDS Viewpoint session for tests: the module opened on the display
// kernel (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "termvpa/addsex.h"
#include "termvpa/addsmodule.h"
#include "testing/emulationharness.h"

namespace ql::termvpa::test {

using ql::testing::Attribute;

class AddsHarness : public ql::testing::EmulationHarness {
 public:
  AddsHarness() : EmulationHarness(Descriptor()) {}

  ADDSEx& Terminal() const { return static_cast<ADDSEx&>(Emulation()); }
  // The host screen's rows, as Line() gives them, one a line.
  std::string Screen() const;
  // The base's deferred steps run until no send or print is left (at most
  // a step per row and one more).
  void RunTransfers();
  // The kernel's periodic notification.
  void Tick();
  // The status line, the display's last row, without trailing blanks.
  std::string StatusLine() const { return Line(Rows() - 1); }
};

// The plain attribute the module writes: no flags, colours 0 and 15.
inline const CellAttr kPlain = Attribute(0, 0, 15);

}  // namespace ql::termvpa::test
