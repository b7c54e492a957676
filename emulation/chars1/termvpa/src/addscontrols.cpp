// The control functions: each reads the parameters the parser collected and
// acts through the terminal's primitives.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termvpa/addsex.h"

namespace ql::termvpa {
namespace {

// The value of the i-th parameter record (a character's code, a number's
// value); 0 when absent.
char16_t Parameter(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? static_cast<char16_t>(parameters.records[i].value) : char16_t{0};
}

// The i-th record's text as the sequence holds it.
std::u16string_view TextParameter(const ControlParameters& parameters, size_t i) {
  if (i >= parameters.records.size()) return {};
  const SequenceParam& record = parameters.records[i];
  const auto start = static_cast<size_t>(std::max<int16_t>(record.start, 0));
  const auto length = static_cast<size_t>(std::max<int16_t>(record.length, 0));
  if (start >= parameters.sequence.size()) return {};
  return parameters.sequence.substr(start, length);
}

}  // namespace

// ---- controls -------------------------------------------------------------------

void ADDSEx::OnBell() { Session().Beep(); }

void ADDSEx::OnEnquiry() { Session().SendRawChar(kAck, EmulSession::kSourceAnswer); }

// Down a row, on the last row scrolling (SCROLL) or back to row 0; then
// column 0.
void ADDSEx::OnNewLine() {
  if (Row() < Rows() - 1 || AutoScroll != kScroll) {
    PlaceCursor(Row() < Rows() - 1 ? Row() + 1 : 0, 0, true);
    return;
  }
  ScrollHostUp(1, AttributeOf(DefaultAttributeCode()));
  SpreadAttribute(0, 0, DefaultAttributeCode());
  PlaceCursor(Row(), 0, true);
}

// ---- cursor ---------------------------------------------------------------------

void ADDSEx::OnCursorUpLoop() { PlaceCursor(Row() > 0 ? Row() - 1 : Rows() - 1, Column(), false); }

// To the next stop along the row, searched round it; when the search came
// round (or there are no stops) down a row first.
void ADDSEx::OnTab() {
  const TabStops& tabs = Session().Tabs();
  int32_t stop = -1;
  for (int32_t step = 1; step < Columns() && stop < 0; ++step) {
    const int32_t column = (Column() + step) % Columns();
    if (tabs.IsSet(column)) stop = column;
  }
  if (stop <= Column()) CursorDown(1, AutoScroll);
  MoveCursor(Row(), std::max(stop, 0));
}

// In protect mode only past the protected cells the cursor stands on.
void ADDSEx::OnBackTab() {
  if (ProtectMode()) {
    MoveCursor(Row(), Column());
    return;
  }
  const TabStops& tabs = Session().Tabs();
  if (!tabs.Any()) return;
  int32_t stop = -1;
  for (int32_t step = 1; step < Columns() && stop < 0; ++step) {
    const int32_t column = ((Column() - step) % Columns() + Columns()) % Columns();
    if (tabs.IsSet(column)) stop = column;
  }
  if (stop < 0) return;
  int32_t row = Row();
  if (stop >= Column()) row = row > 0 ? row - 1 : Rows() - 1;
  PlaceCursor(row, stop, false);
}

void ADDSEx::OnSetTab() { Session().Tabs().Set(Column()); }

void ADDSEx::OnClearTab() { Session().Tabs().Clear(Column()); }

// The character read as two decimal digits: 0x25 is column 25.
void ADDSEx::OnColumnAddress(const ControlParameters& parameters) {
  const char16_t p = Parameter(parameters, 0);
  const int32_t column = (p % 16) + 10 * (p / 16);
  if (column < Columns()) MoveCursor(Row(), column);
}

void ADDSEx::OnRowAddress(const ControlParameters& parameters) { MoveCursor(Parameter(parameters, 0) & 0x1F, Column()); }

void ADDSEx::OnCursorAddress(const ControlParameters& parameters) {
  MoveCursor(Parameter(parameters, 0) - 32, Parameter(parameters, 1) - 32);
}

void ADDSEx::OnLeadCursorAddress(const ControlParameters& parameters) {
  MoveCursor(Parameter(parameters, 1) - 32, Parameter(parameters, 2) - 32);
}

// Both 1-based; 0 or none counts as 1.
void ADDSEx::OnDecimalCursorAddress(const ControlParameters& parameters) {
  MoveCursor(std::max(parameters.Number(0), 1) - 1, std::max(parameters.Number(1), 1) - 1);
}

// ---- reports ---------------------------------------------------------------------

void ADDSEx::OnCursorReport() {
  Session().SendRawChar(static_cast<char16_t>(Row() + 32), EmulSession::kSourceAnswer);
  Session().SendRawChar(static_cast<char16_t>(Column() + 32), EmulSession::kSourceAnswer);
  Session().SendRawChar(kCr, EmulSession::kSourceAnswer);
}

void ADDSEx::OnPageCursorReport() {
  const char16_t answer[] = {u'0', static_cast<char16_t>(Row() + 32), static_cast<char16_t>(Column() + 32), kCr};
  Session().SendChars(answer, std::size(answer), EmulSession::kSourceAnswer);
}

// Row + 1 in two digits, "R", column + 1 in three, "C".
void ADDSEx::OnDecimalCursorReport() {
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(Row() + 1), 10, 2), EmulSession::kSourceAnswer);
  Session().SendChar(u'R', EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(Column() + 1), 10, 3),
                       EmulSession::kSourceAnswer);
  Session().SendChar(u'C', EmulSession::kSourceAnswer);
}

