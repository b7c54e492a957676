// The control functions: each reads the parameters the parser collected and
// acts through the terminal's primitives. Parameters are 16-bit: a number
// above 32767 counts as negative, and a negative count does nothing.
#include <algorithm>
#include <iterator>

#include "console386/console386ex.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::console386 {
namespace {

int32_t Signed(const ControlParameters& parameters, int32_t i) { return static_cast<int16_t>(parameters.Number(i)); }

// A count where 0 (and an omitted one) counts as 1.
int32_t CountOf(const ControlParameters& parameters, int32_t i) {
  const int32_t count = Signed(parameters, i);
  return count == 0 ? 1 : count;
}

// An absolute row or column counted from 1; 0, an omitted one and a
// negative one are the first.
int32_t PositionOf(const ControlParameters& parameters, int32_t i) { return std::max(Signed(parameters, i), 1) - 1; }

// The character that followed ESC, or ESC Q and its digits.
char16_t LastCharacter(const ControlParameters& parameters) {
  return parameters.records.empty() ? char16_t{0} : static_cast<char16_t>(parameters.records.back().value);
}

// ANSI colour order turned into the PC's colour bits.
constexpr CodePair kSgrPairs[] = {
    {0, 0x07},  {1, 0x08},  {5, 0x80},  {30, 0x00}, {31, 0x04}, {32, 0x02}, {33, 0x06}, {34, 0x01}, {35, 0x05},
    {36, 0x03}, {37, 0x07}, {40, 0x00}, {41, 0x40}, {42, 0x20}, {43, 0x60}, {44, 0x10}, {45, 0x50}, {46, 0x30},
    {47, 0x70},
};
constexpr CodePairTable kSgrTable{static_cast<int16_t>(std::size(kSgrPairs)), kSgrPairs};
// ANSI colour numbers as PC background bits.
constexpr uint8_t kBackgrounds[] = {0x00, 0x40, 0x20, 0x60, 0x10, 0x50, 0x30, 0x70};
// The PC colour numbers the other five selections take.
constexpr int32_t kColours = 16;

bool IsColour(int32_t value) { return value >= 0 && value < kColours; }

}  // namespace

// ---- controls, or their glyphs ------------------------------------------------------

void Console386Ex::OnBell() {
  if (GlyphMode()) return PutChar(kBel);
  Session().Beep();
}

void Console386Ex::OnLineFeed() {
  if (GlyphMode()) return PutChar(kLf);
  CursorDown();
}

void Console386Ex::OnVerticalTab() {
  if (GlyphMode()) return PutChar(kVt);
  CursorDown();
}

void Console386Ex::OnFormFeed() {
  if (GlyphMode()) return PutChar(kFf);
  ClearAndHome();
}

void Console386Ex::OnCarriageReturn() {
  if (GlyphMode()) return PutChar(kCr);
  MoveCursorTo(Row(), 0);
}

void Console386Ex::OnTab() {
  if (GlyphMode()) return PutChar(kHt);
  TabForward();
}

void Console386Ex::OnGroupSeparator() {
  if (GlyphMode()) return PutChar(kGs);
  TabBackward();
}

void Console386Ex::OnEscapedCharacter(const ControlParameters& parameters) { PutChar(LastCharacter(parameters)); }

void Console386Ex::OnProgramFunctionKey(const ControlParameters& parameters) {
  ProgramFunctionKey(Signed(parameters, 0), LastCharacter(parameters));
}

// ---- cursor ---------------------------------------------------------------------

int32_t Console386Ex::RowUp(int32_t rows) const {
  if (rows <= Row()) return Row() - rows;
  const int32_t wrapped = Row() - rows + Rows();
  return wrapped >= 0 ? wrapped : 0;
}

void Console386Ex::OnColumnAbsolute(const ControlParameters& parameters) {
  MoveCursorTo(Row(), PositionOf(parameters, 0) % Columns());
}

void Console386Ex::OnCursorUp(const ControlParameters& parameters) {
  const int32_t rows = CountOf(parameters, 0);
  if (rows > 0) MoveCursorTo(RowUp(rows), Column());
}

void Console386Ex::OnCursorForward(const ControlParameters& parameters) {
  const int32_t columns = CountOf(parameters, 0);
  if (columns > 0) MoveCursorTo(Row(), (Column() + columns) % Columns());
}

void Console386Ex::OnCursorDown(const ControlParameters& parameters) {
  const int32_t rows = CountOf(parameters, 0);
  if (rows > 0) MoveCursorTo(std::min(Row() + rows, Rows() - 1), Column());
}

void Console386Ex::OnCursorBackward(const ControlParameters& parameters) {
  const int32_t columns = CountOf(parameters, 0);
  if (columns > 0) MoveCursorTo(Row(), ((Column() - columns) % Columns() + Columns()) % Columns());
}

void Console386Ex::OnRowAbsolute(const ControlParameters& parameters) {
  MoveCursorTo(std::min(PositionOf(parameters, 0), Rows() - 1), Column());
}

