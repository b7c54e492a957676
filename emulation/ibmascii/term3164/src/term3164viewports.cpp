// A page larger than its window: the viewport's scrolls by rows and
// columns, with the window's display scrolled and the rows or columns that
// enter drawn from page memory. A double-height pair is always shown whole.
#include <algorithm>

#include "term3164/term3164.h"

namespace ql::term3164 {

// ShowPosition compares a page position with the viewport and hands the missing distance to the
// vertical and the horizontal scroll methods. The vertical ones let PairSafeTop settle the new top
// row; the horizontal ones clamp to the page's width themselves. A scroll shifts the display
// first, then stores the new offset in the page record, then redraws the strip that entered, and
// returns the distance moved, 0 for none. ScrollWindowDisplay touches the display alone, so page
// memory and the viewport remain the caller's business.
int32_t Term3164::PairSafeTop(int32_t top, int32_t direction, RowSpan keep) const {
  const Partition& partition = WorkPartition();
  const int32_t highest = std::max(partition.pageRows - partition.windowRows, 0);
  const int32_t wanted = std::clamp(top, 0, highest);
  // A window of one row cannot hold both halves, so no top would be better than another.
  if (partition.windowRows < 2) return wanted;
  // The step that frees one edge can cut a pair at the other, so the edges are tested again after
  // it; the bound ends the search where no top suits both.
  for (int32_t step = 0; step < 2; ++step) {
    top = std::clamp(top, 0, highest);
    const int32_t bottom = top + partition.windowRows - 1;
    const bool cutAtTop = LowerHalf(top);
    // With 24 rows and top 10, an upper half on row 33 is cut; direction 1 gives top 11, and row
    // 34 comes in. An upper half on the page's last row has no lower row to show and does not
    // count.
    const bool cutAtBottom = DoubleHeight(bottom) && !LowerHalf(bottom) && bottom + 1 < partition.pageRows;
    if (!cutAtTop && !cutAtBottom) break;
    // One row further the way the scroll went, unless that leaves the
    // page: then one row back.
    const int32_t further = top + direction;
    top = further >= 0 && further <= highest ? further : top - direction;
  }
  // The step back can leave the page too: with highest 0 and direction 1, top becomes -1 and
  // returns to 0 here.
  top = std::clamp(top, 0, highest);
  // A pair cut at the window's far edge rather than the cursor's row out
  // of sight.
  if (keep.first >= 0 && (keep.first < top || keep.last > top + partition.windowRows - 1)) return wanted;
  return top;
}

void Term3164::ScrollWindowDisplay(ScrollDirection direction, int32_t count) {
  ScrollWindowDisplay(direction, count, defaultAttribute_, ScreenOperations::kBlank);
}

void Term3164::ScrollWindowDisplay(ScrollDirection direction, int32_t count, const CellAttr& attribute,
                                   char16_t fill) {
  // The pending run holds display coordinates, so it must be drawn before the rows under it move.
  FlushRun();
  if (!PageShown() || count <= 0) return;
  const Partition& partition = WorkPartition();
  const ScreenPosition first{partition.origin.row, partition.origin.column};
  const ScreenPosition last{partition.origin.row + partition.windowRows - 1,
                            partition.origin.column + partition.windowColumns - 1};
  const bool vertical = direction == ScrollDirection::kUp || direction == ScrollDirection::kDown;
  // Whole-row scrolling would also move cells beside a narrower window, so that one takes the
  // rectangle below.
  if (vertical && FullWidthWindow()) {
    if (direction == ScrollDirection::kUp)
      screen_.ScrollUp(first.row, last.row, count, attribute, fill);
    else
      screen_.ScrollDown(first.row, last.row, count, attribute, fill);
    return;
  }
  screen_.ScrollRect(first, last, direction, count, attribute, fill);
}

int32_t Term3164::ScrollViewportUp(int32_t n, RowSpan keep) {
  PageRecord& page = CurrentRecord();
  const int32_t top = page.viewport.row;
  const int32_t wanted = PairSafeTop(top - std::max(n, 0), -1, keep);
  const int32_t moved = top - wanted;
  // The pair adjustment can cancel the move, so the distance is tested after it and not n.
  if (moved <= 0) return 0;
  ScrollWindowDisplay(ScrollDirection::kDown, std::min(moved, WindowRows()));
  page.viewport.row = wanted;
  RedrawWindow(wanted, 0, moved, PageColumns());
  return moved;
}

int32_t Term3164::ScrollViewportDown(int32_t n, RowSpan keep) {
  PageRecord& page = CurrentRecord();
  const int32_t top = page.viewport.row;
  const int32_t wanted = PairSafeTop(top + std::max(n, 0), 1, keep);
  const int32_t moved = wanted - top;
  if (moved <= 0) return 0;
  ScrollWindowDisplay(ScrollDirection::kUp, std::min(moved, WindowRows()));
  page.viewport.row = wanted;
  // The rows that entered are the window's last: from top 10 to 13 with 24 rows, drawing starts at
  // 13 + 24 - 3 = 34.
  RedrawWindow(wanted + WindowRows() - moved, 0, moved, PageColumns());
  return moved;
}

int32_t Term3164::ScrollViewportLeft(int32_t n) {
  PageRecord& page = CurrentRecord();
  const int32_t moved = std::min(std::max(n, 0), page.viewport.column);
  if (moved <= 0) return 0;
  ScrollWindowDisplay(ScrollDirection::kRight, std::min(moved, WindowColumns()));
  page.viewport.column -= moved;
  RedrawWindow(0, page.viewport.column, PageRows(), moved);
  return moved;
}

int32_t Term3164::ScrollViewportRight(int32_t n) {
  PageRecord& page = CurrentRecord();
  // A page of 100 columns in a window of 80 at column 5 leaves room for 15; a page narrower than
  // its window gives 0.
  const int32_t room = std::max(PageColumns() - WindowColumns() - page.viewport.column, 0);
  const int32_t moved = std::min(std::max(n, 0), room);
  if (moved <= 0) return 0;
  ScrollWindowDisplay(ScrollDirection::kLeft, std::min(moved, WindowColumns()));
  page.viewport.column += moved;
  RedrawWindow(0, page.viewport.column + WindowColumns() - moved, PageRows(), moved);
  return moved;
}

void Term3164::ShowPosition(int32_t row, int32_t column) {
  const PageRecord& page = CurrentRecord();
  const int32_t rows = WindowRows();
  // The lower half of a pair is shown with its upper half.
  const int32_t last = DoubleHeight(row) && row + 1 < PageRows() ? row + 1 : row;
  // In a window of one row the span shrinks to the row itself, since a span of two could never fit
  // and PairSafeTop would reject its own adjustment.
  const RowSpan keep{row, std::min(last, row + rows - 1)};
  if (row < page.viewport.row)
    ScrollViewportUp(page.viewport.row - row, keep);
  else if (last > page.viewport.row + rows - 1)
    ScrollViewportDown(last - (page.viewport.row + rows - 1), keep);
  const int32_t columns = WindowColumns();
  if (column < page.viewport.column)
    ScrollViewportLeft(page.viewport.column - column);
  else if (column > page.viewport.column + columns - 1)
    ScrollViewportRight(column - (page.viewport.column + columns - 1));
}

}  // namespace ql::term3164