// ---- erases ------------------------------------------------------------------------

void ADDSEx::OnErasePage() {
  if (ProtectMode()) {
    EraseUnprotectedFrom(ScreenOperations::kBlank, 0, false);
  } else {
    ErasePageFromCursor();
  }
  SetWriteProtect(false);
}

void ADDSEx::OnEraseToAttribute(const ControlParameters& parameters) {
  EraseUnprotectedFrom(ScreenOperations::kBlank, HostAttributeCode(Parameter(parameters, 0)), true);
}

void ADDSEx::OnFill(const ControlParameters& parameters) {
  FillUnprotected(Parameter(parameters, 0));
  MoveCursor(0, 0);
}

// ---- attributes, line size, graphics, settings -------------------------------------------

// A blank in the cursor cell, the cursor on, then the mark where ESC G
// arrived. On the last cell of a scrolling screen the screen scrolls up
// first, so that the mark stays in that cell (a row higher) and the cursor
// follows it.
void ADDSEx::OnEmbeddedAttribute(const ControlParameters& parameters) {
  const uint8_t code = HostAttributeCode(Parameter(parameters, 0));
  int32_t row = Row();
  const int32_t column = Column();
  if (AutoScroll == kScroll && row == Rows() - 1 && column == Columns() - 1) {
    ScrollHostUp(1, AttributeOf(DefaultAttributeCode()));
    SpreadAttribute(0, 0, DefaultAttributeCode());
    --row;
    PlaceCursor(row, column, true);
  }
  Screen().KeepOnWrite(false, true, false);
  Screen().WriteChar(row, column, ScreenOperations::kBlank, AttributeOf(0));
  Screen().KeepOnWrite(false, false, false);
  CursorRight(1, EOLWrap, AutoScroll);
  PlaceAttributeMark(row, column, code);
}

void ADDSEx::OnProtectedFieldAttribute(const ControlParameters& parameters) {
  switch (Parameter(parameters, 0)) {
    case u'@': SetProtectedAttribute(0); break;
    case u'A': SetProtectedAttribute(kCodeDim); break;
    case u'B': SetProtectedAttribute(kCodeBlink); break;
    case u'C': SetProtectedAttribute(kCodeDim | kCodeBlink); break;
    case u'P': SetProtectedAttribute(kCodeReverse); break;
    case u'Q': SetProtectedAttribute(kCodeDim | kCodeReverse); break;
    case u'R': SetProtectedAttribute(kCodeReverse | kCodeBlink); break;
    case u'S': SetProtectedAttribute(kCodeDim | kCodeReverse | kCodeBlink); break;
    default: RepaintProtected(); break;
  }
}

// 0 normal, 1 double width, 2 and 3 the halves of double height.
void ADDSEx::OnLineSize(const ControlParameters& parameters) {
  constexpr uint8_t kLineAttributes[] = {0, kLineDoubleWidth, kLineDoubleWidth | kLineDoubleHeightTop,
                                         kLineDoubleWidth | kLineDoubleHeightBottom};
  const char16_t p = Parameter(parameters, 0);
  if (p >= u'0' && p <= u'3') SetLineAttribute(Row(), kLineAttributes[p - u'0']);
}

// ^B and ^C switch the graphics set on and off; any other character is
// written once in it.
void ADDSEx::OnGraphics(const ControlParameters& parameters) {
  const char16_t p = Parameter(parameters, 0);
  if (p == kStx) {
    SetGraphics(true);
  } else if (p == kEtx) {
    SetGraphics(false);
  } else {
    SetDisplayMap(kGraphicsSet);
    WriteChar(p);
    SetGraphics(false);
  }
}

void ADDSEx::OnScreenSettings(const ControlParameters& parameters) {
  const char16_t p = Parameter(parameters, 0);
  switch (p) {
    case u'0': SetCursorVisible(false); break;
    case u'1': SetCursorVisible(true); break;
    case u'2':
    case u'5': SetCursorShape(1); break;
    case u'3':
    case u'4': SetCursorShape(3); break;
    case u'6': SetProtectedAttribute(kCodeReverse); break;
    case u'7': SetProtectedAttribute(kCodeDim); break;
    case u'A': SetProtectedAttribute(0); break;
    case u':': SetNarrow(); break;
    case u';': SetWide(); break;
    default: WriteChar(p); break;
  }
}

// ---- status and label rows -----------------------------------------------------------

void ADDSEx::OnStatusAttribute(const ControlParameters& parameters) {
  const char16_t area = Parameter(parameters, 0);
  if (area == u'2' || area == u'3') SetStatusAttribute(area - u'0', HostAttributeCode(Parameter(parameters, 1)));
}

void ADDSEx::OnUserMessage(const ControlParameters& parameters) { StartUserMessage(Parameter(parameters, 0)); }

void ADDSEx::OnLabelMessage(const ControlParameters& parameters) { WriteLabelMessage(TextParameter(parameters, 0)); }

// ---- keys ------------------------------------------------------------------------------

void ADDSEx::OnProgramKey(const ControlParameters& parameters) {
  ProgramKey(Parameter(parameters, 0), Parameter(parameters, 1), Parameter(parameters, 2),
             TextParameter(parameters, 3));
}

}  // namespace ql::termvpa
