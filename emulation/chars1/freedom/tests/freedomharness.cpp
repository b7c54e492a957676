/*
 * Reads the screen back as text and prepares it for the tests, by feeding the terminal the same
 * sequences a host would send.
 */
#include "freedomharness.h"

#include <cstdio>

#include "text/utf16.h"

namespace ql::freedom::test {

std::string FreedomHarness::Text(int32_t row) const {
  std::u16string line;
  for (int32_t column = 0; column < Columns(); ++column) {
    const char16_t c = Char(row, column);
    line += c == 0 ? u' ' : c;
  }
  // In a row of blanks find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(line);
}

std::string FreedomHarness::StatusRow() const {
  std::u16string line;
  // Keeps NULs and trailing blanks, unlike Text.
  for (int32_t column = 0; column < Columns(); ++column) line += Char(24, column);
  return Utf16ToUtf8(line);
}

std::string FreedomHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Text(row) + "\n";
  return screen;
}

FreedomHarness& FreedomHarness::LabelRows() {
  std::string text;
  for (int row = 0; row < Free::kHostRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "row%02d", row);
    text += ql::freedom::test::At(row, 0) + label;
  }
  Feed(text);
  return *this;
}

// Fills the page with protected "p", then writes unprotected blanks over each range of row, first
// and last column, the last one included. Protect mode comes on only at the end, because once it
// is on the cursor skips protected cells and the fields could not be opened.
FreedomHarness& FreedomHarness::Fields(std::initializer_list<std::array<int32_t, 3>> fields) {
  // Cells written up to the last one must not scroll the screen.
  const int32_t autoScroll = Terminal().AutoScroll;
  Terminal().AutoScroll = TFreedomProperties::kStop;
  Feed(ql::freedom::test::At(0, 0) + "\x1b)" + std::string(static_cast<size_t>(Free::kHostRows * Columns()), 'p') +
       "\x1b(");
  for (const std::array<int32_t, 3>& field : fields)
    Feed(ql::freedom::test::At(field[0], field[1]) + std::string(static_cast<size_t>(field[2] - field[1] + 1), ' '));
  Terminal().AutoScroll = autoScroll;
  Feed("\x1b&");
  return *this;
}

}  // namespace ql::freedom::test
