// A P12 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <string>

#include "termp12/termp12ex.h"
#include "termp12/termp12module.h"
#include "testing/emulationharness.h"

namespace ql::termp12::test {

using ql::testing::Attribute;

class TermP12Harness : public ql::testing::EmulationHarness {
 public:
  TermP12Harness() : EmulationHarness(Descriptor()) {}

  TermP12Ex& Terminal() const { return static_cast<TermP12Ex&>(Emulation()); }
  // The status row, NULs shown as blanks, without trailing blanks.
  std::string StatusLine() const { return ShownLine(TermP12::kStatusRow); }
  std::string ShownLine(int32_t row) const;
  // The kernel's periodic notification.
  void Tick();
  // A setting written as the configuration dialogs write it, which applies
  // it.
  TermP12Harness& Set(const char16_t* property, int32_t value);
  // The mode's entry sequence as a host sends it: ESC [ < 12 l for ANSI,
  // ESC ? for MF40 (MCDP is where a session starts).
  TermP12Harness& Mode(int32_t mode);
};

// The plain attribute the module writes: no flags, colours 0 and 15.
inline const CellAttr kPlain = Attribute(0, 0, 15);

}  // namespace ql::termp12::test
