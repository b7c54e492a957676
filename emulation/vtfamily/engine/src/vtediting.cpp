// Screen editing primitives: erase, shift, the scrolling region, line
// attributes and the screen size, with the protection map that follows
// every change of the cells.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "vtengine/vt.h"

namespace ql {

// Changes the cells on the display and keeps the protection map and line attributes in step.
// Ranges run in reading order from a first to a last cell, and Erase ignores one that ends before
// it starts. Selective erasing leaves protection and line attributes alone. Resize sets the new
// dimensions first and then uses Erase for the cells to be cleared.
void VT::Erase(int32_t top, int32_t left, int32_t bottom, int32_t right, const CellAttr& attribute, bool selective) {
  wrapPending_ = false;
  const int64_t first = Cell(top, left);
  const int64_t last = Cell(bottom, right);
  if (last < first) return;
  if (selective) {
    // Each run of unprotected cells; protected cells and line attributes
    // stay.
    protection_.ForEachUnprotectedRun(first, last, [&](int64_t runFirst, int64_t runLast) {
      screen_.FillRegion({static_cast<int32_t>(runFirst / columns_), static_cast<int32_t>(runFirst % columns_)},
                         {static_cast<int32_t>(runLast / columns_), static_cast<int32_t>(runLast % columns_)},
                         attribute);
    });
    return;
  }
  if (left == 0 && right == columns_ - 1) {
    screen_.ClearRows(top, bottom, attribute);
  } else {
    screen_.FillRegion({top, left}, {bottom, right}, attribute);
  }
  protection_.Clear(first, last - first + 1);
  // While no row may be double width or height, every row is single width
  // already.
  if (!anyWideRow_) return;
  // A first row erased only from a later column keeps its line attribute: from row 3, column 10,
  // the reset starts at row 4.
  const int32_t firstSingle = left == 0 ? top : top + 1;
  if (firstSingle <= bottom) screen_.SetLineAttribute(firstSingle, bottom, 0);
  // Only an erase of the whole screen proves that no wide row is left.
  if (top == 0 && left == 0 && bottom >= rows_ - 1 && right == columns_ - 1) {
    anyWideRow_ = false;
    RefreshTextPath();
  }
}

void VT::FillScreen(char16_t fill, const CellAttr& attribute) {
  wrapPending_ = false;
  screen_.SetLineAttribute(0, rows_ - 1, 0);
  anyWideRow_ = false;
  RefreshTextPath();
  screen_.ClearRows(0, rows_ - 1, attribute, fill);
  // Cell(rows_, 0) is one past the last cell, hence the number of cells on the screen.
  protection_.Clear(0, Cell(rows_, 0));
}

void VT::Shift(int32_t top, int32_t left, int32_t bottom, int32_t right, ShiftDirection direction, int32_t cells) {
  wrapPending_ = false;
  const int64_t first = Cell(top, left);
  const int64_t count = Cell(bottom, right) - first + 1;
  if (cells <= 0 || count <= 0) return;
  const CellAttr fill = ClearAttribute();
  // A single row takes the other branch, since a shift by a few cells would divide to 0 lines.
  // Here cells must be a multiple of columns_, because the protection map moves by the exact
  // count.
  if (left == 0 && right == columns_ - 1 && bottom > top) {
    const int32_t lines = cells / columns_;
    if (direction == ShiftDirection::kTowardStart) {
      screen_.ScrollUp(top, bottom, lines, fill);
    } else {
      screen_.ScrollDown(top, bottom, lines, fill);
    }
  } else {
    screen_.ShiftRegion({top, left}, {bottom, right}, direction, cells, fill);
  }
  protection_.Shift(first, count, direction == ShiftDirection::kTowardStart, cells);
}

void VT::SetRegion(int32_t top, int32_t bottom) {
  top_ = top;
  bottom_ = bottom;
}

void VT::SetLineAttribute(int32_t row, uint8_t attribute) {
  wrapPending_ = false;
  // Resetting one row does not lower the flag, as other rows may still be wide.
  anyWideRow_ = anyWideRow_ || attribute != 0;
  RefreshTextPath();
  screen_.SetLineAttribute(row, row, attribute);
}

void VT::Resize(bool clear) {
  const int32_t rows = std::clamp(CustomMode ? custom_lines : num_lines, kMinLines, kMaxLines);
  const int32_t columns = std::clamp(CustomMode ? custom_cols : num_cols, kMinColumns, kMaxColumns);
  const int32_t oldRows = rows_;
  // With the cursor on the last row, shrinking from 24 to 20 rows first scrolls up by 4, so its
  // line lands on the new last row. This must come before columns_ changes, because Cell counts in
  // the old width.
  if (profile_.switches.scrollUpOnShrink && rows < oldRows && row_ == oldRows - 1) {
    screen_.ScrollUp(0, oldRows - 1, oldRows - rows, defaultAttribute_);
    protection_.Shift(0, Cell(oldRows, 0), true, Cell(oldRows - rows, 0));
  }
  protection_.Resize(rows, columns);
  rows_ = rows;
  columns_ = columns;
  SetStatusTextMode(true);
  if (profile_.features.statusLine && StatusType == kStatusIndicator) DrawIndicatorLine();
  SetRegion(0, rows_ - 1);
  originMode_ = false;
  Session().SendScreenSize(rows_, columns_);
  if (clear) {
    Erase(0, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
    MoveCursor(0, 0, CursorMode::kAbsolute);
    Session().Tabs().InitFromList(profile_.defaultTabs);
    return;
  }
  // Growing without a clear erases just the added rows, 24 to 29 when going from 24 to 30.
  if (rows_ > oldRows) Erase(oldRows, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
  // Applies the old position again under the new size.
  MoveCursor(row_, column_, CursorMode::kAbsolute);
}

}  // namespace ql
