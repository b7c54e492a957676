// A Prime25 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <string>

#include "prime25/prime25ex.h"
#include "prime25/prime25module.h"
#include "testing/emulationharness.h"

namespace ql::prime25::test {

using ql::testing::Attribute;

class Prime25Harness : public ql::testing::EmulationHarness {
 public:
  Prime25Harness() : EmulationHarness(Descriptor()) {}

  Prime25Ex& Terminal() const { return static_cast<Prime25Ex&>(Emulation()); }
  // The text rows, as Line() gives them, one a line.
  std::string Screen() const;
  // The label row and the status row, NULs shown as blanks, without
  // trailing blanks.
  std::string LabelLine() const { return ShownLine(Terminal().Rows()); }
  std::string StatusLine() const { return ShownLine(Terminal().Rows() + 1); }
  std::string ShownLine(int32_t row) const;
  // The kernel's periodic notification, which draws the status line.
  void Tick();
  // A setting written as the configuration dialogs write it, which applies
  // it.
  Prime25Harness& Set(const char16_t* property, int32_t value);
};

// The plain attribute the module writes: no flags, colours 0 and 15.
inline const CellAttr kPlain = Attribute(0, 0, 15);

}  // namespace ql::prime25::test
