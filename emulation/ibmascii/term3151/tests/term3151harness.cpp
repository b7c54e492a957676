/*
 * Reaches the session by emulator messages and typed property writes, and builds the cell text,
 * test names and cursor sequences the tests use.
 */
#include "term3151harness.h"

#include <cctype>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "text/utf16.h"

namespace ql::term3151::test {

int32_t Term3151Harness::PlaceCursor(int32_t row, int32_t column) {
  EmSetCursorRequest request{&row, &column};
  // The request points at this method's own parameters, so it is valid only during this call.
  return Message(kEmMsgSetCursor, 0, &request);
}

std::string Term3151Harness::Cells(int32_t row, int32_t column, int32_t count) const {
  std::u16string text;
  for (int32_t i = 0; i < count; ++i) text += Char(row, column + i);
  return Utf16ToUtf8(text);
}

int32_t Term3151Harness::SetInteger(const char16_t* name, int32_t value) {
  // The kind constant must match the type behind the untyped pointer.
  return Session().PropertySets().SetValue(name, kPropInteger, &value);
}

int32_t Term3151Harness::SetFlag(const char16_t* name, bool value) {
  return Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

int32_t Term3151Harness::SetText(const char16_t* name, const std::u16string& value) {
  return Session().PropertySets().SetValue(name, kPropWideText, value.c_str());
}

std::string CaseName(const char* text) {
  std::string name;
  // The cast keeps bytes above 0x7F from reaching isalnum as negative values, which is undefined.
  // Different texts can give one name: "a b" and "a-b" both become "a_b".
  for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

std::string At(int32_t row, int32_t column) {
  // Counts from 0, unlike PlaceCursor: At(3, 4) ends in "#$" (0x23, 0x24).
  return std::string("\x1bY") + static_cast<char>(0x20 + row) + static_cast<char>(0x20 + column);
}

}  // namespace ql::term3151::test
