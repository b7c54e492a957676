/*
 * Reads the screen back as text for comparison, and drives the session through its own
 * notification and property calls rather than by feeding bytes.
 */
#include "prime25harness.h"

#include <stdexcept>

#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::prime25::test {

std::string Prime25Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Terminal().Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

std::string Prime25Harness::ShownLine(int32_t row) const {
  std::u16string text;
  for (int32_t column = 0; column < Columns(); ++column) {
    const char16_t c = Char(row, column);
    text += c == 0 ? u' ' : c;
  }
  // Leading blanks stay, so a label's column can be checked; on a blank row npos + 1 wraps to 0
  // and everything is erased.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

void Prime25Harness::Tick() { Session().Notify(kEmNotifyPeriodic, 0, 0); }

Prime25Harness& Prime25Harness::Set(const char16_t* property, int32_t value) {
  // A refused write throws, so a misspelt property name can't pass unnoticed.
  if (Session().PropertySets().SetValue(property, kPropInteger, &value) != TE_OK)
    throw std::runtime_error("no property " + Utf16ToUtf8(property));
  return *this;
}

}  // namespace ql::prime25::test
