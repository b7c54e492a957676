// The cursor: absolute addressing in its three encodings, row and column
// setting, the scrolling area's top, save and restore, the cursor style,
// the advance after written text with its right-margin and last-line rules,
// and the single-step movement controls.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

// The highest top of the scrolling area: it leaves at least one row below.
constexpr int32_t kLastScrollTop = 22;

// Parameter `i` of the sequence as a coordinate: its code less a space,
// 0 for a code below one.
int32_t Coordinate(const ControlParameters& parameters, size_t i) {
  const int32_t p = i < parameters.sequence.size() ? parameters.sequence[i] : 0;
  return std::max(p - 32, 0);
}

}  // namespace

void FreeEx::PlaceCursor(int32_t row, int32_t column) {
  cursor_ = {std::clamp(row, 0, LastRow()), std::clamp(column, 0, Width - 1)};
}

// ---- addressing --------------------------------------------------------------------

// ESC = p1 p2.
void FreeEx::AddressCursor(const ControlParameters& parameters) {
  PlaceCursor(Coordinate(parameters, 2), Coordinate(parameters, 3));
  Epilogue();
  MarkCursor();
}

// ESC - p1 p2 p3: p1 chooses a page the terminal does not have.
void FreeEx::AddressCursorPage(const ControlParameters& parameters) {
  PlaceCursor(Coordinate(parameters, 3), Coordinate(parameters, 4));
  Epilogue();
  MarkCursor();
}

// ESC ^] d1 R d2 C: one-based decimal row and column.
void FreeEx::AddressCursorDecimal(const ControlParameters& parameters) {
  PlaceCursor(parameters.Number(0) - 1, parameters.Number(1) - 1);
  Epilogue();
  MarkCursor();
}

void FreeEx::SetCursorRow(const ControlParameters& parameters) {
  PlaceCursor(Coordinate(parameters, 2), cursor_.column);
  Epilogue();
  MarkCursor();
}

void FreeEx::SetCursorColumn(const ControlParameters& parameters) {
  PlaceCursor(cursor_.row, Coordinate(parameters, 2));
  Epilogue();
  MarkCursor();
}

// ESC m p1 p2 p3: p1 "0" sets the top, "1" moves it by p2 - 32; a top
// that would leave no row below is not taken. p3 is not used. No epilogue.
void FreeEx::SetScrollTop(const ControlParameters& parameters) {
  const char16_t how = parameters.sequence.size() > 2 ? parameters.sequence[2] : 0;
  const int32_t p2 = parameters.sequence.size() > 3 ? parameters.sequence[3] - 32 : -1;
  const int32_t top = how == u'1' ? scrollTop_ + p2 : how == u'0' ? p2 : -1;
  if (top >= 0 && top <= kLastScrollTop) scrollTop_ = top;
  PlaceCursor(scrollTop_, 0);
}

void FreeEx::RestoreCursor() { PlaceCursor(savedCursor_.row, savedCursor_.column); }

// ESC . p: the kernel's cursor record changed by p; any other p writes it
// back as it was.
void FreeEx::SetCursorStyle(const ControlParameters& parameters) {
  screen_.ReadCursorDetails(cursorDetails_);
  const auto show = [&](uint8_t blink, int32_t shape) {
    cursorDetails_.visible = 1;
    cursorDetails_.blink = blink;
    cursorDetails_.shape = shape;
  };
  switch (parameters.Final()) {
    case u'0': cursorDetails_.visible = 0; break;
    case u'1': case u'4': show(1, 1); break;
    case u'2': show(0, 1); break;
    case u'3': show(1, 3); break;
    default: break;
  }
  screen_.SetCursorDetails(cursorDetails_);
  Epilogue();
}

// ---- the advance after text and the line feed ----------------------------------------

void FreeEx::AdvanceCursor(int32_t count) {
  cursor_.column += count;
  if (cursor_.column >= Width) {
    cursor_.column -= Width;
    if (Truncate) {
      cursor_.column = Width - 1;
    } else if (modes_.Has(ModeFlags::kProtectMode)) {
      cursor_.row = cursor_.row < LastRow() ? cursor_.row + 1 : std::min(scrollTop_, LastRow());
    } else {
      LineFeed(AutoScroll);
    }
  }
  SkipProtected(Direction::kForward);
}

// Below the last host row one row down; on it LOOP returns to the top of
// the scrolling area and SCROLL scrolls it; STOP and WRAP stay.
void FreeEx::LineFeed(int32_t mode) {
  if (cursor_.row < LastRow()) {
    ++cursor_.row;
    return;
  }
  if (mode == kLoop)
    cursor_.row = std::min(scrollTop_, LastRow());
  else if (mode == kScroll)
    ScrollArea(kScrollUp);
}

// ---- single steps ------------------------------------------------------------------

// From column 0 to the last column of the row above; home stays.
void FreeEx::Backspace() {
  if (cursor_.row != 0 || cursor_.column != 0) {
    if (cursor_.column > 0) {
      --cursor_.column;
    } else {
      --cursor_.row;
      cursor_.column = Width - 1;
    }
    SkipProtected(Direction::kBackward);
  }
  Epilogue();
  MarkCursor();
}

void FreeEx::CarriageReturn() {
  cursor_.column = 0;
  SkipProtected(Direction::kForward);
  Epilogue();
  MarkCursor();
}

// LF keeps the column and does not skip protected cells.
void FreeEx::LineFeedControl() {
  LineFeed(AutoScroll);
  Epilogue();
  MarkCursor();
}

// US: the row step of LF, then the start of the row.
void FreeEx::NewLine() {
  LineFeed(AutoScroll);
  cursor_.column = 0;
  SkipProtected(Direction::kForward);
  Epilogue();
  MarkCursor();
}

void FreeEx::CursorHome() {
  cursor_ = {0, 0};
  SkipProtected(Direction::kForward);
  Epilogue();
  MarkCursor();
}

void FreeEx::CursorRight() {
  AdvanceCursor(1);
  Epilogue();
  MarkCursor();
}

// ^K stops at the top of the scrolling area.
void FreeEx::CursorUp() {
  if (cursor_.row > scrollTop_) --cursor_.row;
  Epilogue();
  MarkCursor();
}

// SYN stops at the last host row and never scrolls.
void FreeEx::CursorDown() {
  if (cursor_.row < LastRow()) ++cursor_.row;
  Epilogue();
  MarkCursor();
}

// ESC j: on the top of the scrolling area the area scrolls down, except
// in protect mode.
void FreeEx::ReverseLineFeed() {
  if (cursor_.row > scrollTop_)
    --cursor_.row;
  else if (cursor_.row == scrollTop_ && !modes_.Has(ModeFlags::kProtectMode))
    ScrollArea(kScrollDown);
  Epilogue();
  MarkCursor();
}

}  // namespace ql::freedom
