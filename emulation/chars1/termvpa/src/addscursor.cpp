// The cursor primitives: moves with their behaviour at the screen's edges,
// the scrolls they cause, and the skip past protected cells in protect
// mode.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "termvpa/adds.h"

namespace ql::termvpa {

void ADDS::PlaceCursor(int32_t row, int32_t column, bool forward) {
  row_ = row;
  column_ = column;
  ShowCursorAt(row_, column_);
  statusDirty_ = true;
  if (!protectMode_ || !IsProtected(row_, column_)) return;
  SkipProtected(forward ? 1 : -1);
  ShowCursorAt(row_, column_);
}

void ADDS::ShowCursorAt(int32_t row, int32_t column) {
  displayCursor_ = {true, row, column};
  if (!Session().InHostData()) PlaceDisplayCursor();
}

void ADDS::PlaceDisplayCursor() {
  if (!displayCursor_.pending) return;
  displayCursor_.pending = false;
  screen_.MoveCursor(displayCursor_.row, displayCursor_.column);
}

// One cell at a time, from the end of a row to the next and from the end
// of the screen to its start, to the first unprotected cell; a screen
// without one leaves the cursor where it was.
void ADDS::SkipProtected(int32_t direction) {
  const int32_t found = FindCell(CellIndex(row_, column_), direction, rows_ * columns_, true,
                                 [&](int32_t at) { return !IsProtected(at / columns_, at % columns_); });
  if (found < 0) return;
  row_ = found / columns_;
  column_ = found % columns_;
}

void ADDS::MoveCursor(int32_t row, int32_t column) {
  PlaceCursor(std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_ - 1), true);
}

void ADDS::CursorDown(int32_t rows, int32_t mode) {
  rows = std::max(rows, 1);
  int32_t row = row_ + rows;
  if (row >= rows_) {
    if (mode == kLoop) {
      row %= rows_;
    } else {
      row = rows_ - 1;
      if (mode == kScroll) {
        CellAttr last{};
        Session().ReadCell(&last, rows_ - 1, columns_ - 1);
        ScrollHostUp(std::min(rows, rows_), last);
      }
    }
  }
  PlaceCursor(row, column_, true);
}

void ADDS::CursorUp(int32_t rows, int32_t mode) {
  rows = std::max(rows, 1);
  int32_t row = row_ - rows;
  if (row < 0) {
    if (mode == kLoop) {
      row = ((row % rows_) + rows_) % rows_;
    } else {
      row = 0;
      if (mode == kScroll) ScrollHostDown(std::min(rows, rows_));
    }
  }
  PlaceCursor(row, column_, false);
}

void ADDS::CursorRight(int32_t columns, int32_t mode, int32_t scroll) {
  columns = std::max(columns, 1);
  int32_t column = column_ + columns;
  if (column >= columns_) {
    if (mode == 1) {
      column -= columns_;
    } else if (mode == 2) {
      // Down a row first (scrolling or looping), then on along it.
      const bool protect = protectMode_;
      protectMode_ = false;
      CursorDown(1, scroll);
      protectMode_ = protect;
      column -= columns_;
    } else {
      column = columns_ - 1;
    }
  }
  PlaceCursor(row_, std::clamp(column, 0, columns_ - 1), true);
}

void ADDS::CursorLeft(int32_t columns, int32_t mode, int32_t scroll) {
  columns = std::max(columns, 1) % columns_;
  int32_t column = column_ - columns;
  if (column < 0) {
    if (mode == 1) {
      column += columns_;
    } else if (mode == 2) {
      const bool protect = protectMode_;
      protectMode_ = false;
      CursorUp(1, scroll);
      protectMode_ = protect;
      column = columns_ - 1;
    } else {
      column = 0;
    }
  }
  PlaceCursor(row_, column, false);
}

// Rows that come in have no flags.
void ADDS::ScrollHostUp(int32_t rows, const CellAttr& fill) {
  screen_.ScrollUp(0, rows_ - 1, rows, fill);
  if (!HasCellFlags()) return;
  const auto moved = static_cast<size_t>((rows_ - rows) * columns_);
  const auto shift = static_cast<size_t>(rows * columns_);
  std::copy_n(cellFlags_.begin() + static_cast<std::ptrdiff_t>(shift), moved, cellFlags_.begin());
  std::fill_n(cellFlags_.begin() + static_cast<std::ptrdiff_t>(moved), shift, 0);
}

// Rows come in at the top in the default attribute, which then flows on
// from the home cell.
void ADDS::ScrollHostDown(int32_t rows) {
  screen_.ScrollDown(0, rows_ - 1, rows, AttributeOf(defaultAttribute_));
  if (HasCellFlags()) {
    const auto moved = static_cast<size_t>((rows_ - rows) * columns_);
    const auto shift = static_cast<size_t>(rows * columns_);
    std::copy_backward(cellFlags_.begin(), cellFlags_.begin() + static_cast<std::ptrdiff_t>(moved),
                       cellFlags_.begin() + static_cast<std::ptrdiff_t>(moved + shift));
    std::fill_n(cellFlags_.begin(), shift, 0);
    FlagsAnywhere();
  }
  SpreadAttribute(0, 0, defaultAttribute_);
}

}  // namespace ql::termvpa
