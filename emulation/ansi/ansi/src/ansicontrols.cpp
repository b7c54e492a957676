// The control functions: each reads the parameters the parser collected and
// acts through the terminal's primitives.
#include <algorithm>
#include <span>

#include "ansi/ansiex.h"
#include "emulbase/emulsession.h"
#include "emulbase/sgrcodes.h"
#include "framework/controlchars.h"

namespace ql::ansi {
namespace {

// ANSI colour number to the display's palette index.
constexpr uint8_t kColourMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

// ---- controls -------------------------------------------------------------------

void AnsiEx::OnBell() { Session().Beep(); }

void AnsiEx::OnLineFeed() {
  Down(1, true);
  if (LfToCrLf) CarriageReturn();
}

void AnsiEx::OnFormFeed() {
  Screen().ClearRows(0, Rows() - 1, EraseAttribute());
  MoveTo(0, 0);
}

// ---- cursor ---------------------------------------------------------------------

void AnsiEx::OnCursorNextLine(const ControlParameters& parameters) {
  CarriageReturn();
  Down(parameters.CountAt(0), true);
}

void AnsiEx::OnCursorPrecedingLine(const ControlParameters& parameters) {
  CarriageReturn();
  Up(parameters.CountAt(0), true);
}

// A missing or zero parameter counts as 1 (the move limits 0 to the first
// row or column).
void AnsiEx::OnCursorPosition(const ControlParameters& parameters) {
  const int32_t column = parameters.count >= 2 ? parameters.Number(1) : 1;
  MoveTo(std::max(parameters.Number(0), 1) - 1, std::max(column, 1) - 1);
}

void AnsiEx::OnNextLine() {
  CarriageReturn();
  Down(1, true);
}

// ---- tabs -----------------------------------------------------------------------

void AnsiEx::OnTabForward(const ControlParameters& parameters) {
  for (int32_t n = parameters.CountAt(0); n > 0; --n) TabForward();
}

void AnsiEx::OnBackTab(const ControlParameters& parameters) {
  for (int32_t n = parameters.CountAt(0); n > 0; --n) TabBackward();
}

void AnsiEx::OnTabSet() { Session().Tabs().Set(Column()); }

void AnsiEx::OnTabClear(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) {
    if (parameter == 0) Session().Tabs().Clear(Column());
    if (parameter == 3) Session().Tabs().ClearAll();
  }
}

// ---- editing --------------------------------------------------------------------

// Parameters 0 to 2 erase to the end, from the start or all; others are
// ignored.
void AnsiEx::OnEraseInDisplay(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) {
    if (parameter > 2) continue;
    Screen().EraseInDisplay({Row(), Column()}, static_cast<EraseExtent>(parameter), EraseAttribute());
    if (parameter == 2) MoveTo(0, 0);
  }
}

void AnsiEx::OnEraseInLine(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) {
    if (parameter <= 2) Screen().EraseInLine({Row(), Column()}, static_cast<EraseExtent>(parameter), EraseAttribute());
  }
}

// Erases on into the following rows; a count past the screen's end erases to
// its end.
void AnsiEx::OnEraseCharacter(const ControlParameters& parameters) {
  const int32_t last = Column() + parameters.CountAt(0) - 1;
  int32_t lastRow = Row() + last / Columns();
  int32_t lastColumn = last % Columns();
  if (lastRow > Rows() - 1) {
    lastRow = Rows() - 1;
    lastColumn = Columns() - 1;
  }
  const bool underlined = NoGapsInUnderlines && (Attribute().flags & kUnderlines) != 0;
  Screen().FillRegion({Row(), Column()}, {lastRow, lastColumn}, underlined ? Attribute() : NormalAttribute());
}

void AnsiEx::OnInsertCharacter(const ControlParameters& parameters) {
  Screen().InsertCharacters({Row(), Column()}, Columns() - 1, std::min(parameters.CountAt(0), Columns() - Column()), Attribute());
}

// One cell fewer than are left: on the last column nothing is deleted.
void AnsiEx::OnDeleteCharacter(const ControlParameters& parameters) {
  const int32_t cells = std::min(parameters.CountAt(0), Columns() - Column() - 1);
  if (cells > 0) Screen().DeleteCharacters({Row(), Column()}, Columns() - 1, cells, EraseAttribute());
}

void AnsiEx::OnInsertLine(const ControlParameters& parameters) {
  Screen().InsertLines(Row(), Rows() - 1, parameters.CountAt(0), EraseAttribute());
  MoveTo(Row(), 0);
}

void AnsiEx::OnDeleteLine(const ControlParameters& parameters) { Screen().DeleteLines(Row(), Rows() - 1, parameters.CountAt(0), EraseAttribute()); }

void AnsiEx::OnScrollUp(const ControlParameters& parameters) { Screen().ScrollUp(0, Rows() - 1, std::min(parameters.CountAt(0), Rows()), Attribute()); }

void AnsiEx::OnScrollDown(const ControlParameters& parameters) { Screen().ScrollDown(0, Rows() - 1, std::min(parameters.CountAt(0), Rows()), Attribute()); }

// ---- attributes, modes, sets ------------------------------------------------------

// No parameter clears a single flag; 39 and 49 take the normal colours.
void AnsiEx::OnSelectGraphicRendition(const ControlParameters& parameters) {
  CellAttr working = Attribute();
  const SgrCodes codes(parameters);
  for (uint16_t parameter : codes.Codes()) {
    if (parameter == 0) working = NormalAttribute();
    if (parameter == 1) working.flags |= kCellBold;
    if (parameter == 4) working.flags |= kCellUnderline;
    if (parameter == 5) working.flags |= kCellBlink;
    if (parameter == 7) working.flags |= kCellReverse;
    if (parameter == 21) working.flags |= kSecondUnderline;
    if (parameter >= 30 && parameter <= 37) working.colour2 = kColourMap[parameter - 30];
    if (parameter == 39) working.colour2 = NormalAttribute().colour2;
    if (parameter >= 40 && parameter <= 47) working.colour1 = kColourMap[parameter - 40];
    if (parameter == 49) working.colour1 = NormalAttribute().colour1;
  }
  SetAttribute(working);
}

void AnsiEx::OnSetMode(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) SetMode(parameter, true);
}

void AnsiEx::OnResetMode(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) SetMode(parameter, false);
}

void AnsiEx::OnDesignateG0(const ControlParameters& parameters) {
  if (!parameters.records.empty()) DesignateG0(static_cast<char16_t>(parameters.records.back().value));
}

void AnsiEx::OnFullReset() {
  FullReset();
  ApplyDisplay();
}

// ---- printing and reports ---------------------------------------------------------

void AnsiEx::OnMediaCopy(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers()) {
    if (parameter == 0) PrintScreen();
    if (parameter == 1) PrintCursorLine();
    if (parameter == 5) StartPrinterController();
  }
}

void AnsiEx::OnPrinterControllerOff(const ControlParameters& parameters) {
  const std::span<const uint16_t> numbers = parameters.Numbers();
  if (std::find(numbers.begin(), numbers.end(), 4) != numbers.end()) EndPrinterController();
}

void AnsiEx::OnDeviceStatusReport(const ControlParameters& parameters) {
  for (uint16_t parameter : parameters.Numbers())
    if (parameter == 6) ReportCursorPosition();
}

}  // namespace ql::ansi
