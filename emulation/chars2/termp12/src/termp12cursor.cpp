// Cursor movement: the bands a row lies in (above, inside and below the
// scrolling region), what a move does at a band's edge, the host's
// horizontal moves on double-width rows, tabs and protected cells.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/cellshadow.h"
#include "emulbase/tabstops.h"
#include "termp12/termp12.h"

namespace ql::termp12 {
namespace {

// Gives a result from 0 to divisor - 1 for negative values too, where % alone would keep the sign:
// -1 by 80 gives 79. A divisor of 0 or less gives 0 and avoids the division.
int32_t Modulo(int32_t value, int32_t divisor) { return divisor <= 0 ? 0 : (value % divisor + divisor) % divisor; }

}  // namespace

bool TermP12::DoubleWidthRow(int32_t row) const { return (screen_.LineAttribute(row) & kLineDoubleWidth) != 0; }

// Returns the first and last row, both included. On 24 rows with the region's top at 4 and height
// 16, the bands are 0 to 3, 4 to 19 and 20 to 23.
std::pair<int32_t, int32_t> TermP12::Band(int32_t row) const {
  if (AboveRegion(row)) return {0, regionTop_ - 1};
  if (InRegion(row)) return {regionTop_, RegionLast()};
  return {std::min(regionTop_ + regionHeight_, rows_ - 1), rows_ - 1};
}

// Changing to a row of another width converts the column: 20 becomes 10 when leaving a
// double-width row and 40 when entering one. widthAdjusted_ suppresses this for one move, when the
// caller has already allowed for the width.
void TermP12::MoveCursor(int32_t row, int32_t column) {
  if (row != row_ && !widthAdjusted_) {
    const bool fromDouble = DoubleWidthRow(row_);
    // The target may still be off the screen here, so it is clamped before its line attribute is
    // read.
    const bool toDouble = DoubleWidthRow(std::clamp(row, 0, rows_ - 1));
    if (fromDouble && !toDouble) column /= 2;
    if (!fromDouble && toDouble) column *= 2;
  }
  widthAdjusted_ = false;
  // A move cancels a deferred wrap.
  pendingWrap_ = 0;
  row_ = std::clamp(row, 0, rows_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  screen_.MoveCursor(row_, column_);
  if (row_ != kStatusModeRow) statusMode_ = false;
}

void TermP12::CursorDown(int32_t n, End end) {
  if (n <= 0) return;
  auto [first, last] = Band(row_);
  if (end == End::kRegion) end = InRegion(row_) ? End::kScroll : End::kWrap;
  // Widens the band down to the screen's bottom. From the last row the cursor stays put; from any
  // other it wraps to the top of the band it started in.
  if (end == End::kToBottom) {
    last = rows_ - 1;
    end = row_ == rows_ - 1 ? End::kStop : End::kWrap;
  }
  const int32_t target = row_ + n;
  int32_t row = target;
  if (target > last) {
    if (end == End::kWrap) {
      // In band 20 to 23, three down from row 22 aims at 25, two past the end, and lands on 21.
      row = first + Modulo(target - last - 1, last - first + 1);
    } else if (end == End::kScroll) {
      ScrollBandUp(first, last, n);
      row = last;
    } else {
      row = last;
    }
  }
  MoveCursor(row, column_);
}

void TermP12::CursorUp(int32_t n, End end) {
  if (n <= 0) return;
  const auto [first, last] = Band(row_);
  if (end == End::kRegion) end = InRegion(row_) ? End::kScroll : End::kWrap;
  const int32_t target = row_ - n;
  int32_t row = target;
  if (target < first) {
    if (end == End::kWrap) {
      // In band 20 to 23, three up from row 21 aims at 18, which is -2 from the top, and lands on
      // 22.
      row = first + Modulo(target - first, last - first + 1);
    } else if (end == End::kScroll) {
      ScrollBandDown(first, last, n);
      row = first;
    } else {
      row = first;
    }
  }
  MoveCursor(row, column_);
}

void TermP12::CursorRight(int32_t n, End end, End down) {
  const int32_t target = column_ + n;
  if (target < columns_) {
    MoveCursor(row_, target);
  } else if (end == End::kNextLine) {
    // The column is set first because CursorDown takes it from column_. With 80 columns, a target
    // of 165 means column 5, two rows down.
    column_ = target % columns_;
    CursorDown(target / columns_, down);
  } else {
    MoveCursor(row_, end == End::kWrap ? target % columns_ : columns_ - 1);
  }
}

void TermP12::CursorLeft(int32_t n, End end, End up) {
  if (n <= 0) return;
  const int32_t target = column_ - n;
  if (target >= 0) {
    MoveCursor(row_, target);
  } else if (end == End::kPreviousLine) {
    column_ = Modulo(target, columns_);
    // Rounds up the number of rows crossed. With 80 columns, a target of -5 gives column 75 one
    // row up, -80 gives column 0 still one row up, and -81 gives column 79 two rows up.
    CursorUp((columns_ - target - 1) / columns_, up);
  } else {
    MoveCursor(row_, end == End::kWrap ? Modulo(target, columns_) : 0);
  }
}

void TermP12::HostLeft(int32_t n) {
  int32_t count = n;
  if (DoubleWidthRow(row_)) {
    widthAdjusted_ = true;
    // Takes the smaller of twice the count and the count plus half the column. For a count of 10,
    // column 6 gives 13 and column 40 gives 20.
    count = n + column_ / 2 < n ? n + column_ / 2 : 2 * n;
  }
  // Outside the region the move runs back over rows and wraps within its band. On the region's top
  // row it halts at column 0, so moving left never scrolls the region.
  if (!InRegion(row_)) {
    CursorLeft(count, End::kPreviousLine, End::kWrap);
  } else if (row_ == regionTop_) {
    CursorLeft(count, End::kStop, End::kStop);
  } else {
    CursorLeft(count, End::kPreviousLine, End::kStop);
  }
}

void TermP12::HostRight(int32_t n) {
  int32_t count = n;
  if (DoubleWidthRow(row_)) {
    widthAdjusted_ = true;
    const int32_t half = n + (columns_ - column_) / 2;
    // The mirror of the left move, measured to the right edge: with 80 columns and a count of 10,
    // column 70 gives 15 and column 20 gives 20.
    count = half < n ? half : 2 * n;
  }
  if (AboveRegion(row_)) {
    CursorRight(count, End::kNextLine, End::kWrap);
  } else if (row_ == RegionLast()) {
    CursorRight(count, End::kStop, End::kStop);
  } else if (InRegion(row_)) {
    CursorRight(count, End::kNextLine, End::kStop);
  } else {
    CursorRight(count, End::kNextLine, End::kWrap);
  }
}

void TermP12::TabMove(int32_t n) {
  const TabStops& tabs = Session().Tabs();
  if (!tabs.Any() || n == 0) return;
  const int32_t start = column_;
  int32_t column = start;
  const int32_t direction = n > 0 ? 1 : -1;
  for (int32_t i = 0; i < std::abs(n); ++i) {
    // The search is circular, so a stop on the wrong side of the start means it has gone round.
    // The move then ends at the screen's edge instead: column 0 going left, the last column going
    // right.
    const int32_t next = tabs.NextCircular(direction, column, columns_);
    if (next < 0) break;
    if (direction < 0 && next >= start) {
      column = 0;
      break;
    }
    if (direction > 0 && next <= start) {
      column = columns_ - 1;
      break;
    }
    column = next;
  }
  MoveCursor(row_, column);
}

void TermP12::SkipProtected() {
  const int32_t rowStart = Index(row_, 0);
  const int32_t found = FindCell(CursorIndex() - 1, 1, LastCell() + 1, false, [&](int32_t at) {
    return at >= rowStart + columns_ || !IsProtected(at);
  });
  // With no unprotected cell left in the row, the cursor goes to column 0 of the same row, not to
  // the next one.
  MoveCursor(row_, found < 0 || found >= rowStart + columns_ ? 0 : found - rowStart);
}

// ---- scrolling a band ----------------------------------------------------------

void TermP12::ScrollBandUp(int32_t first, int32_t last, int32_t n) {
  CellAttr attribute = defaultAttribute_;
  // Outside ANSI the new rows take the attribute of the band's last cell. It must be read before
  // the scroll moves that cell away.
  if (!Ansi()) Session().ReadCell(&attribute, last, columns_ - 1);
  screen_.ScrollUp(first, last, n, attribute, blank_);
  MoveFlagRows(first, last, n, true);
}

void TermP12::ScrollBandDown(int32_t first, int32_t last, int32_t n) {
  screen_.ScrollDown(first, last, n, defaultAttribute_, blank_);
  MoveFlagRows(first, last, n, false);
}

void TermP12::MoveFlagRows(int32_t first, int32_t last, int32_t n, bool up) {
  if (cellFlags_.empty() || first > last) return;
  // A count larger than the band is cut to its height, 30 to 16 in a band of 16 rows, before it is
  // turned into cells.
  const int32_t rows = std::min(n, last - first + 1);
  ShiftShadowArea(cellFlags_, columns_, first, 0, last, columns_ - 1,
                  static_cast<int32_t>(up ? ShiftDirection::kTowardStart : ShiftDirection::kTowardEnd),
                  rows * columns_, uint8_t{0}, uint8_t{0xFF});
}

}  // namespace ql::termp12
