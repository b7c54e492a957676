/*
 * Builds the byte sequences the tests send and reads back what the terminal made of them. The free
 * functions return plain strings, so a test can join several into one Feed and the terminal takes
 * them in order. Results are read in two ways: PageRow looks at page memory, while Cells and
 * Screen look at the display, and the two can differ. Settings and the operator's cursor go
 * through the session, not through the data stream.
 */
#include "term3164harness.h"

#include <cctype>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "text/utf16.h"

namespace ql::term3164::test {

std::string Term3164Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Terminal().ScreenRows(); ++row) screen += Line(row) + "\n";
  return screen;
}

int32_t Term3164Harness::PlaceCursor(int32_t row, int32_t column) {
  // The request points at this call's own parameters, so it is good only until the return.
  EmSetCursorRequest request{&row, &column};
  return Message(kEmMsgSetCursor, 0, &request);
}

std::string Term3164Harness::Cells(int32_t row, int32_t column, int32_t count) const {
  std::u16string text;
  for (int32_t i = 0; i < count; ++i) text += Char(row, column + i);
  return Utf16ToUtf8(text);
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
    const int32_t cell = terminal.CellOf(row, column);
    const char16_t c = terminal.Memory().Char(cell);
    text += c == 0 || (terminal.Memory().Code(cell) & kCodeFieldMarker) != 0 ? u' ' : c;
  }
  const std::string line = Utf16ToUtf8(text);
  // On a blank row the search gives npos, and npos + 1 is 0, so the result is an empty string.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string CaseName(const char* text) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative values, which plain char can
  // hold.
  for (const char* c = text; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

std::string At(int32_t row, int32_t column) {
  return std::string("\x1bY") + static_cast<char>(0x20 + row) + static_cast<char>(0x20 + column);
}

std::string Long(int32_t value) {
  // Base 32 with 0x20 added to each digit: 80 is 2 * 32 + 16, which gives '"' and '0'.
  return std::string{static_cast<char>(0x20 + value / 32), static_cast<char>(0x20 + value % 32)};
}

std::string Layout(int32_t type, std::initializer_list<int32_t> sizes) {
  std::string sequence = std::string("\x1b r") + static_cast<char>(0x20 + type);
  const char* groups[] = {"!", "\"", "#"};
  size_t i = 0;
  for (int32_t size : sizes) {
    if (i % 2 == 0) sequence += groups[i / 2];
    // The 32 added to the last size raises its first character by one and so marks the end: 80 is
    // sent as 112, "#0" instead of "\"0".
    sequence += Long(i + 1 == sizes.size() ? size + 32 : size);
    ++i;
  }
  return sequence;
}

std::string Pages(std::initializer_list<int32_t> groups) {
  std::string sequence = "\x1bq";
  const char* starts[] = {"!", "\"", "#"};
  const size_t count = groups.size() / 3;
  const int32_t* values = groups.begin();
  for (size_t g = 0; g < count; ++g) {
    sequence += starts[g];
    sequence += Long(values[3 * g]) + Long(values[3 * g + 1]);
    // The page count closes each group, and 64 instead of 32 marks the last one: a final count of
    // 2 is 'B'. Values beyond a multiple of three are ignored.
    sequence += static_cast<char>(values[3 * g + 2] + (g + 1 == count ? 64 : 32));
  }
  return sequence;
}

// The literal is split because the 3 is a hex digit and would be read as part of the escape.
std::string Field(std::string_view bytes) { return "\x1b" "3" + std::string(bytes); }

std::string CharacterAttribute(std::string_view bytes) { return "\x1b" "4" + std::string(bytes); }

}  // namespace ql::term3164::test
