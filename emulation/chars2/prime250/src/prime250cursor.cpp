// The cursor: moves with what each does at the screen's edges, the saved
// position and rendition, its visibility, and the tabs over the session's
// stops.
#include <algorithm>

#include "prime250/prime250.h"

namespace ql::prime250 {

void Prime250::MoveCursor(int32_t row, int32_t column) {
  row_ = std::clamp(row, 0, Rows() - 1);
  column_ = std::clamp(column, 0, Columns() - 1);
  screen_.MoveCursor(row_, column_);
}

void Prime250::MoveToStatusRow(int32_t column) {
  row_ = Rows();
  column_ = std::clamp(column, 0, Columns() - 1);
  screen_.MoveCursor(row_, column_);
}

void Prime250::MoveToColumn(int32_t column) {
  column_ = std::clamp(column, 0, Columns() - 1);
  screen_.MoveCursor(row_, column_);
}

void Prime250::CursorUp(int32_t count, int32_t end) {
  count = std::max(count, 1);
  int32_t row = row_ - count;
  if (row < 0) {
    if (end == kWrap) {
      row = ((row % Rows()) + Rows()) % Rows();
    } else {
      row = 0;
      if (end == kScroll) screen_.ScrollDown(0, Rows() - 1, count, fillAttr_, u' ');
    }
  }
  row_ = row;
  screen_.MoveCursor(row_, column_);
}

void Prime250::CursorDown(int32_t count, int32_t end) {
  count = std::max(count, 1);
  int32_t row = row_ + count;
  if (row >= Rows()) {
    if (end == kWrap) {
      row %= Rows();
    } else {
      row = Rows() - 1;
      if (end == kScroll) screen_.ScrollUp(0, Rows() - 1, count, fillAttr_, u' ');
    }
  }
  row_ = row;
  screen_.MoveCursor(row_, column_);
}

void Prime250::CursorLeft(int32_t count, int32_t end, int32_t upEnd) {
  count = std::max(count, 1);
  int32_t column = column_ - count % Columns();
  if (column < 0) {
    if (end == kSameRow) {
      column += Columns();
    } else if (end == kOnward) {
      CursorUp(1, upEnd);
      column += Columns();
    } else {
      column = 0;
    }
  }
  column_ = column;
  screen_.MoveCursor(row_, column_);
}

void Prime250::CursorRight(int32_t count, int32_t end, int32_t downEnd) {
  count = std::max(count, 1);
  int64_t column = int64_t{column_} + count;
  if (column >= Columns() && !OnStatusRow()) {
    if (end == kSameRow) {
      column -= Columns();
    } else if (end == kOnward) {
      CursorDown(1, downEnd);
      column -= Columns();
    } else {
      column = Columns() - 1;
    }
  }
  column_ = static_cast<int32_t>(std::min<int64_t>(column, Columns() - 1));
  screen_.MoveCursor(row_, column_);
}

void Prime250::SaveCursor() {
  savedRow_ = row_;
  savedColumn_ = column_;
  savedRendition_ = rendition_;
}

// A size change since the save may have left the saved place outside the
// screen: it comes back held to the screen, the status row only when saved
// there at this size.
void Prime250::RestoreCursor() {
  row_ = savedRow_ == Rows() ? savedRow_ : std::clamp(savedRow_, 0, Rows() - 1);
  column_ = std::clamp(savedColumn_, 0, Columns() - 1);
  screen_.MoveCursor(row_, column_);
  SetRendition(savedRendition_);
}

void Prime250::ShowCursor(bool visible) {
  screen_.ReadCursorDetails(cursorDetails_);
  cursorDetails_.visible = visible ? 1 : 0;
  screen_.SetCursorDetails(cursorDetails_);
}

// A stop found by the circular search that is not to the right of the
// cursor means the search wrapped (or found none).
void Prime250::TabForward(int32_t count, bool wrap, int32_t downEnd) {
  count = std::max(count, 1);
  for (int32_t i = 0; i < count; ++i) {
    int32_t stop = Session().Tabs().NextCircular(1, column_, Columns());
    if (stop <= column_) {
      if (wrap) {
        CursorDown(1, downEnd);
        stop = std::max(stop, 0);
      } else {
        stop = Columns() - 1;
      }
    }
    MoveCursor(row_, stop);
  }
}

void Prime250::TabBackward(int32_t count, bool wrap, int32_t upEnd) {
  count = std::max(count, 1);
  for (int32_t i = 0; i < count; ++i) {
    int32_t stop = Session().Tabs().NextCircular(0, column_, Columns());
    if (stop < 0 || stop >= column_) {
      if (wrap) {
        CursorUp(1, upEnd);
        stop = std::max(stop, 0);
      } else {
        stop = 0;
      }
    }
    MoveCursor(row_, stop);
  }
}

}  // namespace ql::prime250
