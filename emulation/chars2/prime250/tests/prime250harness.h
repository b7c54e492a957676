// A PT250 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <string>

#include "prime250/prime250ex.h"
#include "prime250/prime250module.h"
#include "testing/emulationharness.h"

namespace ql::prime250::test {

using ql::testing::Attribute;

class Prime250Harness : public ql::testing::EmulationHarness {
 public:
  Prime250Harness() : EmulationHarness(Descriptor()) {}

  Prime250Ex& Terminal() const { return static_cast<Prime250Ex&>(Emulation()); }
  // The status row as the display shows it, NULs as blanks, without
  // trailing blanks.
  std::string StatusLine() const { return ShownLine(Terminal().Rows()); }
  std::string ShownLine(int32_t row) const;
  // A setting written as the configuration dialogs write it, which applies
  // it.
  Prime250Harness& Set(const char16_t* property, int32_t value);
  int32_t Get(const char16_t* property) const;
};

// The plain attribute the module writes: no flags, colours 0 and 15.
inline const CellAttr kPlain = Attribute(0, 0, 15);
inline const CellAttr kStatus = Attribute(kCellDim | kCellReverse, 0, 15);
inline const CellAttr kAlert = Attribute(kCellBlink | kCellReverse, 0, 15);

}  // namespace ql::prime250::test
