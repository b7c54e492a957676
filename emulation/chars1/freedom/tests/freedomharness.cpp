#include "freedomharness.h"

#include "text/utf16.h"

namespace ql::freedom::test {

std::string FreedomHarness::Text(int32_t row) const {
  std::u16string line;
  for (int32_t column = 0; column < Columns(); ++column) {
    const char16_t c = Char(row, column);
    line += c == 0 ? u' ' : c;
  }
  line.erase(line.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(line);
}

std::string FreedomHarness::StatusRow() const {
  std::u16string line;
  for (int32_t column = 0; column < Columns(); ++column) line += Char(24, column);
  return Utf16ToUtf8(line);
}

std::string FreedomHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Text(row) + "\n";
  return screen;
}

}  // namespace ql::freedom::test
