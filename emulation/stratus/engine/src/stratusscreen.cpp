// The screen model's cursor: logical rows that leave out protected rows,
// the text region the protected rows narrow, the clamped moves, the skip
// off protected places, and the moves by a row or a column with what the
// end of the screen does.
#include <algorithm>
#include <utility>

#include "stratus/tvistratusex.h"

namespace ql::stratus {

// Subtracts the protected rows above the given one. With rows 0 and 2 protected, row 3 is logical
// row 1; protected row 2 gets 1 as well, the number of the next unprotected row.
int32_t TviStratusEx::CountLogicalRow(int32_t row) const {
  const StratusPage& page = Page();
  int32_t above = 0;
  for (int32_t r = 0; r < std::min(row, rows_); ++r) above += page.RowProtected(r) ? 1 : 0;
  return row - above;
}

// The reverse of the logical count: the unprotected row with that many unprotected rows above it,
// or -1 if there are too few. With row 0 protected, logical row 1 is screen row 2. When rows are
// not counted logically the number returns unchecked.
int32_t TviStratusEx::ToScreenRow(int32_t logicalRow) const {
  const StratusPage& page = Page();
  if (!RowsCountedLogically()) return logicalRow;
  if (logicalRow < 0) return -1;
  int32_t count = 0;
  for (int32_t row = 0; row < rows_; ++row) {
    if (page.RowProtected(row)) continue;
    if (count++ == logicalRow) return row;
  }
  return -1;
}

// Has to run after each change to the row protection, since the cursor moves and the skips rely on
// the limits it stores.
void TviStratusEx::RecomputeRegion() {
  StratusPage& page = CurrentPageRecord();
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t row = 0; row < rows_; ++row) {
    if (page.RowProtected(row)) continue;
    if (first < 0) first = row;
    last = row;
  }
  // With every row protected nothing narrows the region.
  page.firstUnprotectedRow = first < 0 ? 0 : first;
  page.lastUnprotectedRow = last < 0 ? rows_ - 1 : last;
  // Protected rows may cover the whole scrolling region: the text region is
  // then one of its rows, so that it stays inside the scrolling region.
  page.effectiveTop = std::min(std::max(page.scrollTop, page.firstUnprotectedRow), page.scrollBottom);
  // Uses the top just computed, so the bottom never lies above it. With scrolling rows 5 to 8,
  // rows 0 to 9 protected and 24 rows, top and bottom both become 8.
  page.effectiveBottom = std::max(std::min(page.lastUnprotectedRow, page.scrollBottom), page.effectiveTop);
}

void TviStratusEx::ClearRowProtection() {
  StratusPage& page = CurrentPageRecord();
  page.rowProtect.fill(0);
  page.rowsProtected = false;
  RecomputeRegion();
}

void TviStratusEx::RestridePage(StratusPage& page, int32_t oldColumns, int32_t newColumns) {
  // A separate, zeroed array, because rows copied in place at a wider stride would overwrite rows
  // not yet read. Columns that are new start unprotected.
  std::array<uint8_t, kMaxCells> cells{};
  const int32_t kept = std::min(oldColumns, newColumns);
  // Dividing by the wider width keeps both the source and the target index inside kMaxCells.
  for (int32_t row = 0; row < kMaxCells / std::max(oldColumns, newColumns); ++row)
    std::copy_n(&page.cellProtect[static_cast<size_t>(row * oldColumns)], kept, &cells[static_cast<size_t>(row * newColumns)]);
  page.cellProtect = cells;
  page.markers.Restride(oldColumns, newColumns);
  page.cursorColumn = std::min(page.cursorColumn, newColumns - 1);
}

// Takes a logical row and holds it inside the scrolling region, first as a logical row and then as
// a screen row. PlaceCursor, in contrast, takes a screen row and clamps to the whole screen only.
void TviStratusEx::MoveCursor(int32_t logicalRow, int32_t column, bool keepPendingWrap) {
  const StratusPage& page = Page();
  const int32_t top = ToLogicalRow(page.scrollTop);
  // std::clamp needs a lower bound that does not exceed the upper one.
  const int32_t bottom = std::max(ToLogicalRow(page.scrollBottom), top);
  const int32_t logical = std::clamp(logicalRow, top, bottom);
  int32_t row = ToScreenRow(logical);
  // Past the last unprotected row: the last one. A protected scroll bottom
  // gives its logical row to the next unprotected row below the region:
  // the cursor stays inside it.
  if (row < 0) row = page.lastUnprotectedRow;
  PlaceCursor(std::clamp(row, page.scrollTop, page.scrollBottom), column, keepPendingWrap);
}

