// Erasing: to the end or from the start of the line and of the page, the
// unprotected cells, runs of unprotected rows and the whole page. Erased
// characters change, their attributes are those the markers' removal
// leaves; in write-protect mode erased cells become protected and dim.
#include <algorithm>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

constexpr char16_t kSpace = u' ';

}  // namespace

template <typename Run>
void TviStratusEx::ForUnprotectedRuns(int32_t first, int32_t last, Run run) const {
  const StratusPage& page = Page();
  for (int32_t p = first; p <= last; ++p) {
    if (page.CellProtected(p) || page.RowProtected(p / columns_)) continue;
    int32_t end = p;
    while (end < last && !page.CellProtected(end + 1) && !page.RowProtected((end + 1) / columns_)) ++end;
    run(p, end);
    p = end;
  }
}

void TviStratusEx::FillCharacters(int32_t first, int32_t last, char16_t fill) {
  if (first > last) return;
  screen_.KeepOnWrite(false, true, false);
  screen_.FillRegion({DisplayRow(first / columns_), first % columns_}, {DisplayRow(last / columns_), last % columns_},
                     kBlankAttr, kWholeAttributeMask, fill);
  screen_.KeepOnWrite(false, false, false);
}

void TviStratusEx::SetCellProtect(int32_t first, int32_t last, bool protect) {
  StratusPage& page = CurrentPageRecord();
  if (!protect && !page.cellsProtected) return;
  first = std::max(first, 0);
  last = std::min(last, kMaxCells - 1);
  if (first > last) return;
  if (protect) page.cellsProtected = true;
  std::fill_n(&page.cellProtect[static_cast<size_t>(first)], last - first + 1, protect ? 1 : 0);
}

// The dim flag as written text in write-protect mode has it.
void TviStratusEx::MarkDim(int32_t first, int32_t last) {
  const CellAttr dim = DimFlagOnly(DimRule());
  for (int32_t row = first / columns_; row <= last / columns_; ++row) {
    const int32_t from = row == first / columns_ ? first % columns_ : 0;
    const int32_t to = row == last / columns_ ? last % columns_ : columns_ - 1;
    screen_.ModifyAttributes({DisplayRow(row), from}, {DisplayRow(row), to}, dim, kKeepAllButDim);
  }
}

void TviStratusEx::ClearRows(int32_t first, int32_t last, char16_t fill, bool protect, bool dim) {
  const StratusPage& page = Page();
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  for (int32_t row = first; row <= last; ++row) {
    if (page.RowProtected(row)) continue;
    int32_t end = row;
    while (end < last && !page.RowProtected(end + 1)) ++end;
    const int32_t from = Position(row, 0);
    const int32_t to = Position(end, columns_ - 1);
    // The rows take the attribute the markers' removal leaves them in one
    // clear with the characters.
    SetCellProtect(from, to, protect);
    screen_.ClearRows(DisplayRow(row), DisplayRow(end), RemoveMarkersLeaving(from, to), fill);
    if (dim && writeProtect_) MarkDim(from, to);
    row = end;
  }
}

bool TviStratusEx::ErasedCellsProtected() const {
  if (!writeProtect_) return false;
  return !profile_.behaviour.erasureProtectsByIdentity || protectMode_ || CompatibilityIndex() == kOwnIdentity;
}

void TviStratusEx::CursorToRegionStart() {
  MoveCursor(LogicalEffectiveTop(), 0, false);
  SkipIfProtected();
}

void TviStratusEx::ClearAllPage() {
  InsertMode = false;
  protectMode_ = false;
  writeProtect_ = false;
  UpdateEndOfScreenMode();
  ClearRows(Page().effectiveTop, Page().effectiveBottom, BackgroundFill(), false, false);
  // A page no longer than the screen is its shown rows, which a page
  // change reads back into its memory: only a longer page's memory holds
  // lines of its own.
  if (PageScrollsThroughMemory()) memory_.ClearPage(currentPage_);
  memory_.SetOrigin(currentPage_, 0);
  CursorToRegionStart();
}

// A protected cell under the cursor in protect mode keeps its row: the
// erase would otherwise run on over every protected cell to the row's end.
void TviStratusEx::EraseToEndOfLine(char16_t fill) {
  const StratusPage& page = Page();
  if (page.RowProtected(page.cursorRow)) return;
  const int32_t cursor = CursorPosition();
  int32_t end = Position(page.cursorRow, columns_ - 1);
  if (protectMode_) {
    if (page.CellProtected(cursor)) return;
    for (int32_t p = cursor + 1; p <= end; ++p)
      if (page.CellProtected(p)) {
        end = p - 1;
        break;
      }
  } else {
    RemoveMarkersInRange(cursor, end);
    if (writeProtect_) MarkDim(cursor, end);
  }
  FillCharacters(cursor, end, fill);
  SetCellProtect(cursor, end, ErasedCellsProtected());
}

void TviStratusEx::EraseLineStart(char16_t fill) {
  const int32_t first = Position(Page().cursorRow, 0);
  const int32_t cursor = CursorPosition();
  RemoveMarkersInRange(first, cursor);
  FillCharacters(first, cursor, fill);
  SetCellProtect(first, cursor, ErasedCellsProtected());
}

void TviStratusEx::ErasePageStart(char16_t fill) {
  const int32_t first = RegionStart();
  const int32_t cursor = CursorPosition();
  RemoveMarkersInRange(first, cursor);
  FillCharacters(first, cursor, fill);
  SetCellProtect(first, cursor, ErasedCellsProtected());
}

