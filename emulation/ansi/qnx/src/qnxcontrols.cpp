// The control functions: each reads the character parameters the parser
// collected and acts through the terminal's primitives.
#include <algorithm>
#include <string_view>

#include "emulbase/emulsession.h"
#include "qnx/qnxex.h"
#include "qnx/qnxtables.h"

namespace ql::qnx {
namespace {

// A character parameter's code; 0 when the sequence has none there.
char16_t CharacterAt(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? static_cast<char16_t>(parameters.records[i].value) : char16_t{0};
}

// The colour characters "0" to "7" to the display's palette index, "7"
// being bright white; any other character leaves the colour as it is.
int32_t PaletteIndex(char16_t c) {
  if (c < u'0' || c > u'7') return -1;
  return c == u'7' ? 15 : c - u'0';
}

uint8_t ColourOf(char16_t c, uint8_t current) {
  const int32_t index = PaletteIndex(c);
  return index < 0 ? current : static_cast<uint8_t>(index);
}

// The key a programming sequence's selector names; 0 for none.
int16_t ProgrammedKey(char16_t selector) {
  constexpr std::u16string_view kPlain = u"1234567890-=";
  constexpr std::u16string_view kShifted = u"!@#$%^&*()_+";
  if (const size_t at = kPlain.find(selector); at != std::u16string_view::npos)
    return static_cast<int16_t>(kKeyF1 + at);
  if (const size_t at = kShifted.find(selector); at != std::u16string_view::npos)
    return static_cast<int16_t>(kKeyShiftF1 + at);
  if (selector >= u'c' && selector <= u'n') return static_cast<int16_t>(kKeyCtrlF1 + (selector - u'c'));
  return 0;
}

}  // namespace

// ---- controls -------------------------------------------------------------------

void QNXEx::OnBell() { Session().Beep(); }

void QNXEx::OnFormFeed() {
  Screen().SetLineAttribute(0, Rows() - 1, 0);
  Screen().ClearRows(0, Rows() - 1, EraseAttribute());
  MoveTo(0, 0);
}

// ---- cursor ---------------------------------------------------------------------

// Characters below the space give row or column 0.
void QNXEx::OnCursorPosition(const ControlParameters& parameters) {
  const int32_t row = std::max(CharacterAt(parameters, 0) - 32, 0);
  const int32_t column = std::max(CharacterAt(parameters, 1) - 32, 0);
  MoveTo(row, column);
}

// ---- editing --------------------------------------------------------------------

void QNXEx::OnInsertCharacter() {
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardEnd, 1, Attribute());
}

void QNXEx::OnDeleteCharacter() {
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardStart, 1, Attribute());
}

void QNXEx::OnInsertLine() {
  Screen().ScrollDown(Row(), Rows() - 1, 1, EraseAttribute());
  MoveTo(Row(), 0);
}

void QNXEx::OnDeleteLine() {
  Screen().ScrollUp(Row(), Rows() - 1, 1, EraseAttribute());
  MoveTo(Row(), 0);
}

void QNXEx::OnRepeatCharacter(const ControlParameters& parameters) {
  RepeatCharacter(CharacterAt(parameters, 1), CharacterAt(parameters, 0) - 32);
}

void QNXEx::OnEraseToEndOfScreen() {
  if (Column() == 0) Screen().SetLineAttribute(Row(), Row(), 0);
  Screen().FillRect({Row(), Column()}, {Row(), Columns() - 1}, EraseAttribute());
  if (Row() + 1 > Rows() - 1) return;
  Screen().SetLineAttribute(Row() + 1, Rows() - 1, 0);
  Screen().FillRect({Row() + 1, 0}, {Rows() - 1, Columns() - 1}, EraseAttribute());
}

void QNXEx::OnEraseToEndOfLine() { Screen().FillRect({Row(), Column()}, {Row(), Columns() - 1}, EraseAttribute()); }

// ---- modes, line attributes -------------------------------------------------------

void QNXEx::OnWrapMode(const ControlParameters& parameters) {
  SetWrapMode(parameters.Final() == u'h' ? kWrap : kNoWrap);
}

void QNXEx::SetRowAttribute(uint8_t attribute) {
  Screen().SetLineAttribute(Row(), Row(), attribute);
  Screen().MoveCursor(Row(), Column());
}

// ---- attributes and colours -------------------------------------------------------

void QNXEx::SetFlag(uint32_t flag, bool on) {
  CellAttr attribute = Attribute();
  attribute.flags = on ? attribute.flags | flag : attribute.flags & ~flag;
  SetAttribute(attribute);
}

void QNXEx::OnColours(const ControlParameters& parameters) {
  CellAttr attribute = Attribute();
  attribute.colour2 = ColourOf(CharacterAt(parameters, 0), attribute.colour2);
  attribute.colour1 = ColourOf(CharacterAt(parameters, 1), attribute.colour1);
  SetAttribute(attribute);
}

void QNXEx::OnEraseColours(const ControlParameters& parameters) {
  SetEraseColours(ColourOf(CharacterAt(parameters, 0), EraseAttribute().colour2),
                  ColourOf(CharacterAt(parameters, 1), EraseAttribute().colour1));
}

// ---- keys ---------------------------------------------------------------------------

void QNXEx::OnClearKeyStrings() { Session().ClearKeyStrings(); }

// ESC | k d text ^Y: the first 39 characters of the text become the key's
// string; d is not used.
void QNXEx::OnProgramKey(const ControlParameters& parameters) {
  if (!KeyProgrammingEnabled() || parameters.records.size() < 3) return;
  const int16_t key = ProgrammedKey(CharacterAt(parameters, 0));
  if (key == 0) return;
  const char16_t* text = parameters.records[2].text;
  const std::u16string_view kept = text ? std::u16string_view(text) : std::u16string_view();
  const auto length = static_cast<int32_t>(std::min(kept.size(), kProgrammedKeyLength));
  Session().SetKeyString(key, kept.data(), length);
}

}  // namespace ql::qnx
