// The cursor and the screen: moves, scrolling moves and tabs, and the
// erasing, scrolling and shifting the control functions are made of.
#include <algorithm>

#include "ansi/ansi.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"

namespace ql::ansi {

// ---- cursor ---------------------------------------------------------------------

void Ansi::MoveTo(int32_t row, int32_t column) {
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  wrapPending_ = false;
  cursorMoved_ = true;
}

void Ansi::Right(int32_t cells) { MoveTo(row_, column_ + std::max(cells, 1)); }

void Ansi::Left(int32_t cells) { MoveTo(row_, column_ - std::max(cells, 1)); }

void Ansi::Down(int32_t rows, bool scroll) {
  rows = std::clamp(rows, 1, rows_);
  if (row_ + rows > rows_ - 1) {
    if (scroll) ScrollUp(0, rows_ - 1, rows, EraseAttribute());
    MoveTo(rows_ - 1, column_);
  } else {
    MoveTo(row_ + rows, column_);
  }
}

void Ansi::Up(int32_t rows, bool scroll) {
  rows = std::clamp(rows, 1, rows_);
  if (row_ - rows < 0) {
    if (scroll) ScrollDown(0, rows_ - 1, rows, EraseAttribute());
    MoveTo(0, column_);
  } else {
    MoveTo(row_ - rows, column_);
  }
}

void Ansi::CarriageReturn() { MoveTo(row_, 0); }

// Past the last stop, or without stops, the last column; before the first
// stop column 0.
void Ansi::TabForward() {
  const int32_t stop = Session().Tabs().Next(1, column_, columns_);
  MoveTo(row_, stop > column_ ? stop : columns_ - 1);
}

void Ansi::TabBackward() {
  const int32_t stop = Session().Tabs().Next(0, column_, columns_);
  MoveTo(row_, stop >= 0 && stop < column_ ? stop : 0);
}

void Ansi::SyncCursor() {
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  kernel_.Call(kernel_.ExpScrMoveCursor, TE_OK, row_, column_);
}

// ---- screen ---------------------------------------------------------------------

void Ansi::ClearRows(int32_t first, int32_t last, const CellAttr& attribute) {
  kernel_.Call(kernel_.ExpScrClearScreen, TE_OK, first, last, kBlank, &attribute);
}

void Ansi::FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const CellAttr& attribute) {
  kernel_.Call(kernel_.ExpScrFillTRegion, TE_OK, row1, column1, row2, column2, kBlank, &attribute, &kReplaceMask);
}

void Ansi::FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const CellAttr& attribute) {
  kernel_.Call(kernel_.ExpScrFillTRect, TE_OK, row1, column1, row2, column2, kBlank, &attribute, &kReplaceMask);
}

void Ansi::ScrollUp(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute) {
  kernel_.Call(kernel_.ExpScrScrollUp, TE_OK, top, bottom, lines, kBlank, &attribute);
}

void Ansi::ScrollDown(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute) {
  kernel_.Call(kernel_.ExpScrScrollDown, TE_OK, top, bottom, lines, kBlank, &attribute);
}

void Ansi::ShiftLine(int32_t cells, bool towardEnd, const CellAttr& attribute) {
  constexpr int32_t kTowardStart = 2;
  constexpr int32_t kTowardEnd = 3;
  kernel_.Call(kernel_.ExpScrShiftTRegion, TE_OK, row_, column_, row_, columns_ - 1, kBlank, &attribute, cells,
               towardEnd ? kTowardEnd : kTowardStart);
}

}  // namespace ql::ansi
