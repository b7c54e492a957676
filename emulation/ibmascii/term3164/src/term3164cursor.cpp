// The cursor of the page in hand: its two addresses, the move that keeps it
// in the window (double-size rows kept whole), the relative moves with
// their wraps and scrolls at the page's edges, and the scroll of the page
// itself.
#include <algorithm>

#include "term3164/term3164.h"

namespace ql::term3164 {

// ---- rows of double size --------------------------------------------------------------

bool Term3164::DoubleWidth(int32_t row) const {
  // The range test comes first, so a row outside the page counts as normal size and never indexes
  // rowSizes.
  return row >= 0 && row < PageRows() && (CurrentRecord().rowSizes[static_cast<size_t>(row)] & kRowDoubleWidth) != 0;
}

bool Term3164::DoubleHeight(int32_t row) const {
  return row >= 0 && row < PageRows() && (CurrentRecord().rowSizes[static_cast<size_t>(row)] & kRowDoubleHeight) != 0;
}

bool Term3164::LowerHalf(int32_t row) const {
  if (!DoubleHeight(row)) return false;
  // Double-height rows come in pairs from the first of a run.
  int32_t first = row;
  while (first > 0 && DoubleHeight(first - 1)) --first;
  // Parity within the run tells the halves apart: with rows 4 to 7 double height, 4 and 6 are
  // upper halves, 5 and 7 lower ones.
  return (row - first) % 2 == 1;
}

// ---- pages ------------------------------------------------------------------------------

bool Term3164::UnformattedPage() const {
  const PageRecord& page = CurrentRecord();
  // A count of 1 isn't enough, since entry 0 starts at (0, 0) and may have a marker there. The
  // test uses the cell code because character 255 can also be ordinary text.
  return page.fields.count == 1 && (memory_.Code(page.firstCell) & kCodeFieldMarker) == 0;
}

bool Term3164::Formatted() const { return !UnformattedPage(); }

// ---- the working position ----------------------------------------------------------------

void Term3164::Sync() {
  const PageRecord& page = CurrentRecord();
  // The separate buffer address serves the host only; the operator works at the cursor in either
  // case.
  context_.at = !operatorContext_ && page.bufferSeparate ? page.buffer : page.cursor;
}

bool Term3164::SetPosition(int32_t row, int32_t column) {
  const int32_t cell = PageCell(row, column);
  // Both ends of the cached field range are inclusive, so a move within it needs neither an exit
  // check nor a new lookup.
  const bool leaves = cell < context_.fieldStart || cell > context_.fieldEnd;
  // Only the operator can be held in a field. On refusal the working position is taken again from
  // the page record and the caller must not store the new one.
  if (leaves && operatorContext_ && Formatted() && !FieldExitCheck()) {
    Sync();
    return false;
  }
  context_.at = {row, column};
  if (leaves) {
    // Looked up only once context_.at holds the new position.
    FindField();
    if (operatorContext_) ShowFieldCheck();
  }
  return true;
}

// Out-of-range targets are clamped, not refused; false means that the field exit check kept the
// operator where he was. An absolute move joins the buffer address to the cursor again, while a
// relative host move with a separate buffer address changes that address alone.
bool Term3164::MoveCursor(int32_t row, int32_t column, bool absolute) {
  row = std::clamp(row, 0, PageRows() - 1);
  column = std::clamp(column, 0, PageColumns() - 1);
  if (MoveInView(row, column, absolute)) return true;
  // A double-height pair is entered on its upper half.
  if (LowerHalf(row)) --row;
  if (!SetPosition(row, column)) return false;
  // An odd column on a double-width row is the second half of a wide character.
  context_.half = DoubleWidth(row) && (column & 1) != 0;
  ShowPosition(row, column);
  PlaceDisplayCursor();
  PageRecord& page = CurrentRecord();
  if (absolute) {
    page.bufferSeparate = false;
  } else if (!operatorContext_ && page.bufferSeparate) {
    // The cursor itself hasn't moved, so its record and indicator stay as they are.
    page.buffer = {row, column};
    return true;
  }
  page.cursor = {row, column};
  UpdateCursorIndicator();
  return true;
}

// The short way for the common move. It returns false before changing anything, so MoveCursor can
// then take the full path with the same arguments.
bool Term3164::MoveInView(int32_t row, int32_t column, bool absolute) {
  const Partition& partition = WorkPartition();
  PageRecord& page = CurrentRecord();
  const PagePosition viewport = page.viewport;
  const int32_t cell = row * partition.pageColumns + column;
  // Rows of any special size go the long way, which handles halves and pairs. So do targets
  // outside the window, which need a scroll, and those outside the current field, which need the
  // exit check and a lookup.
  if (page.rowSizes[static_cast<size_t>(row)] != 0 || row < viewport.row ||
      row >= viewport.row + partition.windowRows || column < viewport.column ||
      column >= viewport.column + partition.windowColumns || cell < context_.fieldStart || cell > context_.fieldEnd)
    return false;
  // Nothing to check or scroll: the position, then what PlaceDisplayCursor
  // and UpdateCursorIndicator do for it, the display cell being the
  // viewport's offset.
  context_.at.row = row;
  context_.at.column = column;
  context_.half = false;
  const bool buffer = !absolute && !operatorContext_ && page.bufferSeparate;
  if (absolute) page.bufferSeparate = false;
  PagePosition& position = buffer ? page.buffer : page.cursor;
  position.row = row;
  position.column = column;
  // During a batch the page record is already right; only the display work is put off.
  if (batching_) {
    cursorPending_ = true;
    return true;
  }
  if (!operatorContext_ && !HostPageViewed()) return true;
  displayCursor_.pending = true;
  // With the window at display row 0 and the viewport at page row 10, page row 12 lands on display
  // row 2.
  displayCursor_.at = {partition.origin.row + row - viewport.row, partition.origin.column + column - viewport.column};
  if (!buffer) indicator_ = {true, context_.page, partition.pageCount, page.cursor};
  // Within host data the pending marks are enough; outside it the cursor and status row are
  // painted at once.
  if (session_.InHostData()) return true;
  PutDisplayCursor();
  if (!buffer) PaintStatusRow();
  return true;
}

void Term3164::ValidateCursor() {
  PageRecord& page = CurrentRecord();
  const auto clamp = [this](PagePosition& at) {
    at.row = std::clamp(at.row, 0, PageRows() - 1);
    at.column = std::clamp(at.column, 0, PageColumns() - 1);
  };
  // Both addresses are clamped before Sync picks one, since either may lie beyond the page's
  // present size.
  clamp(page.cursor);
  clamp(page.buffer);
  Sync();
  if (LowerHalf(context_.at.row)) --context_.at.row;
  context_.half = DoubleWidth(context_.at.row) && (context_.at.column & 1) != 0;
  FindField();
  // The window follows the cursor; the switch draws it whole.
  const Partition& partition = WorkPartition();
  PagePosition& viewport = page.viewport;
  // The inner max keeps the upper bound at 0 when the window is larger than the page; std::clamp
  // needs bounds in order.
  viewport.row = std::clamp(viewport.row, 0, std::max(partition.pageRows - partition.windowRows, 0));
  viewport.column = std::clamp(viewport.column, 0, std::max(partition.pageColumns - partition.windowColumns, 0));
  if (context_.at.row < viewport.row) viewport.row = context_.at.row;
  // Scrolls just far enough: a cursor on row 30 with a 24-row window at row 0 moves the viewport
  // to row 7.
  if (context_.at.row >= viewport.row + partition.windowRows) viewport.row = context_.at.row - partition.windowRows + 1;
  if (context_.at.column < viewport.column) viewport.column = context_.at.column;
  if (context_.at.column >= viewport.column + partition.windowColumns)
    viewport.column = context_.at.column - partition.windowColumns + 1;
  UpdateCursorIndicator();
}

// ---- relative moves --------------------------------------------------------------------------

int32_t Term3164::RowUp(int32_t n, int32_t scrollType) {
  int32_t row = context_.at.row - n;
  if (row >= 0) return row;
  if (scrollType == kScrollWrap) return row + PageRows();
  // The negative row is the overshoot: from row 1 up 3 gives -2, which scrolls the page down by
  // two rows and leaves the cursor on row 0.
  if (scrollType == kScrollPage) ScrollPage(row);
  return 0;
}

int32_t Term3164::RowDown(int32_t n, int32_t scrollType) {
  const int32_t last = PageRows() - 1;
  // A double-height pair is left from its lower half.
  if (DoubleHeight(context_.at.row)) ++n;
  const int32_t row = context_.at.row + n;
  if (row <= last) return row;
  if (scrollType == kScrollWrap) return row - PageRows();
  // On a 24-row page, row 22 down 3 gives 25, so the page scrolls up 2 and the cursor stays on row
  // 23.
  if (scrollType == kScrollPage) ScrollPage(row - last);
  return last;
}

void Term3164::MoveUp(int32_t n, int32_t scrollType, bool absolute) {
  // RowUp may scroll the page as it works out the row, so the scroll is done before the cursor is
  // placed.
  MoveCursor(RowUp(n, scrollType), context_.at.column, absolute);
}

void Term3164::MoveDown(int32_t n, int32_t scrollType, bool absolute) {
  MoveCursor(RowDown(n, scrollType), context_.at.column, absolute);
}

void Term3164::MoveRight(int32_t n, int32_t wrap, int32_t scrollType, bool absolute) {
  n = std::max(n, 1);
  const int32_t last = PageColumns() - 1;
  // A wide character takes two columns, so the step grows by one, except on the last column, where
  // no second half follows.
  if (DoubleWidth(context_.at.row) && context_.at.column != last) ++n;
  int32_t column = context_.at.column + n;
  if (column <= last) {
    MoveCursor(context_.at.row, column, absolute);
    return;
  }
  switch (wrap) {
    case kWrapRow:
      MoveCursor(context_.at.row, column - PageColumns(), absolute);
      return;
    case kWrapNextRow:
      context_.half = false;
      // The excess carries over: on 80 columns, 78 plus 3 is 81, which becomes column 1 of the
      // next row.
      MoveCursor(RowDown(1, scrollType), column - PageColumns(), absolute);
      return;
    default:
      MoveCursor(context_.at.row, last, absolute);
      return;
  }
}

void Term3164::MoveLeft(int32_t n, int32_t wrap, int32_t scrollType, bool absolute) {
  n = std::max(n, 1);
  if (DoubleWidth(context_.at.row)) {
    // From column 1 a single step already reaches 0; the extra column there would cause a wrap.
    if (context_.at.column >= 2)
      ++n;
    else
      context_.half = false;
  }
  int32_t column = context_.at.column - n;
  if (column >= 0) {
    MoveCursor(context_.at.row, column, absolute);
    return;
  }
  switch (wrap) {
    case kWrapRow:
      MoveCursor(context_.at.row, column + PageColumns(), absolute);
      return;
    case kWrapNextRow:
      // From column 0, one step left gives -1, which becomes column 79 of the row above on an
      // 80-column page.
      MoveCursor(RowUp(1, scrollType), column + PageColumns(), absolute);
      return;
    default:
      MoveCursor(context_.at.row, 0, absolute);
      return;
  }
}

void Term3164::CarriageReturn() {
  context_.half = false;
  const PageRecord& page = CurrentRecord();
  const int32_t row = !operatorContext_ && page.bufferSeparate ? page.buffer.row : page.cursor.row;
  // Not absolute, so a separate buffer address returns to column 0 of its own row and the cursor
  // stays put.
  MoveCursor(row, 0, false);
}

void Term3164::Home() {
  SelectContext(operatorContext_);
  context_.half = false;
  MoveCursor(0, 0, true);
}

// ---- the page's own scroll -----------------------------------------------------------------------

void Term3164::ScrollPage(int32_t n) {
  const int32_t rows = PageRows();
  const int32_t columns = PageColumns();
  // A scroll by more than the page height just blanks the page; kept is then 0. Positive n moves
  // the content up, negative n down.
  const int32_t count = std::min(std::abs(n), rows);
  if (count == 0) return;
  // Text still held in the run goes out before the rows it belongs to move.
  FlushRun();
  PageRecord& page = CurrentRecord();
  const int32_t kept = rows - count;
  auto& sizes = page.rowSizes;
  if (n > 0) {
    memory_.Move(page.firstCell + count * columns, page.firstCell, kept * columns);
    memory_.Fill(page.firstCell + kept * columns, count * columns, u'\0', CellAttr{0, 0, 0}, 0);
    std::copy(sizes.begin() + count, sizes.begin() + rows, sizes.begin());
    std::fill(sizes.begin() + kept, sizes.begin() + rows, 0);
  } else {
    memory_.Move(page.firstCell, page.firstCell + count * columns, kept * columns);
    memory_.Fill(page.firstCell, count * columns, u'\0', CellAttr{0, 0, 0}, 0);
    // Copied from the end because the ranges overlap with the target above the source; a forward
    // copy would overwrite sizes not yet moved.
    std::copy_backward(sizes.begin(), sizes.begin() + kept, sizes.begin() + rows);
    std::fill(sizes.begin(), sizes.begin() + count, 0);
  }
  const Partition& partition = WorkPartition();
  const int32_t top = page.viewport.row;
  const int32_t shown = std::min(partition.windowRows, rows - top);
  // No row now in the window would stay visible, so there is nothing for the display to scroll.
  if (count >= shown) {
    RedrawWholeWindow();
    return;
  }
  const ScrollDirection direction = n > 0 ? ScrollDirection::kUp : ScrollDirection::kDown;
  // The page rows the window shows anew, drawn from page memory after the
  // display's scroll.
  const int32_t entering = n > 0 ? top + shown - count : top;
  // Where those are the blank rows the scroll brought in, the whole window
  // across, in one field, the display's scroll fills them as the redraw
  // would draw them.
  const bool blank = (n > 0 ? shown == partition.windowRows && entering == kept : entering == 0) &&
                     page.viewport.column + partition.windowColumns <= columns;
  const int32_t firstBlank = PageCell(entering, 0);
  const int32_t field = FieldAt(page.fields, firstBlank);
  // Fields are in page order, so the same field at the first and last blank cell means that one
  // attribute fits them all.
  if (blank && FieldAt(page.fields, firstBlank + count * columns - 1) == field) {
    ScrollWindowDisplay(direction, count, FieldCellAttr(page.fields, field), ShownChar(u'\0'));
    if (PageShown() && FullWidthWindow()) {
      const int32_t displayRow = DisplayOf(entering, 0).row;
      screen_.SetLineAttribute(displayRow, displayRow + count - 1, 0);
    }
    return;
  }
  // The display scrolls first; drawing the entering rows before it would shift them along with the
  // rest.
  ScrollWindowDisplay(direction, count);
  RedrawWindow(entering, 0, count, columns);
}

}  // namespace ql::term3164
