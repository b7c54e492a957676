/*
 * Reads a display row back as UTF-8 text without trailing blanks, and passes integer settings to
 * and from the session's property sets, throwing when a property is refused so that the test stops
 * there.
 */
#include "prime250harness.h"

#include <stdexcept>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::prime250::test {

std::string Prime250Harness::ShownLine(int32_t row) const {
  std::u16string text;
  for (int32_t column = 0; column < Columns(); ++column) {
    const char16_t c = Char(row, column);
    text += c == 0 ? u' ' : c;
  }
  // A row of blanks finds npos, and npos + 1 is 0, so the erase empties the text.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

Prime250Harness& Prime250Harness::Set(const char16_t* property, int32_t value) {
  if (Session().PropertySets().SetValue(property, kPropInteger, &value) != TE_OK)
    throw std::runtime_error("no property " + Utf16ToUtf8(property));
  return *this;
}

int32_t Prime250Harness::Get(const char16_t* property) const {
  int32_t value = 0;
  if (Session().PropertySets().GetValue(property, kPropInteger, &value, nullptr) != TE_OK)
    throw std::runtime_error("no property " + Utf16ToUtf8(property));
  return value;
}

}  // namespace ql::prime250::test