void Console386Ex::OnCursorNextLine(const ControlParameters& parameters) {
  const int32_t rows = CountOf(parameters, 0);
  if (rows > 0) MoveCursorTo(std::min(Row() + rows, Rows() - 1), 0);
}

void Console386Ex::OnCursorPrecedingLine(const ControlParameters& parameters) {
  const int32_t rows = CountOf(parameters, 0);
  if (rows > 0) MoveCursorTo(RowUp(rows), 0);
}

void Console386Ex::PositionCursor(const ControlParameters& parameters, bool mayErase) {
  const int32_t row = PositionOf(parameters, 0);
  const int32_t column = PositionOf(parameters, 1);
  MoveCursorTo(std::min(row, Rows() - 1), column % Columns());
  if (mayErase && ClearScreenOnCursorHome && row == 0 && column == 0) EraseInDisplay(0);
}

void Console386Ex::OnCursorPosition(const ControlParameters& parameters) { PositionCursor(parameters, true); }

void Console386Ex::OnRowColumnPosition(const ControlParameters& parameters) { PositionCursor(parameters, false); }

// ---- tabs -----------------------------------------------------------------------

void Console386Ex::OnTabSet() { Session().Tabs().Set(Column()); }

void Console386Ex::OnTabClear(const ControlParameters& parameters) {
  if (parameters.Number(0) == 0) Session().Tabs().Clear(Column());
  if (parameters.Number(0) == 3) Session().Tabs().ClearAll();
}

// ---- editing --------------------------------------------------------------------

void Console386Ex::EraseInDisplay(int32_t extent) {
  const int32_t row = Row();
  const int32_t column = std::min(Column(), Columns() - 1);
  switch (extent) {
    case 0:
      Fill({row, column}, {row, Columns() - 1}, kNormalAttribute);
      if (row < Rows() - 1) ClearRows(row + 1, Rows() - 1, kNormalAttribute);
      break;
    case 1:
      if (row > 0) ClearRows(0, row - 1, kNormalAttribute);
      Fill({row, 0}, {row, column}, kNormalAttribute);
      break;
    case 2:
      ClearRows(0, Rows() - 1, kNormalAttribute);
      break;
    default:
      break;
  }
}

void Console386Ex::OnEraseInDisplay(const ControlParameters& parameters) { EraseInDisplay(parameters.Number(0)); }

void Console386Ex::OnEraseInLine(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
    case 0:
      Fill({Row(), Column()}, {Row(), Columns() - 1}, kNormalAttribute);
      break;
    case 1:
      Fill({Row(), 0}, {Row(), Column()}, kNormalAttribute);
      break;
    case 2:
      ClearRows(Row(), Row(), kNormalAttribute);
      break;
    default:
      break;
  }
}

// 0 and 1 both erase the cursor cell; within a row the erase stops at the
// last column.
void Console386Ex::OnEraseCharacters(const ControlParameters& parameters) {
  const int32_t count = Signed(parameters, 0);
  if (count < 0) return;
  const int32_t cells = count == 0 ? 0 : count - 1;
  const int32_t lastRow = std::min(Row() + cells / Columns(), Rows() - 1);
  const int32_t lastColumn = std::min(Column() + cells % Columns(), Columns() - 1);
  Fill({Row(), Column()}, {lastRow, lastColumn}, kNormalAttribute);
}

void Console386Ex::OnInsertCharacters(const ControlParameters& parameters) {
  const int32_t cells = CountOf(parameters, 0);
  if (cells <= 0) return;
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardEnd,
                       std::min(cells, Columns() - Column()), InsertedBlankAttribute());
}

// At most one cell fewer than are left: on the last column nothing is
// deleted.
void Console386Ex::OnDeleteCharacters(const ControlParameters& parameters) {
  const int32_t cells = std::min(CountOf(parameters, 0), Columns() - Column() - 1);
  if (cells <= 0) return;
  Screen().ShiftRegion({Row(), Column()}, {Row(), Columns() - 1}, ShiftDirection::kTowardStart, cells,
                       CellAttributeOf(kNormalAttribute));
}

void Console386Ex::OnInsertLines(const ControlParameters& parameters) {
  const int32_t lines = CountOf(parameters, 0);
  if (lines > 0) Screen().InsertLines(Row(), Rows() - 1, lines, InsertedBlankAttribute());
}

// The deleted rows are blanked before they scroll away, so that none of
// their text passes into the history.
void Console386Ex::OnDeleteLines(const ControlParameters& parameters) {
  const int32_t lines = std::min(CountOf(parameters, 0), Rows() - Row());
  if (lines <= 0) return;
  Fill({Row(), 0}, {Row() + lines - 1, Columns() - 1}, kNormalAttribute);
  Screen().ScrollUp(Row(), Rows() - 1, lines, CellAttributeOf(kNormalAttribute));
}