void TviStratusEx::PlaceCursor(int32_t row, int32_t column, bool keepPendingWrap) {
  StratusPage& page = CurrentPageRecord();
  page.cursorRow = std::clamp(row, 0, rows_ - 1);
  page.cursorColumn = std::clamp(column, 0, columns_ - 1);
  // Stored along with the screen row so that the two never disagree; the moves start from the
  // logical one.
  page.logicalCursorRow = ToLogicalRow(page.cursorRow);
  ShowCursor();
  if (!keepPendingWrap) pendingWrap_ = false;
}

void TviStratusEx::PlaceCursorAt(int32_t position, bool keepPendingWrap) {
  PlaceCursor(position / columns_, position % columns_, keepPendingWrap);
}

void TviStratusEx::MoveDisplayCursor() {
  screen_.MoveCursor(DisplayRow(Page().cursorRow), Page().cursorColumn);
}

// Does once what was put off while host data came in. Each std::exchange clears its note before
// the drawing call, so the next data starts with nothing pending.
void TviStratusEx::EndOfHostData() {
  // The lines of the data reach the session once, not one by one.
  if (graphicsWindow_) graphicsWindow_->Flush();
  FlushMarkerExtent();
  takingHostData_ = false;
  if (std::exchange(cursorMoved_, false)) ShowCursor();
  if (pendingStatus_ != kRefreshNothing) DrawStatusLine(std::exchange(pendingStatus_, kRefreshNothing));
}

bool TviStratusEx::Allowed(int32_t position, int32_t what) const {
  const StratusPage& page = Page();
  if ((what & kSkipRows) && page.RowProtected(position / columns_)) return false;
  return !((what & kSkipCells) && page.CellProtected(position));
}

// Looks cell by cell for the nearest allowed place in the region; what says whether protected
// rows, protected cells or both are to be avoided. If nothing is found, the cursor goes to the
// region's start, allowed or not, except in the backward case below.
void TviStratusEx::SkipToUnprotected(int32_t direction, int32_t what) {
  const StratusPage& page = Page();
  const int32_t from = CursorPosition();
  const int32_t start = RegionStart();
  const int32_t end = RegionEnd();
  // Below the last unprotected row a forward search could find nothing, so it runs backward
  // whatever the direction asked for.
  const bool backward = direction < 0 || ((what & kSkipRows) && page.RowProtected(page.cursorRow) &&
                                          page.cursorRow > page.lastUnprotectedRow);
  int32_t target = -1;
  if (!backward) {
    for (int32_t p = std::max(from, start); p <= end && target < 0; ++p)
      if (Allowed(p, what)) target = p;
    // Only when the scrolling region starts below row 0 does the search go on from the region's
    // start.
    if (target < 0 && page.scrollTop != 0)
      for (int32_t p = start; p <= std::min(from, end) && target < 0; ++p)
        if (Allowed(p, what)) target = p;
  } else {
    for (int32_t p = std::min(from, end); p >= start && target < 0; --p)
      if (Allowed(p, what)) target = p;
    if (target < 0 && page.scrollTop != 0) target = Position(page.scrollTop, columns_ - 1);
  }
  if (target < 0) target = start;
  // Skipping onto a lower row counts as a wrap. With 80 columns, a cursor at row 4, column 78 and
  // positions 398 to 401 protected, the target is 402, row 5, column 2. The true passed below
  // keeps the flag from being cleared again.
  if (target / columns_ > page.cursorRow) pendingWrap_ = true;
  PlaceCursorAt(target, true);
}

void TviStratusEx::SkipIfProtected() {
  const StratusPage& page = Page();
  if ((protectMode_ && page.CellProtected(CursorPosition())) || page.RowProtected(page.cursorRow))
    SkipToUnprotected(1, kSkipRows | kSkipCells);
}

// Codes 96 to 119 give rows 0 to 23 on any screen. Codes from 32 up reach row 23, or the last row
// on screens of 25, 42 or 43 rows: code 56 is row 24 with 25 rows. Any other code means the
// cursor's present row.
int32_t TviStratusEx::DecodeRow(int32_t code) const {
  if (code >= 96 && code <= 119) return code - 96;
  const int32_t last = rows_ == 25 || rows_ == 42 || rows_ == 43 ? 31 + rows_ : 55;
  if (code >= 32 && code <= last) return code - 32;
  return Page().logicalCursorRow;
}

// Carries out the scroll or page change and returns the logical row where the cursor belongs
// afterwards; moving it there is left to the caller.
int32_t TviStratusEx::EndOfScreenRow(int32_t mode) {
  switch (mode) {
    case kEndScroll:
      ScrollRows(Page().effectiveTop, Page().effectiveBottom, kScrollUp);
      return LogicalEffectiveBottom();
    case kEndNextPage:
      if (multiPage_ && (!profile_.behaviour.nextPageByIdentity || CompatibilityIndex() == kOwnIdentity))
        SelectPage((currentPage_ + 1) % kPageCount);
      return LogicalEffectiveTop();
    default:
      return LogicalEffectiveTop();
  }
}

