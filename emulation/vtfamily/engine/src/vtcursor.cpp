// Cursor primitives: moves, index and reverse index, carriage return,
// backspace and tabs.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "vtengine/vt.h"

namespace ql {

// Moves the cursor in the engine's own fields and brings the display up to date separately.
// SyncCursor sends the position only when cursorMoved_ is set, so several moves can share one
// display call. While onStatusLine_ is set, the position is statusColumn_ on row rows_, just below
// the text rows.
void VT::SyncCursor() {
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  if (onStatusLine_) {
    screen_.MoveCursor(rows_, statusColumn_);
    return;
  }
  screen_.MoveCursor(row_, column_);
  if (profile_.features.statusLine && StatusType == kStatusIndicator) DrawIndicatorCursor();
}

int32_t VT::LineColumns(int32_t row) const {
  const uint8_t lineAttribute = screen_.LineAttribute(row);
  // A double-width row holds half the cells, 40 of 80, but at least one.
  return lineAttribute & ql::kLineDoubleWidth ? std::max(columns_ / 2, 1) : columns_;
}

void VT::Index() {
  int32_t row = row_;
  // Below the region the cursor moves down without scrolling and stops at the last row.
  if (row > bottom_) {
    row = std::min(row + 1, rows_ - 1);
  } else if (row < bottom_) {
    ++row;
  } else if (profile_.switches.indexWrapsWithoutAutoscroll && !Autoscroll) {
    row = top_;
  } else {
    // The row is left unchanged: the text moves up under a cursor that stays on bottom_.
    ScrollRegionUp();
  }
  MoveCursor(row, column_, CursorMode::kAbsolute);
}

// What Shift does with the region's rows moved up by one row's cells, without
// the checks and the division a shift of any region needs.
void VT::ScrollRegionUp() {
  wrapPending_ = false;
  screen_.ScrollUp(top_, bottom_, 1, ClearAttribute());
  // With 80 columns and rows 2 to 5, this shifts a range of 320 cells by 80.
  if (protection_.Any()) protection_.Shift(Cell(top_, 0), Cell(bottom_ + 1, 0) - Cell(top_, 0), true, columns_);
}

void VT::ReverseIndex() {
  int32_t row = row_;
  if (row < top_) {
    row = std::max(row - 1, 0);
  } else if (row > top_) {
    --row;
  } else {
    // A shift of columns_ cells moves the region down by one row.
    Shift(top_, 0, bottom_, columns_ - 1, ShiftDirection::kTowardEnd, columns_);
  }
  MoveCursor(row, column_, CursorMode::kAbsolute);
}

void VT::CarriageReturn() {
  if (onStatusLine_) {
    statusColumn_ = 0;
    cursorMoved_ = true;
    return;
  }
  MoveCursor(row_, 0, CursorMode::kAbsolute);
}

void VT::BackSpace() {
  if (onStatusLine_) {
    statusColumn_ = std::max(statusColumn_ - 1, 0);
    cursorMoved_ = true;
    return;
  }
  if (column_ > 0) MoveCursor(row_, column_ - 1, CursorMode::kAbsolute);
}

void VT::HorizontalTab() {
  const int32_t width = UsableColumns(row_);
  const int32_t next = Session().Tabs().Next(1, column_, width);
  // A negative result means no further stop, so the cursor goes to the last usable column.
  MoveCursor(row_, next < 0 ? width - 1 : next, CursorMode::kAbsolute);
}

void VT::BackTab(int32_t count) {
  int32_t column = onStatusLine_ ? statusColumn_ : column_;
  // Without an earlier stop the column becomes 0, which ends the loop however large count is.
  for (int32_t i = 0; i < count && column > 0; ++i) column = std::max(Session().Tabs().Next(0, column, columns_), 0);
  if (onStatusLine_) {
    statusColumn_ = column;
    cursorMoved_ = true;
    return;
  }
  MoveCursor(row_, column, CursorMode::kAbsolute);
}

}  // namespace ql
