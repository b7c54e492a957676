// Cursor motion, each leaving the screen by an explicit mode, and the
// writing of host characters at the cursor.
#include <algorithm>
#include <cstring>

#include "prime25/prime25.h"

namespace ql::prime25 {

void Prime25::MoveCursor(int32_t row, int32_t column) {
  cursorRow_ = std::clamp(row, 0, rows_ - 1);
  cursorColumn_ = std::clamp(column, 0, columns_ - 1);
  cursorPosition_ = Position(cursorRow_, cursorColumn_);
  // Within host data the display's cursor moves once, at its end: a
  // repaint moves the cursor for every address, marker and run of text.
  displayCursorPending_ = true;
  if (!Session().InHostData()) PutDisplayCursor();
}

void Prime25::PutDisplayCursor() {
  if (!displayCursorPending_) return;
  displayCursorPending_ = false;
  screen_.MoveCursor(cursorRow_, cursorColumn_);
}

// STOP holds the first or last row, LOOP takes the row round the screen,
// SCROLL moves the text rows one row and holds the edge, WRAP leaves the
// row to MoveCursor's clamp.
int32_t Prime25::VerticalTarget(int32_t delta, int32_t mode) {
  const int32_t row = cursorRow_ + delta;
  if (row >= 0 && row < rows_) return row;
  const bool below = row >= rows_;
  switch (mode) {
    case kStop:
      return below ? rows_ - 1 : 0;
    case kLoop:
      return (row % rows_ + rows_) % rows_;
    case kScroll:
      ScrollScreen(below);
      return below ? rows_ - 1 : 0;
    default:
      return row;
  }
}

// In protect mode the cursor does not rest on a protected cell.
void Prime25::AfterMotion(bool forward) {
  if (protectMode_ && IsProtected(cursorPosition_)) FindUnprotected(forward);
}

void Prime25::CursorUp(int32_t rows, int32_t mode) {
  MoveCursor(VerticalTarget(-std::max(rows, 1), mode), cursorColumn_);
  AfterMotion(false);
}

void Prime25::CursorDown(int32_t rows, int32_t mode) {
  MoveCursor(VerticalTarget(std::max(rows, 1), mode), cursorColumn_);
  AfterMotion(true);
}

void Prime25::CursorRight(int32_t columns, int32_t wrap, int32_t mode) {
  int32_t column = cursorColumn_ + std::max(columns, 1) % columns_;
  int32_t row = cursorRow_;
  if (column >= columns_) {
    if (wrap == 0) {
      column = columns_ - 1;
    } else if (wrap == 1) {
      column %= columns_;
    } else if (wrap == 2) {
      row = VerticalTarget(1, mode);
      column -= columns_;
    }
  }
  MoveCursor(row, column);
  AfterMotion(true);
}

void Prime25::CursorLeft(int32_t columns, int32_t wrap, int32_t mode) {
  int32_t column = cursorColumn_ - std::max(columns, 1) % columns_;
  int32_t row = cursorRow_;
  if (column < 0) {
    if (wrap == 0) {
      column = 0;
    } else if (wrap == 1) {
      column += columns_;
    } else if (wrap == 2) {
      row = VerticalTarget(-1, mode);
      column += columns_;
    }
  }
  MoveCursor(row, column);
  AfterMotion(false);
}

// A pending repaint waits while the character and a marker it removes lie
// before the pending cells.
void Prime25::PutChar(char16_t character) {
  if (protectMode_ || (RepaintPending() && cursorPosition_ >= pendingFrom_ - 1)) FlushRepaint();
  const char16_t shown = Session().TranslateChar(character);
  if (shown == 0) return;
  if (protectMode_) {
    PutCharProtected(shown);
    return;
  }
  // A protected cell written without write protect takes the attribute
  // in force whatever it showed: the marker's repaint leaves it out.
  if (const int32_t marker = MarkerAt(cursorPosition_); marker >= 0)
    RemoveMarker(marker, IsProtected(cursorPosition_) && !writeProtect_);
  WriteCharAtCursor(shown);
  SetProtected(cursorPosition_, writeProtect_ || graphicsMode_);
  CursorRight(1, WrapMode(), lineMode_);
}

int32_t Prime25::ShownRun(const char16_t* text, int32_t length, bool asItCame, const char16_t*& shown) {
  shown = text;
  if (asItCame) return length;
  // Up to the first character the map leaves out; the loop's bound stays
  // as it is, for the compiler to keep it in a register.
  const EmulSession& session = Session();
  char16_t* const translated = shownRun_.data();
  int32_t n = 0;
  for (; n < length; ++n) {
    const char16_t c = session.TranslateChar(text[n]);
    if (c == 0) break;
    translated[n] = c;
  }
  shown = translated;
  return n;
}

int32_t Prime25::WritePlainRun(const char16_t* text, int32_t count, bool asItCame) {
  if (protectMode_ || writeProtect_ || graphicsMode_) return 0;
  if (IsProtected(cursorPosition_)) return WriteOverMarker(text, count, asItCame);
  int32_t length = std::min(count, columns_ - cursorColumn_);
  if (AnyProtected(cursorPosition_, cursorPosition_ + length - 1)) {
    const auto* cells = protectMap_.data() + cursorPosition_;
    length = static_cast<int32_t>(static_cast<const uint8_t*>(std::memchr(cells, 1, static_cast<size_t>(length))) - cells);
  }
  const char16_t* shown = text;
  length = ShownRun(text, length, asItCame, shown);
  if (const int32_t next = FirstMarkerFrom(cursorPosition_); next < markerCount_)
    length = std::min(length, markers_[static_cast<size_t>(next)].position - cursorPosition_);
  if (length <= 0) return 0;
  if (cursorPosition_ == pendingFrom_) {
    // The text opens the pending span: its cells take the span's
    // attribute now, and the span starts after them.
    screen_.WriteRun(cursorRow_, cursorColumn_, shown, length, Attr(pendingFlags_));
    pendingFrom_ = cursorPosition_ + length < Cells() ? cursorPosition_ + length : -1;
  } else {
    screen_.KeepOnWrite(false, true, false);
    screen_.WriteRun(cursorRow_, cursorColumn_, shown, length, Normal());
    screen_.KeepOnWrite(false, false, false);
  }
  // Past the last column auto wrap goes round to column 0 of the row.
  int32_t column = cursorColumn_ + length;
  if (column == columns_) column = AutoWrap ? 0 : columns_ - 1;
  MoveCursor(cursorRow_, column);
  return length;
}

// PutChar over the marker takes it out, repaints its span with the
// attribute before it (keeping chars) and writes the character with that
// attribute and the colours its cell shows; the run after it goes on with
// the attributes kept. Where nothing in the span is protected and the cell
// shows the module's colours, the span's fill leaves out the run's cells
// and the run takes the attribute itself.
int32_t Prime25::WriteOverMarker(const char16_t* text, int32_t count, bool asItCame) {
  const int32_t marker = MarkerAt(cursorPosition_);
  if (marker < 0 || cursorColumn_ + 1 >= columns_) return 0;
  const int32_t end = marker + 1 < markerCount_ ? markers_[static_cast<size_t>(marker + 1)].position - 1 : Cells() - 1;
  if (AnyProtected(cursorPosition_ + 1, end)) return 0;
  const char16_t* shown = text;
  const int32_t length = ShownRun(text, std::min({count, columns_ - cursorColumn_, end + 1 - cursorPosition_}),
                                  asItCame, shown);
  if (length <= 0) return 0;
  CellAttr cell;
  Session().ReadCell(&cell, cursorRow_, cursorColumn_);
  if (!(cell == Attr(cell.flags))) return 0;
  if (RepaintPending() && cursorPosition_ >= pendingFrom_ - 1) FlushRepaint();
  // The attribute in force before the marker: its predecessor's.
  const uint32_t flags = AttributeFlags(marker > 0 ? markers_[static_cast<size_t>(marker - 1)].code : 0);
  DropMarker(marker);
  SetProtected(cursorPosition_, false);
  RepaintAttributes(cursorPosition_ + length, end, flags, false);
  screen_.WriteRun(cursorRow_, cursorColumn_, shown, length, Attr(flags));
  int32_t column = cursorColumn_ + length;
  if (column == columns_) column = AutoWrap ? 0 : columns_ - 1;
  MoveCursor(cursorRow_, column);
  return length;
}

// Past protected cells and markers; a cell that stays protected rings.
void Prime25::PutCharProtected(char16_t shown) {
  if (IsProtected(cursorPosition_)) FindUnprotected(true);
  const int32_t start = cursorPosition_;
  while (MarkerAt(cursorPosition_) >= 0) {
    CursorRight(1, WrapMode(), lineMode_);
    if (cursorPosition_ == start) return;
  }
  if (IsProtected(cursorPosition_)) {
    Session().Beep();
    return;
  }
  WriteCharAtCursor(shown);
  SetProtected(cursorPosition_, writeProtect_ || graphicsMode_);
  CursorRight(1, WrapMode(), lineMode_);
}

// The character keeps the cell's attribute; written protected it takes
// the protected attribute's flags too, and a protected cell shows the
// attribute its marker gives.
void Prime25::WriteCharAtCursor(char16_t shown) {
  CellAttr cell;
  Session().ReadCell(&cell, cursorRow_, cursorColumn_);
  if (writeProtect_)
    cell.flags |= protectedAttr_.flags;
  else if (IsProtected(cursorPosition_))
    cell.flags = AttributeAt(cursorPosition_);
  screen_.WriteChar(cursorRow_, cursorColumn_, shown, cell);
}

}  // namespace ql::prime25
