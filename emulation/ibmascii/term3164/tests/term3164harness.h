// An IBM 3164 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <string>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term3164/term3164ex.h"
#include "term3164/term3164module.h"
#include "testing/emulationharness.h"

namespace ql::term3164::test {

using ql::testing::Attribute;

class Term3164Harness : public ql::testing::EmulationHarness {
 public:
  Term3164Harness() : EmulationHarness(Descriptor()) {}

  Term3164Ex& Terminal() const { return static_cast<Term3164Ex&>(Emulation()); }
  // The status row's text without trailing blanks.
  std::string StatusLine() const { return Line(Terminal().StatusRowNumber()); }
  // Rows 0 to the screen's last, as Line() gives them, one a line.
  std::string Screen() const;
  // A setting written as the configuration dialog writes it.
  int32_t SetInteger(const char16_t* name, int32_t value);
  int32_t SetFlag(const char16_t* name, bool value);
  // The characters of a page row of the page in hand as page memory holds
  // them (0 as a space), trailing blanks dropped.
  std::string PageRow(int32_t row) const;
};

// ESC Y with the row and column characters of a page position.
std::string At(int32_t row, int32_t column);

}  // namespace ql::term3164::test
