// A Wyse session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

#include "testing/emulationharness.h"
#include "wyse/wyseex.h"
#include "wyse/wysemodule.h"

namespace ql::wyse::test {

class WyseHarness : public ql::testing::EmulationHarness {
 public:
  WyseHarness() : EmulationHarness(Descriptor()) {}

  WyseEx& Terminal() const { return static_cast<WyseEx&>(Emulation()); }
  // A screen row's text as the kernel shows it (the data-row offset
  // applied).
  std::string DataLine(int32_t row) const { return Line(row + Terminal().DataRowOffset()); }
  char16_t DataChar(int32_t row, int32_t column) const { return Char(row + Terminal().DataRowOffset(), column); }
  CellAttr DataAttr(int32_t row, int32_t column) const { return Attr(row + Terminal().DataRowOffset(), column); }
  // An integer property written as the configuration dialog writes it.
  void SetIntProperty(const char16_t* name, int32_t value) {
    ASSERT_EQ(Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
  }
  // The cursor as a page line and a column.
  std::pair<int32_t, int32_t> PageCursor() const { return {Terminal().CursorLine(), Terminal().CursorCol()}; }
};

// ESC = with the row and column characters of a screen cell.
inline std::string At(int32_t row, int32_t column) {
  return std::string("\x1b=") + static_cast<char>(0x20 + row) + static_cast<char>(0x20 + column);
}
// The characters of a page line of the current page, trailing blanks
// dropped, as page memory holds them.
inline std::string PageLine(const WyseEx& terminal, int32_t line) {
  std::string text;
  const int32_t start = terminal.PageStartOf(terminal.CurrentPage()) + line * terminal.ScreenCols();
  for (int32_t column = 0; column < terminal.ScreenCols(); ++column) {
    const char16_t c = terminal.Memory().Char(start + column);
    text += Utf16ToUtf8(std::u16string(1, c == 0 ? u' ' : c));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace ql::wyse::test
