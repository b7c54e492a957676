// The control functions that read parameter characters or do more than
// call one screen operation.
#include "emulbase/emulsession.h"
#include "termadm/admex.h"

namespace ql::termadm {
namespace {

// The parameter character at position i of the sequence; 0 when absent.
uint16_t Parameter(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? parameters.records[i].value : 0;
}

}  // namespace

void TermAdmEx::OnBell() { Session().Beep(); }

void TermAdmEx::OnPersonality(const ControlParameters& parameters) {
  // A missing parameter reads as 0 and beeps like an unknown letter. LSI mode has no letter here.
  switch (Parameter(parameters, 0)) {
    case u'R': SelectMode(kModeR); break;
    case u'H': SelectMode(kModeH); break;
    case u'P': SelectMode(kModeP); break;
    case u'W': SelectMode(kModeW); break;
    default: Session().Beep(); break;
  }
}

void TermAdmEx::OnRowAddress(const ControlParameters& parameters) {
  // Keeps the low five bits, so a space (0x20) is row 0 and "%" (0x25) is row 5; the column stays.
  MoveCursor(Parameter(parameters, 0) & 31, Column());
}

// The column as two decimal digits packed in one character: "B" (0x42) is
// column 42.
void TermAdmEx::OnColumnAddress(const ControlParameters& parameters) {
  const uint16_t p = Parameter(parameters, 0);
  // The low four bits are the units and the next three the tens; bit 7 is dropped, so 0xC2 also
  // means column 42.
  MoveCursor(Row(), (p & 15) + ((p / 16) & 7) * 10);
}

void TermAdmEx::OnClearAllTabs() { Session().Tabs().ClearAll(); }

void TermAdmEx::OnSetTab() { Session().Tabs().Set(Column()); }

void TermAdmEx::OnWidth(const ControlParameters& parameters) {
  // The sequence's final character carries the choice: a colon means 80 columns, anything else
  // 132.
  SetWidth(parameters.Final() == u':' ? kNarrow : kWide);
}

void TermAdmEx::OnFormFeed() {
  // Switching before the clear makes the page switched to the one that is emptied; the page just
  // left keeps its text. Other personalities clear the page they are on.
  if (PagedPersonality()) SwitchPage(1 - CurrentPage());
  ClearScreen(0, 0, 0);
  RedrawPage();
}

void TermAdmEx::OnNewLine() {
  // Unlike OnLineFeed this obeys AutoScroll. With scrolling off, the cursor on the bottom row only
  // returns to the first column.
  CursorDown(AutoScroll ? AtBottom::kScroll : AtBottom::kStop);
  CarriageReturn();
}

// The previous stop before the cursor column; the cursor stays when there
// is none.
void TermAdmEx::OnBackTab() {
  // In protect mode the fields take the place of the tab stops, as in OnTab.
  if (ProtectModeOn()) {
    PreviousField();
    return;
  }
  // Starts one column left of the cursor, so that a cursor already on a stop moves to an earlier
  // one.
  for (int32_t column = Column() - 1; column >= 0; --column)
    if (Session().Tabs().IsSet(column)) {
      MoveCursor(Row(), column);
      return;
    }
}

void TermAdmEx::OnTab() {
  if (ProtectModeOn()) {
    NextField();
    return;
  }
  TabToStop();
}

void TermAdmEx::TabToStop() {
  // Starts one column past the cursor: with stops at 8 and 16, a cursor on 8 goes to 16. Without a
  // further stop on the row it stays.
  for (int32_t column = Column() + 1; column < Columns(); ++column)
    if (Session().Tabs().IsSet(column)) {
      MoveCursor(Row(), column);
      return;
    }
}

void TermAdmEx::OnCursorAddress(const ControlParameters& parameters) {
  // Row, then column, each sent as a character 32 above its zero-based value: "%0" (37, 48) is row
  // 5, column 16.
  MoveCursor(Parameter(parameters, 0) - 32, Parameter(parameters, 1) - 32);
}

void TermAdmEx::OnInsertLine() {
  // In protect mode the cursor does not return to the first column either.
  if (ProtectModeOn()) return;
  InsertLine();
  CarriageReturn();
}

void TermAdmEx::OnRepeat(const ControlParameters& parameters) {
  // A space (32) means once and "#" (35) four times. A missing count gives -31, and the loop does
  // not run.
  const int32_t times = static_cast<int32_t>(Parameter(parameters, 0)) - 31;
  const char16_t code = Parameter(parameters, 1);
  for (int32_t i = 0; i < times; ++i) PutChar(code);
}

void TermAdmEx::OnAttribute(const ControlParameters& parameters) {
  // An unlisted digit leaves the screen unchanged and does not beep, unlike OnPersonality.
  switch (Parameter(parameters, 0)) {
    case u'0': SetAttributeMarker(0); break;
    case u'1': SetAttributeMarker(kAdmGraphics); break;
    case u'2': SetAttributeMarker(kAdmReverse); break;
    case u'3': SetAttributeMarker(kAdmReverse | kAdmBlink); break;
    default: break;
  }
}

void TermAdmEx::OnDestructiveBackspace() {
  // The cursor moves first, so the space replaces the character to its left, not the one it stood
  // on.
  CursorLeft();
  WriteChar(u' ');
}

void TermAdmEx::OnCursorVisibility(const ControlParameters& parameters) {
  switch (Parameter(parameters, 0)) {
    case u'0': SetCursorVisibility(false, 1); break;
    case u'1': SetCursorVisibility(false, 0); break;
    case u'2': SetCursorVisibility(true, 0); break;
    default: Session().Beep(); break;
  }
}

void TermAdmEx::OnLsiAttribute(const ControlParameters& parameters) {
  // The digits differ from those of OnAttribute: reverse is 4 here and 2 there, graphics 8 here
  // and 1 there.
  switch (Parameter(parameters, 0)) {
    case u'0': SetAttributeMarker(0); break;
    case u'4': SetAttributeMarker(kAdmReverse); break;
    case u'8': SetAttributeMarker(kAdmGraphics); break;
    default: break;
  }
}

}  // namespace ql::termadm
