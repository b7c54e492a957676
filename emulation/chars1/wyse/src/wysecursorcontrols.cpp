// The control functions that move the cursor, set tab stops and lock lines.
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "wyse/wyseex.h"

namespace ql::wyse {

void WyseEx::OnBackspace() {
  // With wrapping on, a backspace at column 0 goes to the end of the line above.
  CursorLeft(1, BackSpaceWrap ? kWrapNextLine : kWrapStop, kWrapAround);
  // Read after the move, so that the attributes come from the cell the cursor landed on.
  embedAttr_ = cachedAttr_ = CellCode(CursorLine(), cursorCol_) & kCodeVisual;
}

void WyseEx::OnTab() {
  if (protectMode_)
    NextField();
  else if (Session().Tabs().Any())
    TabForward(1, true, scrollMode_);
}

void WyseEx::OnBackTab() {
  // Unlike the forward tab, which follows scrollMode_, the backward tab never scrolls the page: it
  // wraps round vertically.
  if (protectMode_)
    PreviousField();
  else if (Session().Tabs().Any())
    TabBackward(1, true, kWrapAround);
}

void WyseEx::OnCarriageReturn() {
  if (copyPrint_) printer_.Write(u"\r", 1);
  CarriageReturn();
  if (CRXlate) CursorDown(1, scrollMode_);
}

void WyseEx::OnLineFeed() {
  if (copyPrint_) printer_.Write(u"\n", 1);
  CursorDown(1, scrollMode_);
}

void WyseEx::OnUnitSeparator() {
  // The line changes first because CarriageReturn may skip protected cells, and it must do so on
  // the new line.
  CursorDown(1, scrollMode_);
  CarriageReturn();
}

void WyseEx::OnSynchronous() {
  if (Wyse60Or350()) CursorDown(1, kWrapStop);
}

// A row or column character outside the screen keeps the cursor's.
void WyseEx::OnAddressCursor(const ControlParameters& parameters) {
  // Positions are sent offset by a space: '%' (0x25) is row 5.
  const int32_t row = CharParameter(parameters, 0) - 0x20;
  const int32_t column = CharParameter(parameters, 1) - 0x20;
  MoveCursorTo(row >= 0 && row < screenRows_ ? row : CursorLine(),
               column >= 0 && column < screenCols_ ? column : cursorCol_);
}

void WyseEx::OnAddressCursorDecimal(const ControlParameters& parameters) {
  // The host counts from 1; MoveCursorTo clamps what falls outside the page.
  MoveCursorTo(parameters.Number(0) - 1, parameters.Number(1) - 1);
}

void WyseEx::OnAddressRow(const ControlParameters& parameters) {
  // Here a row outside the page is clamped to its first or last line.
  MoveCursorTo(CharParameter(parameters, 0) - 0x20, cursorCol_);
}

void WyseEx::OnTabStops(const ControlParameters& parameters) {
  TabStops& tabs = Session().Tabs();
  switch (parameters.Final()) {
    case u'0':
      tabs.ClearAll();
      break;
    case u'1':
      tabs.Set(cursorCol_);
      break;
    default:
      tabs.Clear(cursorCol_);
      break;
  }
}

void WyseEx::OnLineLock(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  if (parameters.Final() == u'H') {
    const int32_t line = CursorLine();
    // An already locked line is not counted again, which keeps lockedLineCount_ equal to the
    // number of flags set.
    if (line < kLockableLines && !lineLocks_[line]) {
      lineLocks_[line] = 1;
      ++lockedLineCount_;
    }
    // Leaves the line just locked, passing over locked lines below it.
    CursorDown(1, scrollMode_);
    return;
  }
  // Unlocking covers the current page's live flags and the copies kept in the page records.
  lineLocks_ = {};
  lockedLineCount_ = 0;
  for (PageRecord& page : pages_) {
    page.lineLocks = {};
    page.lockedLineCount = 0;
  }
}

}  // namespace ql::wyse
