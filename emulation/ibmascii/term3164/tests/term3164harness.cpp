#include "term3164harness.h"

#include "emulbase/emulsession.h"
#include "text/utf16.h"

namespace ql::term3164::test {

std::string Term3164Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Terminal().ScreenRows(); ++row) screen += Line(row) + "\n";
  return screen;
}

int32_t Term3164Harness::SetInteger(const char16_t* name, int32_t value) {
  return Session().PropertySets().SetValue(name, kPropInteger, &value);
}

int32_t Term3164Harness::SetFlag(const char16_t* name, bool value) {
  return Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

std::string Term3164Harness::PageRow(int32_t row) const {
  const Term3164Ex& terminal = Terminal();
  std::u16string text;
  for (int32_t column = 0; column < terminal.PageColumns(); ++column) {
    const char16_t c = terminal.Memory().Char(terminal.CellOf(row, column));
    text += c == 0 ? u' ' : c;
  }
  const std::string line = Utf16ToUtf8(text);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string At(int32_t row, int32_t column) {
  return std::string("\x1bY") + static_cast<char>(0x20 + row) + static_cast<char>(0x20 + column);
}

}  // namespace ql::term3164::test