// At the region's top the kind decides: wrap to the bottom, scroll down, or stay. kUpInPage
// scrolls only while the page memory holds lines above the screen.
void TviStratusEx::MoveUp(int32_t kind) {
  const StratusPage& page = Page();
  const int32_t logical = page.logicalCursorRow;
  const int32_t column = page.cursorColumn;
  if (logical > LogicalEffectiveTop()) {
    MoveCursor(logical - 1, column, false);
    return;
  }
  if (kind == kUpWrap) {
    MoveCursor(LogicalEffectiveBottom(), column, false);
    return;
  }
  if (kind == kUpScroll || (kind == kUpInPage && PageScrollsThroughMemory() && memory_.Origin(currentPage_) > 0))
    ScrollRows(page.effectiveTop, page.effectiveBottom, kScrollDown);
  // Even when the row stays the same, this call ends a pending wrap.
  MoveCursor(logical, column, false);
}

void TviStratusEx::MoveDown(int32_t kind) {
  const int32_t logical = Page().logicalCursorRow;
  const int32_t column = Page().cursorColumn;
  if (logical < LogicalEffectiveBottom()) {
    MoveCursor(logical + 1, column, false);
  } else if (kind == kDownInPage) {
    if (PageScrollsThroughMemory() && memory_.Origin(currentPage_) + rows_ + 1 < memory_.PageLines())
      ScrollRows(Page().effectiveTop, Page().effectiveBottom, kScrollUp);
    MoveCursor(logical, column, false);
  } else {
    // Every kind but kDownInPage doubles as an end-of-screen mode.
    MoveCursor(EndOfScreenRow(kind), column, false);
  }
  SkipAfterMove();
}

// With logical rows only a protected row is skipped; without them only a protected cell is, and
// only in protect mode.
void TviStratusEx::SkipAfterMove() {
  const StratusPage& page = Page();
  if (!profile_.behaviour.logicalRows) {
    if (protectMode_ && page.CellProtected(CursorPosition())) SkipToUnprotected(1, kSkipCells);
  } else if (page.RowProtected(page.cursorRow)) {
    SkipToUnprotected(1, kSkipRows);
  }
}

// The target is a column that may lie past the right edge. With 80 columns and Autowrap, target 82
// lands in column 2 of the next row; without Autowrap the cursor stops in the last column.
void TviStratusEx::MoveRightAcross(int32_t target) {
  const StratusPage& page = Page();
  const bool startedOnProtectedRow = page.RowProtected(page.cursorRow);
  const int32_t logical = page.logicalCursorRow;
  if (target < columns_) {
    MoveCursor(logical, target, false);
  } else if (Autowrap) {
    const int32_t row = logical < LogicalEffectiveBottom() ? logical + 1 : EndOfScreenRow(endOfScreenMode_);
    MoveCursor(row, target - columns_, true);
    pendingWrap_ = true;
  } else {
    MoveCursor(logical, columns_ - 1, false);
  }
  // EndOfScreenRow may have switched pages, so Page() is asked again. Protected rows are skipped
  // only if the move began on one.
  if ((protectMode_ && Page().CellProtected(CursorPosition())) ||
      (startedOnProtectedRow && Page().RowProtected(Page().cursorRow)))
    SkipToUnprotected(1, startedOnProtectedRow ? kSkipRows | kSkipCells : kSkipCells);
}

void TviStratusEx::MoveLeft() {
  const StratusPage& page = Page();
  const bool startedOnProtectedRow = page.RowProtected(page.cursorRow);
  const int32_t logical = page.logicalCursorRow;
  // The region's first cell goes nowhere.
  if (logical <= LogicalEffectiveTop() && page.cursorColumn == 0) return;
  if (page.cursorColumn == 0)
    MoveCursor(logical - 1, columns_ - 1, false);
  else
    MoveCursor(logical, page.cursorColumn - 1, false);
  // The skip goes backward, as a forward one would bring the cursor back towards the place it just
  // left.
  if ((protectMode_ && Page().CellProtected(CursorPosition())) ||
      (startedOnProtectedRow && Page().RowProtected(Page().cursorRow)))
    SkipToUnprotected(-1, startedOnProtectedRow ? kSkipRows | kSkipCells : kSkipCells);
}

// A pending wrap survives the return to column 0, unlike in the plain moves.
void TviStratusEx::ReturnToColumn0() {
  MoveCursor(Page().logicalCursorRow, 0, true);
  SkipIfProtected();
}

}  // namespace ql::stratus
