// The cursor: clamped and scrolling moves, line feed and carriage return,
// the tabs with their wrap to the next or previous line, and the saved
// cursor.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "scoconsole/scoconsole.h"

namespace ql::scoconsole {
namespace {

// The stop after (direction 1) or before (-1) the column on a line of the
// width, searching round the line and never testing the column itself; -1
// when there is none. `wrapped` tells whether the search went round.
int32_t FindTabStop(const TabStops& tabs, int32_t direction, int32_t column, int32_t width, bool& wrapped) {
  wrapped = false;
  const int32_t last = std::min(width, TabStops::kColumns) - 1;
  for (int32_t step = 1; step <= last + 1; ++step) {
    int32_t at = column + direction * step;
    if (at > last || at < 0) {
      wrapped = true;
      at = direction > 0 ? at - (last + 1) : at + last + 1;
    }
    if (at == column) break;
    if (tabs.IsSet(at)) return at;
  }
  return -1;
}

}  // namespace

void ScoConsoleEm::MoveTo(int32_t row, int32_t column) {
  const ScreenPosition at = screen_.Clamp(row, column);
  row_ = at.row;
  column_ = at.column;
  cursorMoved_ = true;
}

void ScoConsoleEm::Up(int32_t rows, bool scroll) {
  rows = std::max(rows, 1);
  if (row_ - rows >= 0) {
    MoveTo(row_ - rows, column_);
    return;
  }
  if (scroll) screen_.ScrollDown(0, Rows() - 1, std::min(rows, Rows()), attribute_);
  MoveTo(0, column_);
}

void ScoConsoleEm::Down(int32_t rows, bool scroll) {
  rows = std::max(rows, 1);
  if (row_ + rows < Rows()) {
    MoveTo(row_ + rows, column_);
    return;
  }
  if (scroll) screen_.ScrollUp(0, Rows() - 1, std::min(rows, Rows()), attribute_);
  MoveTo(Rows() - 1, column_);
}

void ScoConsoleEm::Right(int32_t columns) { MoveTo(row_, column_ + std::max(columns, 1)); }

void ScoConsoleEm::Left(int32_t columns, bool wrap) {
  const int32_t to = column_ - std::max(columns, 1) % Columns();
  if (to >= 0) {
    MoveTo(row_, to);
    return;
  }
  if (wrap) Up(1, false);
  MoveTo(row_, 0);
}

void ScoConsoleEm::LineFeed() {
  if (LfReturns()) MoveTo(row_, 0);
  Down(1, true);
}

void ScoConsoleEm::CarriageReturn() {
  MoveTo(row_, 0);
  if (CrMovesDown()) Down(1, true);
}

void ScoConsoleEm::TabForward() {
  bool wrapped = false;
  const int32_t stop = FindTabStop(Session().Tabs(), 1, column_, Columns(), wrapped);
  if (stop < 0) return;
  if (wrapped) Down(1, true);
  MoveTo(row_, stop);
}

void ScoConsoleEm::TabBackward() {
  bool wrapped = false;
  const int32_t stop = FindTabStop(Session().Tabs(), -1, column_, Columns(), wrapped);
  if (stop < 0) return;
  if (wrapped) Up(1, true);
  MoveTo(row_, stop);
}

void ScoConsoleEm::SyncCursor() {
  if (!cursorMoved_) return;
  cursorMoved_ = false;
  screen_.MoveCursor(row_, column_);
}

// ---- the saved cursor -----------------------------------------------------------

void ScoConsoleEm::SaveCursor() {
  savedRow_ = row_;
  savedColumn_ = column_;
}

void ScoConsoleEm::RestoreCursor() { MoveTo(savedRow_, savedColumn_); }

void ScoConsoleEm::SaveCursorAndAttributes() {
  SaveCursor();
  savedAttribute_ = attribute_;
  savedNormal_ = normal_;
  savedReverse_ = reverse_;
  savedGraphic_ = graphic_;
}

void ScoConsoleEm::RestoreCursorAndAttributes() {
  RestoreCursor();
  attribute_ = savedAttribute_;
  normal_ = savedNormal_;
  reverse_ = savedReverse_;
  graphic_ = savedGraphic_;
}

}  // namespace ql::scoconsole
