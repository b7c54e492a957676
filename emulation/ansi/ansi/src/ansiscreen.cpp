// The cursor: moves, scrolling moves and tabs.
#include <algorithm>

#include "ansi/ansi.h"
#include "emulbase/emulsession.h"

namespace ql::ansi {

// ---- cursor ---------------------------------------------------------------------

void Ansi::MoveTo(int32_t row, int32_t column) {
  // Callers may pass places off the screen, since the clamp holds them at the edge. A move also
  // cancels a pending wrap.
  const ScreenPosition at = screen_.Clamp(row, column);
  row_ = at.row;
  column_ = at.column;
  wrapPending_ = false;
  cursorMoved_ = true;
}

// A count of 0 or less moves one cell: Right(0) from column 5 goes to 6.
void Ansi::Right(int32_t cells) { MoveTo(row_, column_ + std::max(cells, 1)); }

void Ansi::Left(int32_t cells) { MoveTo(row_, column_ - std::max(cells, 1)); }

void Ansi::Down(int32_t rows, bool scroll) {
  // Limits a host's count to the screen height, so the sum below stays small.
  rows = std::clamp(rows, 1, Rows());
  if (row_ + rows > Rows() - 1) {
    if (scroll) screen_.ScrollUp(0, Rows() - 1, rows, EraseAttribute());
    MoveTo(Rows() - 1, column_);
  } else {
    MoveTo(row_ + rows, column_);
  }
}

void Ansi::Up(int32_t rows, bool scroll) {
  rows = std::clamp(rows, 1, Rows());
  if (row_ - rows < 0) {
    if (scroll) screen_.ScrollDown(0, Rows() - 1, rows, EraseAttribute());
    MoveTo(0, column_);
  } else {
    MoveTo(row_ - rows, column_);
  }
}

void Ansi::CarriageReturn() { MoveTo(row_, 0); }

// Past the last stop, or without stops, the last column; before the first
// stop column 0.
void Ansi::TabForward() {
  // A result not beyond the cursor counts as no stop.
  const int32_t stop = Session().Tabs().Next(1, column_, Columns());
  MoveTo(row_, stop > column_ ? stop : Columns() - 1);
}

void Ansi::TabBackward() {
  const int32_t stop = Session().Tabs().Next(0, column_, Columns());
  MoveTo(row_, stop >= 0 && stop < column_ ? stop : 0);
}

void Ansi::SyncCursor() {
  // Several moves between two calls reach the display as one, with the last position.
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  screen_.MoveCursor(row_, column_);
}

}  // namespace ql::ansi
