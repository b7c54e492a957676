// An IBM 3151 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "framework/propertydef.h"
#include "term3151/term3151ex.h"
#include "term3151/term3151module.h"
#include "testing/emulationharness.h"

namespace ql::term3151::test {

class Term3151Harness : public ql::testing::EmulationHarness {
 public:
  Term3151Harness() : EmulationHarness(Descriptor()) {}
  explicit Term3151Harness(const EmModuleDescriptor& descriptor) : EmulationHarness(descriptor) {}

  Term3151Ex& Terminal() const { return static_cast<Term3151Ex&>(Emulation()); }
  // The status row's text without trailing blanks.
  std::string StatusLine() const { return Line(Terminal().StatusRowNumber()); }
  // Message 8403: the cursor to a 1-based row and column.
  int32_t PlaceCursor(int32_t row, int32_t column);
  // The display cells of a row from the column on, as UTF-8.
  std::string Cells(int32_t row, int32_t column, int32_t count) const;
  // A setting written as the configuration dialog writes it.
  int32_t SetInteger(const char16_t* name, int32_t value);
  int32_t SetFlag(const char16_t* name, bool value);
  int32_t SetText(const char16_t* name, const std::u16string& value);
};

// One case of a table, run on a harness of its own.
struct HarnessCase {
  const char* name;
  std::function<void(Term3151Harness&)> check;
};
inline std::ostream& operator<<(std::ostream& out, const HarnessCase& c) { return out << c.name; }
// A case's text as a test name: letters and digits, the rest '_'.
std::string CaseName(const char* text);

// What an empty cell shows in transparent mode: the glyph of code 7.
inline constexpr char16_t kEmptyTransparentCell = 0xE28A;

// ESC Y with the row and column characters of a position.
std::string At(int32_t row, int32_t column);

}  // namespace ql::term3151::test
