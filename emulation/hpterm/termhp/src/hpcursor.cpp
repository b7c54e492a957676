// The cursor in HP mode: carriage return and backspace, the relative moves
// (wrapping round the screen), home up and home down, tabs and back tabs
// between the margins, and the margins themselves.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

constexpr int32_t kLastRow = HPEm::kTextRows - 1;

}  // namespace

void HPEm::CarriageReturn() {
  spowLatch_ = true;
  PlaceCursor(cursorRow_, leftMargin_);
}

void HPEm::Backspace(bool fromKeyboard) {
  if (cursorColumn_ > 0) PlaceCursor(cursorRow_, cursorColumn_ - 1);
  if (!fromKeyboard || !DestructiveBackspace || !memory_.Allocated()) return;
  if (Insert != 0) {
    DeleteCharacter();
  } else if (!(Format != 0 && memory_.Protected(CursorLine(), cursorColumn_))) {
    WriteAtCursor(u' ');
  }
}

void HPEm::CursorUp() { PlaceCursor((cursorRow_ + kLastRow) % kTextRows, cursorColumn_); }

void HPEm::CursorDown() { PlaceCursor((cursorRow_ + 1) % kTextRows, cursorColumn_); }

void HPEm::CursorRight() {
  if (cursorColumn_ < memory_.Columns() - 1)
    PlaceCursor(cursorRow_, cursorColumn_ + 1);
  else
    PlaceCursor((cursorRow_ + 1) % kTextRows, 0);
}

void HPEm::CursorLeft() {
  if (cursorColumn_ > 0)
    PlaceCursor(cursorRow_, cursorColumn_ - 1);
  else
    PlaceCursor((cursorRow_ + kLastRow) % kTextRows, memory_.Columns() - 1);
}

void HPEm::HomeUp() {
  if (addressCapture_) return;
  if (Format != 0) {
    int32_t line = 0;
    int32_t column = 0;
    if (memory_.Protected(line, column) && !NextUnprotected(1, line, column)) column = 0;
    SetTopLine(line > kLastRow ? line : 0);
    PlaceCursor(line - topLine_, column);
    return;
  }
  SetTopLine(0);
  PlaceCursor(lockedRows_, leftMargin_);
}

void HPEm::HomeDown() {
  int32_t row = lastLine_ - topLine_ + 1;
  if (row > kLastRow) {
    SetTopLine(lastLine_ - (kLastRow - 1));
    row = kLastRow;
  }
  if (row >= 1 && memory_.Char(lastLine_, 0) == u'\0') --row;
  PlaceCursor(row, leftMargin_);
}

void HPEm::HorizontalTab() {
  if (Format != 0) {
    NextField();
    return;
  }
  const int32_t from = std::max(cursorColumn_, leftMargin_);
  if (cursorColumn_ < rightMargin_) {
    const int32_t stop = Session().Tabs().NextCircular(1, from, rightMargin_ + 1);
    if (stop > from) {
      PlaceCursor(cursorRow_, stop);
      return;
    }
  }
  // No stop before the right margin: the left margin of the next row.
  if (cursorRow_ < kLastRow) {
    PlaceCursor(cursorRow_ + 1, leftMargin_);
  } else {
    cursorColumn_ = leftMargin_;
    LineFeed();
  }
}

void HPEm::BackTab() {
  if (Format != 0) {
    PreviousField();
    return;
  }
  int32_t row = cursorRow_;
  int32_t from = std::min(rightMargin_ + 1, cursorColumn_);
  if (cursorColumn_ <= leftMargin_) {
    // From the right margin of the row above.
    from = rightMargin_ + 1;
    if (--row < 0) {
      if (topLine_ > 0) SetTopLine(topLine_ - 1);
      row = 0;
    }
  }
  const int32_t stop = Session().Tabs().NextCircular(-1, from, from + 1);
  PlaceCursor(row, stop > leftMargin_ ? stop : leftMargin_);
}

void HPEm::SetLeftMargin() {
  if (cursorColumn_ > rightMargin_)
    Session().Beep();
  else
    leftMargin_ = cursorColumn_;
}

void HPEm::SetRightMargin() {
  if (cursorColumn_ < leftMargin_)
    Session().Beep();
  else
    rightMargin_ = cursorColumn_;
}

void HPEm::ClearMargins() {
  leftMargin_ = 0;
  rightMargin_ = std::max(memory_.Columns(), 1) - 1;
  if (addressCapture_) return;
  spowLatch_ = false;
  HomeUp();
}

}  // namespace ql::termhp
