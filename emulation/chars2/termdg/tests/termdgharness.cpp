/*
 * Renders the display and the terminal's wider image as UTF-8 text that tests compare or print on
 * failure, and changes settings through the session's property sets.
 */
#include "termdgharness.h"

#include <stdexcept>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::termdg::test {

std::string DgHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < DGEm::kRows; ++row) screen += Line(row) + "\n";
  return screen;
}

DgHarness& DgHarness::Set(const char16_t* property, int32_t value) {
  // Any result but TE_OK throws, so a mistyped name stops the test instead of leaving the old
  // setting in force.
  if (Session().PropertySets().SetValue(property, kPropInteger, &value) != TE_OK)
    throw std::runtime_error("no property " + Utf16ToUtf8(property));
  return *this;
}

std::string DgHarness::ImageLine(int32_t row) const {
  std::u16string text;
  for (int32_t column = 0; column < DGEm::kImageColumns; ++column) text += Terminal().ImageChar(row, column);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole text goes.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

std::string DgHarness::WindowMismatch() const {
  const DGEm& terminal = Terminal();
  for (int32_t row = 0; row < DGEm::kRows; ++row)
    for (int32_t column = 0; column < terminal.Columns(); ++column) {
      // With the window's left at 10, display column 5 is checked against image column 15.
      const int32_t imageColumn = terminal.WindowLeft() + column;
      CellAttr expected = terminal.ImageAttr(row, imageColumn);
      // The image keeps the blink flag while blinking is suppressed.
      if (terminal.BlinkSuppressed()) expected.flags &= ~kCellBlink;
      // Colours are not compared; a difference in flags alone reports the same character twice.
      if (Char(row, column) != terminal.ImageChar(row, imageColumn) || Attr(row, column).flags != expected.flags)
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows '" +
               Utf16ToUtf8(std::u16string(1, Char(row, column))) + "', the image holds '" +
               Utf16ToUtf8(std::u16string(1, terminal.ImageChar(row, imageColumn))) + "'";
    }
  return {};
}

}  // namespace ql::termdg::test
