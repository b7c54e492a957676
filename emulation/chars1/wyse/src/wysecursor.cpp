// Cursor moves inside the current page: the view that follows the cursor
// through a page longer than its window, the wrap types at the edges,
// locked lines passed over, protected cells skipped, tab stops and fields.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "wyse/wyse.h"

namespace ql::wyse {
namespace {

// The next set stop after the column (direction 1) or before it (-1),
// searching on round the line's width; a lone stop under the cursor is a
// whole turn away, so it is the answer. -1 when there is none.
int32_t StopRound(const TabStops& tabs, int32_t direction, int32_t column, int32_t width) {
  const int32_t stop = tabs.NextCircular(direction, column, width);
  return stop < 0 && column < width && tabs.IsSet(column) ? column : stop;
}

}  // namespace

void Wyse::ShowCursorLine(int32_t line) {
  if (line < topRow_ || line >= topRow_ + windowRows_) {
    topRow_ = line < topRow_ ? line : line - windowRows_ + 1;
    topRow_ = std::clamp(topRow_, 0, std::max(pageLines_ - windowRows_, 0));
    RefreshWindow(topRow_);
  }
  cursorRow_ = windowTop_ + line - topRow_;
  statusDirty_ = true;
}

void Wyse::MoveCursorTo(int32_t line, int32_t column) {
  line = std::clamp(line, 0, std::max(pageLines_ - 1, 0));
  column = std::clamp(column, 0, screenCols_ - 1);
  if (line < topRow_ || line >= topRow_ + windowRows_) {
    topRow_ = std::min(line, std::max(pageLines_ - windowRows_, 0));
    RefreshWindow(topRow_);
  }
  cursorRow_ = windowTop_ + line - topRow_;
  cursorCol_ = column;
  statusDirty_ = true;
  if (LineLocked(line)) CursorDown(1, scrollMode_, true);
  // What the user types (or the module processes again) never lands on a
  // protected cell; the host addresses any cell.
  if (Wyse60Or350() && protectMode_ && Session().InputKind() != EmulSession::kInputFromHost) SkipProtected(1);
  if (BothWindowsOnOnePage()) RefreshOtherWindow(topRow_);
}

void Wyse::CursorDown(int32_t count, int32_t type, bool fromWriter) {
  count = std::max(count, 1);
  int32_t target = CursorLine() + count;
  // Each locked line passed over is one more step, at most once round
  // the page.
  bool atEdge = false;
  for (int32_t steps = 0;; ++steps) {
    if (target >= pageLines_) {
      atEdge = true;
      if (autoPage_) {
        const int32_t column = cursorCol_;
        SelectPage(currentPage_ + 1);
        topRow_ = 0;
        RefreshWindow(0);
        cursorCol_ = column;
        target = 0;
      } else if (type == kWrapAround) {
        target %= pageLines_;
      } else if (type == kWrapScroll) {
        const int32_t lines = std::min(target - pageLines_ + 1, pageLines_);
        ShiftCells(0, 0, pageLines_ - 1, screenCols_ - 1, kShiftDelete, lines * screenCols_, Blank(), 0, 0, 0, 0,
                   false, true);
        target = pageLines_ - 1;
      } else {
        target = pageLines_ - 1;
      }
    }
    if (!LineLocked(target) || steps >= pageLines_) break;
    // Below a locked last line there is nowhere to go: the cursor stays.
    if (atEdge && type != kWrapAround && !autoPage_) {
      target = CursorLine();
      break;
    }
    target += 1;
  }
  ShowCursorLine(target);
  if (protectMode_ && !fromWriter) SkipProtected(1);
}

void Wyse::CursorUp(int32_t count, int32_t type, bool fromWriter) {
  count = std::max(count, 1);
  if (autoPage_) type = kWrapStop;
  int32_t target = CursorLine() - count;
  bool atEdge = false;
  for (int32_t steps = 0;; ++steps) {
    if (target < 0) {
      atEdge = true;
      if (type == kWrapAround) {
        target = ((target % pageLines_) + pageLines_) % pageLines_;
      } else if (type == kWrapScroll) {
        const int32_t lines = std::min(-target, pageLines_);
        ShiftCells(0, 0, pageLines_ - 1, screenCols_ - 1, kShiftInsert, lines * screenCols_, Blank(), 0, 0, 0, 0,
                   false, true);
        target = 0;
      } else {
        target = 0;
      }
    }
    if (!LineLocked(target) || steps >= pageLines_) break;
    if (atEdge && type != kWrapAround) {
      target = CursorLine();
      break;
    }
    target -= 1;
  }
  ShowCursorLine(target);
  if (protectMode_ && !fromWriter) SkipProtected(-1);
}

void Wyse::CursorRight(int32_t count, int32_t type, int32_t verticalType) {
  cursorCol_ += std::max(count, 1) % screenCols_;
  statusDirty_ = true;
  if (cursorCol_ >= screenCols_) {
    if (type == kWrapAround) {
      cursorCol_ -= screenCols_;
    } else if (type == kWrapNextLine) {
      cursorCol_ -= screenCols_;
      CursorDown(1, verticalType, true);
    } else {
      cursorCol_ = screenCols_ - 1;
    }
  }
  if (protectMode_) SkipProtected(1);
}

void Wyse::CursorLeft(int32_t count, int32_t type, int32_t verticalType) {
  cursorCol_ -= std::max(count, 1) % screenCols_;
  statusDirty_ = true;
  if (cursorCol_ < 0) {
    if (type == kWrapAround) {
      cursorCol_ += screenCols_;
    } else if (type == kWrapNextLine) {
      CursorUp(1, verticalType, true);
      cursorCol_ += screenCols_;
    } else {
      cursorCol_ = 0;
    }
  }
  if (protectMode_) SkipProtected(-1);
}

void Wyse::CarriageReturn() {
  cursorCol_ = 0;
  statusDirty_ = true;
  if (personality == kWyse50 && protectMode_) SkipProtected(1);
}

void Wyse::TabForward(int32_t count, bool wrap, int32_t verticalType) {
  for (int32_t i = 0; i < std::max(count, 1); ++i) {
    const int32_t stop = StopRound(Session().Tabs(), 1, cursorCol_, screenCols_);
    if (stop > cursorCol_) {
      cursorCol_ = stop;
    } else if (wrap) {
      CursorDown(1, verticalType);
      cursorCol_ = std::max(stop, 0);
    } else {
      cursorCol_ = screenCols_ - 1;
    }
  }
  statusDirty_ = true;
}

void Wyse::TabBackward(int32_t count, bool wrap, int32_t verticalType) {
  for (int32_t i = 0; i < std::max(count, 1); ++i) {
    const int32_t stop = StopRound(Session().Tabs(), -1, cursorCol_, screenCols_);
    if (stop >= 0 && stop < cursorCol_) {
      cursorCol_ = stop;
    } else if (wrap) {
      CursorUp(1, verticalType);
      cursorCol_ = std::max(stop, 0);
    } else {
      cursorCol_ = 0;
    }
  }
  statusDirty_ = true;
}

void Wyse::NextField() {
  int32_t line = CursorLine();
  int32_t column = cursorCol_;
  if (!IsProtected(line, column) && !NextCodeMatch(line, column, kCodeProtected, kCodeProtected)) return;
  if (!NextCodeMatch(line, column, 0, kCodeProtected)) return;
  ShowCursorLine(line);
  cursorCol_ = column;
}

void Wyse::PreviousField() {
  int32_t line = CursorLine();
  int32_t column = cursorCol_;
  // Back over the current field and the protected cells before it, back
  // over the previous field, then forward onto its first cell.
  if (!IsProtected(line, column) && !PrevCodeMatch(line, column, kCodeProtected, kCodeProtected)) return;
  if (!PrevCodeMatch(line, column, 0, kCodeProtected)) return;
  if (!PrevCodeMatch(line, column, kCodeProtected, kCodeProtected)) return;
  NextCodeMatch(line, column, 0, kCodeProtected);
  ShowCursorLine(line);
  cursorCol_ = column;
}

void Wyse::SkipProtected(int32_t direction) {
  int32_t line = CursorLine();
  int32_t column = cursorCol_;
  if (line >= screenRows_ || !IsProtected(line, column)) return;
  const bool found = direction > 0 ? NextCodeMatch(line, column, 0, kCodeProtected)
                                   : PrevCodeMatch(line, column, 0, kCodeProtected);
  if (!found) return;
  ShowCursorLine(line);
  cursorCol_ = column;
}

void Wyse::PlaceCursor() const { screen_.MoveCursor(KernelRow(cursorRow_), cursorCol_); }

}  // namespace ql::wyse
