// An IBM 3164 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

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
  // Message 8403: the operator places the cursor (1-based row and column).
  int32_t PlaceCursor(int32_t row, int32_t column);
  // The display cells of a row from the column on, as UTF-8.
  std::string Cells(int32_t row, int32_t column, int32_t count) const;
  // A setting written as the configuration dialog writes it.
  int32_t SetInteger(const char16_t* name, int32_t value);
  int32_t SetFlag(const char16_t* name, bool value);
  // The characters of a page row of the page in hand as page memory holds
  // them (0 and a field's marker as a space), trailing blanks dropped.
  std::string PageRow(int32_t row) const;
};

// One case of a table, run on a harness of its own.
struct HarnessCase {
  const char* name;
  std::function<void(Term3164Harness&)> check;
};
inline std::ostream& operator<<(std::ostream& out, const HarnessCase& c) { return out << c.name; }
// A case's text as a test name: letters and digits, the rest '_'.
std::string CaseName(const char* text);

// ESC Y with the row and column characters of a page position.
std::string At(int32_t row, int32_t column);
// The two characters of a long value.
std::string Long(int32_t value);
// ESC SP r: the layout type and its window sizes (rows, columns of each
// partition), the last with its bias.
std::string Layout(int32_t type, std::initializer_list<int32_t> sizes);
// ESC q: rows, columns and page count of partitions 1, 2, 3 in turn.
std::string Pages(std::initializer_list<int32_t> groups);
// ESC 3 and ESC 4 with their bytes.
std::string Field(std::string_view bytes);
std::string CharacterAttribute(std::string_view bytes);

}  // namespace ql::term3164::test