void TviStratusEx::EraseToEndOfPage(char16_t fill) {
  const int32_t cursor = CursorPosition();
  const int32_t end = RegionEnd();
  if (Page().rowsProtected) {
    EraseToEndOfLine(fill);
    ClearRows(Page().cursorRow + 1, Page().effectiveBottom, kSpace, false, true);
  } else if (!protectMode_) {
    RemoveMarkersInRange(cursor, end);
    if (writeProtect_) MarkDim(cursor, end);
    FillCharacters(cursor, end, fill);
    SetCellProtect(cursor, end, ErasedCellsProtected());
  } else {
    ForUnprotectedRuns(cursor, end, [&](int32_t first, int32_t last) { FillCharacters(first, last, fill); });
    if (writeProtect_ && profile_.behaviour.erasureKeepsWriteProtect) SetCellProtect(cursor, end, true);
    if (profile_.behaviour.erasureKeepsProtectMode) return;
    protectMode_ = false;
    UpdateEndOfScreenMode();
    UpdateStatusLine(kRefreshModes);
  }
}

// The scrolling region's first row keeps its attributes and markers; on
// the rows after it the unprotected cells are blank in the normal
// attribute and the markers go.
void TviStratusEx::EraseUnprotected(char16_t fill) {
  const StratusPage& page = Page();
  const int32_t top = page.scrollTop;
  ForUnprotectedRuns(Position(top, 0), Position(top, columns_ - 1),
                     [&](int32_t first, int32_t last) { FillCharacters(first, last, fill); });
  if (top >= page.scrollBottom) return;
  const int32_t second = Position(top + 1, 0);
  const int32_t end = Position(page.scrollBottom, columns_ - 1);
  ForUnprotectedRuns(second, end, [&](int32_t first, int32_t last) {
    screen_.FillRegion({DisplayRow(first / columns_), first % columns_}, {DisplayRow(last / columns_), last % columns_},
                       kBlankAttr, kWholeAttributeMask, fill);
  });
  CurrentPageRecord().markers.RemoveRange(second, end);
}

// ---- the erase functions ------------------------------------------------------

void TviStratusEx::EraseLineToInsertChar() {
  EraseToEndOfLine(InsertFill());
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::EraseLineToSpace() {
  EraseToEndOfLine(kSpace);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ErasePageToInsertChar() {
  EraseToEndOfPage(InsertFill());
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ErasePageToSpace() {
  EraseToEndOfPage(kSpace);
  UpdateStatusLine(kRefreshNothing);
}

// 0 to the end, 1 from the start, 2 the whole line; other values nothing.
void TviStratusEx::EraseInLine(const ControlParameters& parameters) {
  const int32_t extent = parameters.Number(0);
  if (extent == 0) {
    EraseToEndOfLine(InsertFill());
  } else if (extent == 1) {
    EraseLineStart(InsertFill());
  } else if (extent == 2) {
    StratusPage& page = CurrentPageRecord();
    const int32_t column = page.cursorColumn;
    page.cursorColumn = 0;
    EraseToEndOfLine(InsertFill());
    CurrentPageRecord().cursorColumn = column;
  }
}

void TviStratusEx::EraseInPage(const ControlParameters& parameters) {
  const int32_t extent = parameters.Number(0);
  if (extent == 0)
    EraseToEndOfPage(InsertFill());
  else if (extent == 1)
    ErasePageStart(InsertFill());
  else if (extent == 2)
    ClearRows(Page().scrollTop, Page().scrollBottom, kSpace, false, false);
}

void TviStratusEx::ClearUnprotected() {
  if (protectMode_) {
    EraseUnprotected(kSpace);
    if (writeProtect_) SetCellProtect(RegionStart(), RegionEnd(), true);
  } else {
    ClearRows(Page().scrollTop, Page().scrollBottom, kSpace, writeProtect_, true);
  }
  CursorToRegionStart();
  protectMode_ = false;
  UpdateEndOfScreenMode();
  UpdateStatusLine(kRefreshBoth);
}

// Every cell of the region protected, the cursor hidden; the build's own
// identity leaves protect mode too.
void TviStratusEx::ClearToProtected() {
  if (protectMode_)
    EraseUnprotected(kSpace);
  else
    ClearRows(Page().scrollTop, Page().scrollBottom, kSpace, true, true);
  SetCellProtect(RegionStart(), RegionEnd(), true);
  MoveCursor(LogicalEffectiveTop(), 0, false);
  if (RegionStart() != 0) SkipIfProtected();
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = 0;
  screen_.SetCursorDetails(details);
  if (CompatibilityIndex() == kOwnIdentity) protectMode_ = false;
  UpdateEndOfScreenMode();
  UpdateStatusLine(kRefreshBoth);
}

void TviStratusEx::ClearAll() {
  ClearAllPage();
  UpdateStatusLine(kRefreshBoth);
}

void TviStratusEx::ClearAllOrUnprotected() {
  if (CompatibilityIndex() == kOwnIdentity)
    ClearAllPage();
  else if (protectMode_)
    EraseUnprotected(kSpace);
  else
    ClearRows(Page().scrollTop, Page().scrollBottom, kSpace, true, true);
  UpdateStatusLine(kRefreshBoth);
}

}  // namespace ql::stratus
