// The cursor's moves: line feeds and reverse line feeds with the roll
// modes, moves right and left across the margins, the horizontal window
// that follows the cursor along the 162-column line, and the skip over
// protected cells.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "termdg/dgem.h"

namespace ql::termdg {

// ---- the window ----------------------------------------------------------------

void DGEm::PlaceWindow(int32_t left) {
  // The window must lie wholly within the line: 80 columns wide on a line of 162, it can start at
  // 82 at most.
  left = std::clamp(left, 0, kImageColumns - columns_);
  if (left == windowLeft_) return;
  // The pending run is read back from the image at windowLeft_ + runColumn_, so it has to be
  // written out before windowLeft_ changes.
  FlushRun();
  windowLeft_ = left;
  RedrawWholeWindow();
}

void DGEm::MoveWindowBy(int32_t columns) {
  if (!hScroll_) return;
  PlaceWindow(windowLeft_ + columns);
  // The cursor keeps its place on the line. If the window has moved away from it, PlaceCursor
  // hides it until it is in view again.
  PlaceCursor(row_, column_);
}

void DGEm::SetCursorColumn(int32_t column) {
  column_ = std::clamp(column, 0, kImageColumns - 1);
  if (hScroll_ && class400_) {
    // This path also holds the column within the margins; the other one limits it to the line
    // alone.
    ScrollWindowTo(column_);
  } else {
    screenColumn_ = column_ - windowLeft_;
  }
}

void DGEm::SetCursor(int32_t row, int32_t column) {
  row_ = std::clamp(row, 0, kRows - 1);
  column_ = std::clamp(column, 0, class400_ ? kImageColumns - 1 : columns_ - 1);
  // The window does not follow here, so for the 400 class the screen column may lie outside the
  // display. PlaceCursor then hides the cursor.
  screenColumn_ = column_ - windowLeft_;
}

void DGEm::ScrollWindowTo(int32_t column) {
  if (!hScroll_) return;
  column = std::clamp(column, left_, right_);
  const int32_t width = columns_;
  int32_t left;
  bool redraw = false;
  // In DG mode the window starts at the left margin where it can. With width 80 and left margin 0,
  // column 100 gives 21, which puts the cursor in the last display column; a left margin of 90
  // gives 82, the furthest start.
  if (terminalMode_ == kDgTerminal) {
    if (left_ > kImageColumns - width) {
      left = kImageColumns - width;
    } else if (column - left_ > width - 1) {
      left = column - width + 1;
    } else if (textWritten_ && right_ <= width - 1) {
      left = 0;
    } else {
      left = left_;
    }
  } else if (left_ > kImageColumns - width) {
    // In ANSI mode the window ends at the right margin instead: margins 90 and 120 with width 80
    // give 41.
    left = right_ - width + 1;
  } else if (column - left_ > width - 1) {
    left = column - width + 1;
    // The window is drawn again here even when its start stays the same.
    redraw = true;
  } else {
    left = right_ > width - 1 ? left_ : 0;
  }
  left = std::clamp(left, 0, kImageColumns - width);
  column_ = column;
  if (left != windowLeft_ || redraw) {
    FlushRun();
    windowLeft_ = left;
    RedrawWholeWindow();
  }
  screenColumn_ = column_ - windowLeft_;
}

void DGEm::ScrollWindowStep(Direction direction) {
  if (!hScroll_ || !class400_) return;
  const int32_t old = windowLeft_;
  int32_t left = old;
  if (direction == Direction::kLeft) {
    // The window moves only when the cursor has left it and is still within the margin; it then
    // moves just far enough to show the cursor at its edge.
    if (column_ < old && column_ >= left_ && old > 0) left = column_;
  } else if (column_ > old + columns_ - 1 && column_ <= right_) {
    // With the window at 0 and width 80, column 80 gives a new start of 1.
    left = column_ - columns_ + 1;
  }
  left = std::clamp(left, 0, kImageColumns - columns_);
  if (left == old) return;
  FlushRun();
  windowLeft_ = left;
  screenColumn_ = column_ - windowLeft_;
  const int32_t shift = std::abs(left - old);
  // After so long a move none of the old cells stay in view, so shifting them would gain nothing.
  if (shift >= columns_) {
    RedrawWholeWindow();
    return;
  }
  // The window's cells move by the shift; the image's columns they
  // uncover are drawn into the cells left behind.
  const CellAttr& fill = BlankAttribute();
  if (left < old) {
    screen_.ScrollRect({0, 0}, {kRows - 1, columns_ - 1}, ScrollDirection::kRight, shift, fill);
    // From start 10 to start 7 the cells move right by 3, and image columns 7 to 9 fill display
    // columns 0 to 2.
    RedrawWindow(0, 0, 0, left, kRows - 1, old - 1);
  } else {
    screen_.ScrollRect({0, 0}, {kRows - 1, columns_ - 1}, ScrollDirection::kLeft, shift, fill);
    // From start 0 to start 1 at width 80, image column 80 is drawn into display column 79.
    RedrawWindow(0, columns_ - shift, 0, old + columns_, kRows - 1, left + columns_ - 1);
  }
}

// ---- lines -----------------------------------------------------------------------

void DGEm::ScrollMarginRows(int32_t lines, bool up) {
  // The run remembers its row, so it must reach the display before the rows move.
  FlushRun();
  lines = std::min(lines, MarginHeight());
  // The image rows move over their full width, including columns outside the window, so that a
  // later redraw shows the scrolled text.
  if (class400_) ShiftImageRows(top_, bottom_, 0, kImageColumns - 1, lines, up);
  const CellAttr& fill = BlankAttribute();
  if (windowLeft_ == 0) {
    if (up) {
      screen_.ScrollUp(top_, bottom_, lines, fill);
    } else {
      screen_.ScrollDown(top_, bottom_, lines, fill);
    }
    return;
  }
  // The shift is counted in cells: two lines at width 80 are 160.
  screen_.ShiftRegion({top_, 0}, {bottom_, columns_ - 1}, up ? ShiftDirection::kTowardStart : ShiftDirection::kTowardEnd,
                      lines * columns_, fill);
}

void DGEm::LineDown(int32_t lines, int32_t rollMode) {
  // MoveDown is separate so that StepPastCell can change rows in the middle of text without moving
  // the display's cursor each time.
  MoveDown(lines, rollMode);
  PlaceCursor(row_, column_);
}

void DGEm::MoveDown(int32_t lines, int32_t rollMode) {
  // CursorRight passes 0 lines for a plain wrap at the margin, which counts as one here.
  lines = std::max(lines, 1);
  const int32_t height = MarginHeight();
  int32_t row = row_ + lines % height;
  // In a region one row high the remainder is always 0 and the row never passes the margin, so
  // that case is tested by itself.
  if (row > bottom_ || height == 1) {
    switch (rollMode) {
      case kRollStop:
        row = bottom_;
        break;
      case kRollLoop:
        // With rows 0 to 9, three lines down from row 8 give 11, which loops to row 1.
        row = row > bottom_ ? row - bottom_ + top_ - 1 : top_;
        break;
      case kRollScroll:
        row = bottom_;
        ScrollMarginRows(lines, true);
        break;
      default:
        // Any other mode lets the cursor go below the margin, as far as the last row of the
        // display.
        row = std::min(row, kRows - 1);
        break;
    }
  }
  row_ = std::clamp(row, 0, kRows - 1);
  if (class400_) SkipProtectedForward(row_, column_);
}

void DGEm::LineUp(int32_t lines, int32_t rollMode) {
  lines = std::max(lines, 1);
  const int32_t height = MarginHeight();
  int32_t row = row_ - lines % height;
  if (row < top_ || height == 1) {
    if (rollMode == kRollScroll) {
      row = top_;
      ScrollMarginRows(lines, false);
    } else {
      // Every mode other than scrolling goes round to the bottom margin.
      row = bottom_;
    }
  }
  row_ = std::clamp(row, 0, kRows - 1);
  if (class400_) SkipProtectedBackward(row_, column_);
  PlaceCursor(row_, column_);
}

// ---- columns ----------------------------------------------------------------------

void DGEm::CursorRight(int32_t columns, int32_t rollMode) {
  columns = std::max(columns, 1);
  const int32_t width = MarginWidth();
  const int32_t lines = columns / width;
  // The limit is one past the last column, so that a right margin at the end of the line can still
  // be seen to be passed.
  column_ = std::min(column_ + columns % width, kImageColumns);
  if (class400_) {
    const bool scrolling = hScroll_;
    // Without column 81, the step onto the first column past the display width must not move the
    // window. Scrolling is held for this step and restored right after.
    if (column_ == columns_ && !Show81) hScroll_ = false;
    ScrollWindowStep(Direction::kRight);
    hScroll_ = scrolling;
  }
  if (column_ > right_ || lines > 0) {
    column_ = left_;
    if (class400_) ScrollWindowTo(left_);
    LineDown(lines, rollMode);
  }
  column_ = std::min(column_, class400_ ? kImageColumns - 1 : columns_ - 1);
  if (class400_) {
    SkipProtectedForward(row_, column_);
    if (hScroll_) screenColumn_ = column_ - windowLeft_;
  }
  PlaceCursor(row_, column_);
}

void DGEm::CursorLeft(int32_t columns) {
  columns = std::max(columns, 1);
  const int32_t width = MarginWidth();
  const int32_t lines = columns / width;
  // The column may fall below 0 here; the margin test below then wraps it to the right margin.
  column_ -= columns % width;
  if (class400_) ScrollWindowStep(Direction::kLeft);
  if (column_ < left_ || lines > 0) {
    column_ = right_;
    if (class400_) ScrollWindowTo(right_);
    // Looping means that moving left from the top row goes to the bottom margin and never scrolls
    // text.
    LineUp(lines, kRollLoop);
  }
  column_ = std::max(column_, 0);
  if (class400_) {
    SkipProtectedBackward(row_, column_);
    if (hScroll_) screenColumn_ = column_ - windowLeft_;
  }
  PlaceCursor(row_, column_);
}

void DGEm::Home() {
  row_ = top_;
  SetCursorColumn(left_);
  SkipProtectedForward(row_, column_);
  PlaceCursor(row_, column_);
}

// ---- protected cells ----------------------------------------------------------------

void DGEm::SkipProtected(int32_t row, int32_t column, int32_t direction) {
  if (!protectEnabled_ || !class400_ || !IsProtected(row, column)) return;
  // The margin region's cells in the order the cursor walks them: along
  // each row from the left margin to the right, the rows from the top
  // margin down, round from the end to the start. A start outside the
  // region walks on from the nearest cell of it.
  const int32_t width = MarginWidth();
  const int32_t cells = width * MarginHeight();
  // Cells are numbered along the region: with top margin 2, left margin 10 and width 20, cell 45
  // is row 4, column 15.
  const auto at = [&](int32_t cell) { return std::pair{top_ + cell / width, left_ + cell % width}; };
  const auto unprotected = [&](int32_t cell) {
    const auto [r, c] = at(cell);
    return !IsProtected(r, c);
  };
  const int32_t nearest = (std::clamp(row, top_, bottom_) - top_) * width + std::clamp(column, left_, right_) - left_;
  const bool inside = row >= top_ && row <= bottom_ && column >= left_ && column <= right_;
  // A start outside the region takes the nearest cell if that one is free; otherwise the search
  // runs from there in the given direction.
  const int32_t found =
      !inside && unprotected(nearest) ? nearest : FindCell(nearest, direction, cells, true, unprotected);
  if (found < 0) {
    // Every cell is protected: the cursor stays, and its cell is free.
    image_.SetCode(Index(row, column), ImageCode(row, column) & ~kDgProtected);
    return;
  }
  const auto [foundRow, foundColumn] = at(found);
  row_ = foundRow;
  column_ = foundColumn;
  screenColumn_ = column_ - windowLeft_;
  // The cell found may lie outside the window, which then follows and sets the screen column
  // again.
  if (!InWindow(column_)) ScrollWindowTo(column_);
}

}  // namespace ql::termdg
