// Inserting and deleting characters and lines, and the insert and page
// modes: a character goes in or out at the cursor and the rest of the line
// (of the page in page mode, up to the next protected cell in protect mode)
// moves with its markers and protected cells; lines go in and out between
// the cursor's row and the scroll bottom.
#include <algorithm>
#include <cstring>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

int32_t TviStratusEx::EditEnd() const {
  const int32_t cursor = CursorPosition();
  int32_t end = PageMode ? RegionEnd() : Position(Page().cursorRow, columns_ - 1);
  if (protectMode_)
    for (int32_t p = cursor + 1; p <= end; ++p)
      if (Page().CellProtected(p)) {
        end = p - 1;
        break;
      }
  return std::max(end, cursor);
}

void TviStratusEx::InsertCharAt(char16_t c) {
  const StratusPage& page = Page();
  if ((protectMode_ && page.CellProtected(CursorPosition())) || page.RowProtected(page.cursorRow)) {
    SkipToUnprotected(1, kSkipRows | kSkipCells);
    ProtectedWrite(c);
    return;
  }
  const int32_t cursor = CursorPosition();
  const int32_t end = EditEnd();
  // The cell pushed out at the end takes its marker with it, wherever the
  // end lies: kept, it would share a position with the one moved onto it.
  const int32_t pushedOut = page.markers.Find(end);
  if (pushedOut >= 0) RemoveMarker(static_cast<size_t>(pushedOut));
  StratusPage& edited = CurrentPageRecord();
  edited.markers.Move(cursor, end - 1, 1);
  uint8_t* cells = edited.cellProtect.data();
  std::memmove(cells + cursor + 1, cells + cursor, static_cast<size_t>(end - cursor));
  cells[cursor] = 0;
  CellAttr before = kBlankAttr;
  if (cursor > 0) Session().ReadCell(&before, DisplayRow((cursor - 1) / columns_), (cursor - 1) % columns_);
  before.flags &= ~kCellDim;
  screen_.ShiftRegion({DisplayRow(page.cursorRow), page.cursorColumn}, {DisplayRow(end / columns_), end % columns_},
                      ShiftDirection::kTowardEnd, 1, before, c);
}

void TviStratusEx::DeleteCharAt() {
  const StratusPage& page = Page();
  const int32_t cursor = CursorPosition();
  if ((protectMode_ && page.CellProtected(cursor)) || page.RowProtected(page.cursorRow)) return;
  const int32_t marker = page.markers.Find(cursor);
  if (protectMode_ && marker >= 0 && cursor < RegionEnd() && page.CellProtected(cursor + 1)) {
    screen_.WriteChar(DisplayRow(page.cursorRow), page.cursorColumn, u' ', kBlankAttr);
    return;
  }
  if (marker >= 0)
    RemoveMarker(static_cast<size_t>(marker));
  else if (page.cursorColumn == 0)
    ReapplyExtent(cursor);
  const int32_t end = EditEnd();
  StratusPage& edited = CurrentPageRecord();
  edited.markers.Move(cursor + 1, end, -1);
  uint8_t* cells = edited.cellProtect.data();
  std::memmove(cells + cursor, cells + cursor + 1, static_cast<size_t>(end - cursor));
  cells[end] = 0;
  const ScreenPosition first{DisplayRow(page.cursorRow), page.cursorColumn};
  CellAttr under = kBlankAttr;
  Session().ReadCell(&under, first.row, first.column);
  CellAttr atEnd = kBlankAttr;
  Session().ReadCell(&atEnd, DisplayRow(end / columns_), end % columns_);
  atEnd.flags &= ~kCellDim;
  screen_.ShiftRegion(first, {DisplayRow(end / columns_), end % columns_}, ShiftDirection::kTowardStart, 1, atEnd,
                      u' ');
  CellAttr now = kBlankAttr;
  Session().ReadCell(&now, first.row, first.column);
  if (!(now == under)) ReapplyExtent(cursor);
}

// The lines from the cursor's row down; nothing in protect mode.
void TviStratusEx::ShiftLinesFromCursor(int32_t direction) {
  if (protectMode_) return;
  MoveCursor(Page().logicalCursorRow, 0, false);
  ScrollRows(Page().cursorRow, Page().scrollBottom, direction);
}

void TviStratusEx::InsertCharacter() {
  InsertCharAt(InsertFill());
  UpdateStatusLine(kRefreshNothing);
}

// Counts past the cells a page holds change nothing more.
void TviStratusEx::InsertCharacters(const ControlParameters& parameters) {
  for (int32_t n = std::min(parameters.Number(0), rows_ * columns_); n > 0; --n) InsertCharAt(InsertFill());
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::DeleteCharacter() {
  DeleteCharAt();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::DeleteCharacters(const ControlParameters& parameters) {
  for (int32_t n = std::min(parameters.Number(0), rows_ * columns_); n > 0; --n) DeleteCharAt();
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::InsertLine() {
  ShiftLinesFromCursor(kScrollDown);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::InsertLines(const ControlParameters& parameters) {
  for (int32_t n = std::min(parameters.Number(0), rows_); n > 0; --n) ShiftLinesFromCursor(kScrollDown);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::DeleteLine() {
  ShiftLinesFromCursor(kScrollUp);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::DeleteLines(const ControlParameters& parameters) {
  for (int32_t n = std::min(parameters.Number(0), rows_); n > 0; --n) ShiftLinesFromCursor(kScrollUp);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::InsertModeOn() {
  InsertMode = true;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::InsertModeOff() {
  InsertMode = false;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::PageModeOn() {
  PageMode = true;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::PageModeOff() {
  PageMode = false;
  UpdateStatusLine(kRefreshModes);
}

// The TeleVideo 950's identity keeps its insert character.
void TviStratusEx::SetInsertCharacter(const ControlParameters& parameters) {
  if (CompatibilityIndex() != kTvi950Identity) InsertChar = parameters.Character(0);
}

}  // namespace ql::stratus