void Console386Ex::OnScrollUp(const ControlParameters& parameters) {
  const int32_t lines = CountOf(parameters, 0);
  if (lines > 0) Screen().ScrollUp(0, Rows() - 1, std::min(lines, Rows()), CellAttributeOf(kNormalAttribute));
}

void Console386Ex::OnScrollDown(const ControlParameters& parameters) {
  const int32_t lines = CountOf(parameters, 0);
  if (lines > 0) Screen().ScrollDown(0, Rows() - 1, std::min(lines, Rows()), CellAttributeOf(kNormalAttribute));
}

// ---- renditions and colours -------------------------------------------------------

// Colours named in the sequence stay pending: after each later code but 4
// and 7 they are applied again. Underline and reverse video are renditions
// of their own, which only SGR 0 ends: the at386 entry's sgr ends every
// rendition with SGR 10 or 12, and a program sets its colours after it
// (reversed while reverse video is on).
void Console386Ex::OnSelectGraphicRendition(const ControlParameters& parameters) {
  uint8_t attribute = Attribute();
  uint32_t renditions = Renditions();
  int32_t foreground = -1;
  int32_t background = -1;
  for (uint16_t code : parameters.Numbers()) {
    switch (code) {
      case 0:
        attribute = NormalRendition();
        renditions = 0;
        break;
      case 1:
        attribute |= 0x08;
        break;
      case 4:
        renditions |= kCellUnderline;
        foreground = background = -1;
        continue;
      case 5:
        attribute |= 0x80;
        break;
      case 7:
        attribute = ReverseRendition();
        renditions |= kCellReverse;
        foreground = background = -1;
        continue;
      case 8:
        attribute = 0;
        break;
      case 10:
        ApplyNormalSet();
        EndGlyphMode();
        break;
      case 11:
        StartGlyphMode();
        attribute = GraphicRendition();
        break;
      case 12:
        attribute = GraphicRendition();
        ApplyGraphicsSet();
        break;
      default:
        if (code >= 30 && code <= 38) foreground = LookupCodePair(kSgrTable, static_cast<int16_t>(code));
        if (code >= 40 && code <= 48) background = LookupCodePair(kSgrTable, static_cast<int16_t>(code));
        break;
    }
    if (foreground >= 0) attribute = static_cast<uint8_t>((attribute & ~0x07) | foreground);
    if (background >= 0) attribute = static_cast<uint8_t>((attribute & ~0x70) | background);
  }
  SetAttribute(attribute);
  SetRenditions(renditions);
}

// Each takes effect at the next SGR 0, 7, 11 or 12; a value outside its
// table leaves the colour.
void Console386Ex::OnNormalForeground(const ControlParameters& parameters) {
  if (IsColour(Signed(parameters, 0))) normalForeground_ = static_cast<uint8_t>(Signed(parameters, 0));
}

void Console386Ex::OnNormalBackground(const ControlParameters& parameters) {
  const int32_t colour = Signed(parameters, 0);
  if (colour >= 0 && colour < static_cast<int32_t>(std::size(kBackgrounds))) normalBackground_ = kBackgrounds[colour];
}

void Console386Ex::OnReverseForeground(const ControlParameters& parameters) {
  if (IsColour(Signed(parameters, 0))) reverseForeground_ = static_cast<uint8_t>(Signed(parameters, 0));
}

void Console386Ex::OnReverseBackground(const ControlParameters& parameters) {
  if (IsColour(Signed(parameters, 0))) reverseBackground_ = static_cast<uint8_t>(Signed(parameters, 0) << 4);
}

void Console386Ex::OnGraphicForeground(const ControlParameters& parameters) {
  if (IsColour(Signed(parameters, 0))) graphicForeground_ = static_cast<uint8_t>(Signed(parameters, 0));
}

void Console386Ex::OnGraphicBackground(const ControlParameters& parameters) {
  if (IsColour(Signed(parameters, 0))) graphicBackground_ = static_cast<uint8_t>(Signed(parameters, 0) << 4);
}

// ---- modes, sizes and the screen to the host -----------------------------------------

void Console386Ex::OnSetMode(const ControlParameters& parameters) {
  for (uint16_t mode : parameters.Numbers()) SetMode(mode, true);
}

void Console386Ex::OnResetMode(const ControlParameters& parameters) {
  for (uint16_t mode : parameters.Numbers()) SetMode(mode, false);
}

// The sizes the host asks for are settings: a later save stores them.
void Console386Ex::OnCustomSize(const ControlParameters& parameters) {
  CustomMode = true;
  CustomHeight = std::clamp(Signed(parameters, 0), kMinCustomHeight, kMaxCustomHeight - 1);
  CustomWidth = std::clamp(Signed(parameters, 1), kMinCustomWidth, kMaxCustomWidth);
  ApplySettings();
}

void Console386Ex::OnTransmitScreen(const ControlParameters& parameters) {
  if (parameters.Number(0) == 2) StartTransmission();
}

}  // namespace ql::console386
