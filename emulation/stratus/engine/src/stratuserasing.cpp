// Clearing rows and the page: runs of unprotected rows cleared to a fill
// character, their attributes kept, and the page's memory with them.
#include <algorithm>

#include "api/cellattr.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::ClearRows(int32_t first, int32_t last, char16_t fill, bool protect, bool dim) {
  StratusPage& page = CurrentPageRecord();
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  for (int32_t row = first; row <= last; ++row) {
    if (page.RowProtected(row)) continue;
    int32_t end = row;
    while (end < last && !page.RowProtected(end + 1)) ++end;
    std::fill_n(&page.cellProtect[static_cast<size_t>(Position(row, 0))], (end - row + 1) * columns_,
                protect ? 1 : 0);
    screen_.KeepOnWrite(false, true, false);
    screen_.ClearRows(DisplayRow(row), DisplayRow(end), kBlankAttr, fill);
    screen_.KeepOnWrite(false, false, false);
    (void)dim;
    row = end;
  }
}

void TviStratusEx::ClearAllPage() {
  InsertMode = false;
  protectMode_ = false;
  writeProtect_ = false;
  UpdateEndOfScreenMode();
  ClearRows(Page().effectiveTop, Page().effectiveBottom, BackgroundFill(), false, false);
  memory_.ClearPage(currentPage_);
  memory_.SetOrigin(currentPage_, 0);
  MoveCursor(LogicalEffectiveTop(), 0, false);
  SkipIfProtected();
}

}  // namespace ql::stratus
