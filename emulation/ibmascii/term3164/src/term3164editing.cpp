// Changes to a page's rows and cells: erasing a region, clearing pages,
// inserting and deleting lines and characters, filling to an address, the
// message marker and the size of a row.
#include <algorithm>

#include "term3164/term3164.h"

namespace ql::term3164 {

// ---- erasing ---------------------------------------------------------------------------

void Term3164::EraseRegion(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn) {
  const int32_t columns = PageColumns();
  const int32_t first = PageCell(firstRow, firstColumn);
  const int32_t last = PageCell(lastRow, lastColumn);
  // The region runs in reading order and is no rectangle. With 80 columns, row 1, column 70 to row
  // 2, column 5 is cells 150 to 165, which takes in the end of one row and the start of the next.
  if (last < first) return;
  FlushRun();
  PageRecord& page = CurrentRecord();
  bool sized = false;
  // A row touched only in part also returns to normal size.
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    uint8_t& size = page.rowSizes[static_cast<size_t>(row)];
    sized = sized || size != 0;
    size = 0;
  }
  // Memory gets the default attribute, but the display is filled with that of the field at the
  // first cell. This one attribute serves the whole region, even if it reaches into other fields.
  const CellAttr fill = FieldCellAttr(page.fields, FieldAt(page.fields, first));
  memory_.Fill(page.firstCell + first, last - first + 1, u'\0', defaultAttribute_, 0);
  // Rows that had another size are drawn again whole.
  if (sized) {
    RedrawWindow(firstRow, 0, lastRow - firstRow + 1, columns);
    return;
  }
  FillDisplay(firstRow, firstColumn, lastRow, lastColumn, fill);
}

void Term3164::FillDisplay(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
                           const CellAttr& attribute) {
  // A page that is not on display changes in memory only.
  if (!PageShown()) return;
  const Partition& partition = WorkPartition();
  const PagePosition& viewport = CurrentRecord().viewport;
  const int32_t left = viewport.column;
  const int32_t right = std::min(viewport.column + partition.windowColumns, partition.pageColumns) - 1;
  const int32_t top = std::max(firstRow, viewport.row);
  const int32_t bottom = std::min(lastRow, viewport.row + partition.windowRows - 1);
  // The first and the last row in part, the rows between whole, as far as
  // the window shows them.
  const auto fill = [&](int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
    column1 = std::max(column1, left);
    column2 = std::min(column2, right);
    if (row1 > row2 || column1 > column2) return;
    screen_.FillRect(DisplayOf(row1, column1), DisplayOf(row2, column2), attribute);
  };
  if (top > bottom) return;
  if (firstRow == lastRow) {
    fill(firstRow, firstColumn, firstRow, lastColumn);
    return;
  }
  // If the window shows the first row, that row is drawn in part and the middle starts below it;
  // if it is scrolled out, the middle starts at the window's top. For a region of two visible rows
  // the middle comes out empty, and the row test in fill drops it.
  const int32_t middleTop = top == firstRow ? firstRow + 1 : top;
  const int32_t middleBottom = bottom == lastRow ? lastRow - 1 : bottom;
  if (top == firstRow) fill(firstRow, firstColumn, firstRow, right);
  fill(middleTop, left, middleBottom, right);
  if (bottom == lastRow) fill(lastRow, left, lastRow, lastColumn);
}

// Takes cell numbers within the page, both ends included. With 80 columns, cell 170 becomes row 2,
// column 10.
void Term3164::EraseCells(int32_t first, int32_t last) {
  const int32_t columns = PageColumns();
  EraseRegion(first / columns, first % columns, last / columns, last % columns);
}

// ---- clearing pages --------------------------------------------------------------------

void Term3164::ClearPageRecord(Partition& partition, int32_t page) {
  PageRecord& record = partition.pages[static_cast<size_t>(page)];
  // Clearing stores an all-zero attribute, where erasing stores defaultAttribute_.
  memory_.Fill(record.firstCell, partition.PageCells(), u'\0', CellAttr{0, 0, 0}, 0);
  record.fields.Clear();
  record.rowSizes.fill(0);
  // Only one of the two positions is reset below: a separate buffer address goes home while the
  // cursor keeps its place.
  record.viewport = {0, 0};
  (record.bufferSeparate ? record.buffer : record.cursor) = {0, 0};
}

void Term3164::ReloadContext() {
  // No page has the number -1, so SelectContext cannot take the old context for the current one
  // and keep stale field data.
  context_.partition = context_.page = -1;
  SelectContext(operatorContext_);
}

// ---- lines ------------------------------------------------------------------------------

bool Term3164::LineEditRows(int32_t& last) {
  const int32_t row = context_.at.row;
  last = PageRows() - 1;
  if (UnformattedPage()) return true;
  const int32_t columns = PageColumns();
  const int32_t firstRow = context_.fieldStart / columns;
  const int32_t lastRow = context_.fieldEnd / columns;
  const bool onFirst = row == firstRow && row != 0;
  // The field's last row takes part only if the field fills it to the last column. With 80
  // columns, a field ending at cell 399 gives row 4, while one ending at 390 gives row 3, as the
  // rest of row 4 belongs to something else.
  last = context_.fieldEnd % columns == columns - 1 ? lastRow : lastRow - 1;
  // Row 0 may start the field, but the rows that move must not carry a
  // field's attribute away from the position its entry gives.
  bool markers = false;
  for (int32_t r = row; r <= last && !markers; ++r) markers = RowHasMarker(r);
  // The edit is refused on the field's first row (unless that is row 0), on its last row, in a
  // protected field and where a moving row holds an attribute. Callers must stop on false; nothing
  // has been changed by then.
  if (onFirst || row == lastRow || markers || (context_.fieldFlags & kFieldProtected) != 0) {
    ShowOperatorMessage(kWrongPlace);
    return false;
  }
  return true;
}

void Term3164::InsertLine() {
  Sync();
  int32_t last = 0;
  if (!LineEditRows(last)) return;
  const int32_t row = context_.at.row;
  // A double-height character covers two rows, so the edit works in steps of two there and never
  // parts the halves of the cursor's row.
  const int32_t step = DoubleHeight(row) ? 2 : 1;
  if (last - row + 1 < step) return;
  PageRecord& page = CurrentRecord();
  const int32_t columns = PageColumns();
  if (step == 2) {
    // The row before the last one must be empty, or text would be lost.
    const int32_t base = page.firstCell + PageCell(last - 1, 0);
    for (int32_t column = 0; column < columns; ++column) {
      if (memory_.Char(base + column) != 0) {
        ShowOperatorMessage(kWrongPlace);
        return;
      }
    }
  }
  FlushRun();
  // With the cursor on row 5, last row 23 and a step of 1, 18 rows move: 5 to 22 become 6 to 23.
  const int32_t moved = last - row + 1 - step;
  memory_.Move(page.firstCell + PageCell(row, 0), page.firstCell + PageCell(row + step, 0), moved * columns);
  // The new rows hold spaces, not nulls. InsertCharacter counts a space as text and only a null as
  // free room.
  memory_.Fill(page.firstCell + PageCell(row, 0), step * columns, u' ', defaultAttribute_, 0);
  auto& sizes = page.rowSizes;
  // The sizes must travel with their rows. The ranges overlap and move towards the end, so they
  // are copied from the back; a forward copy would overwrite sizes not yet read.
  std::copy_backward(sizes.begin() + row, sizes.begin() + row + moved, sizes.begin() + last + 1);
  std::fill(sizes.begin() + row, sizes.begin() + row + step, 0);
  FinishLineEdit(row);
}

void Term3164::DeleteLine() {
  Sync();
  int32_t last = 0;
  if (!LineEditRows(last)) return;
  const int32_t row = context_.at.row;
  const int32_t step = DoubleHeight(row) ? 2 : 1;
  if (last - row + 1 < step) return;
  FlushRun();
  PageRecord& page = CurrentRecord();
  const int32_t columns = PageColumns();
  const int32_t moved = last - row + 1 - step;
  // The rows below close the gap. With row 5, last row 23 and a step of 1, rows 6 to 23 become 5
  // to 22 and row 23 is blanked.
  memory_.Move(page.firstCell + PageCell(row + step, 0), page.firstCell + PageCell(row, 0), moved * columns);
  memory_.Fill(page.firstCell + PageCell(last - step + 1, 0), step * columns, u' ', defaultAttribute_, 0);
  auto& sizes = page.rowSizes;
  // Here the sizes move towards the front, so a forward copy reads each one before it is
  // overwritten.
  std::copy(sizes.begin() + row + step, sizes.begin() + last + 1, sizes.begin() + row);
  std::fill(sizes.begin() + last - step + 1, sizes.begin() + last + 1, 0);
  FinishLineEdit(row);
}

// The shared end of both line edits, called once cells and row sizes agree again, since the redraw
// depends on both. The cursor goes to the start of the edited row.
void Term3164::FinishLineEdit(int32_t row) {
  RedrawRowsFrom(row);
  SetModified(context_.field);
  MoveCursor(row, 0, false);
}

// ---- characters --------------------------------------------------------------------------

bool Term3164::ShiftRegionEnd(int32_t& end) {
  const int32_t columns = PageColumns();
  const int32_t row = context_.at.row;
  if (UnformattedPage()) {
    int32_t lastRow = row;
    // With LineWrap the text may shift through the following rows, but only up to the first one of
    // another size, whose cells do not stand for single columns.
    if (LineWrap)
      while (lastRow + 1 < PageRows() && CurrentRecord().rowSizes[static_cast<size_t>(lastRow + 1)] == 0) ++lastRow;
    end = PageCell(lastRow, columns - 1);
    return true;
  }
  if (MarkerAt(PageCell(row, context_.at.column)) || (context_.fieldFlags & kFieldProtected) != 0) {
    ShowOperatorMessage(kWrongPlace);
    return false;
  }
  // In a field the shift ends with the field, and without LineWrap at the end of the row if that
  // comes sooner.
  end = LineWrap ? context_.fieldEnd : std::min(context_.fieldEnd, PageCell(row, columns - 1));
  return true;
}

void Term3164::InsertCharacter(char16_t character) {
  Sync();
  const int32_t row = context_.at.row;
  if (CurrentRecord().rowSizes[static_cast<size_t>(row)] != 0) return;
  const int32_t at = PageCell(row, context_.at.column);
  const int32_t base = CurrentRecord().firstCell;
  // An empty cell has nothing to push aside, so the character is simply written.
  if (memory_.Char(base + at) == 0) {
    WriteCharacter(character);
    return;
  }
  bool graphic = false;
  const char16_t stored = Translate(character, graphic);
  if (stored == 0) return;
  int32_t end = 0;
  if (!ShiftRegionEnd(end)) return;
  // The shift reaches only to the first null, and text behind that stays in place. With text in
  // cells 10 to 12 and a null in 13, an insert at 10 moves three cells to 11 to 13. Without a null
  // the insert is refused, so no character is lost.
  int32_t empty = at;
  while (empty <= end && memory_.Char(base + empty) != 0) ++empty;
  if (empty > end) {
    ShowOperatorMessage(kWrongPlace);
    return;
  }
  FlushRun();
  memory_.Move(base + at, base + at + 1, empty - at);
  uint8_t writeCode = 0;
  const CellAttr attribute = WriteAttribute(writeCode);
  memory_.Put(base + at, stored, attribute, writeCode | (graphic ? kCodeGraphic : 0));
  RedrawCells(at, empty);
  SetModified(context_.field);
  Advance();
}

void Term3164::DeleteCharacter() {
  Sync();
  const int32_t row = context_.at.row;
  if (CurrentRecord().rowSizes[static_cast<size_t>(row)] != 0) return;
  const int32_t columns = PageColumns();
  const int32_t at = PageCell(row, context_.at.column);
  // The deletion closes up within one row, whatever LineWrap says, and within the field on a
  // formatted page.
  int32_t end = PageCell(row, columns - 1);
  if (!UnformattedPage()) {
    if (MarkerAt(at) || (context_.fieldFlags & kFieldProtected) != 0) {
      ShowOperatorMessage(kWrongPlace);
      return;
    }
    end = std::min(end, context_.fieldEnd);
  }
  FlushRun();
  const int32_t base = CurrentRecord().firstCell;
  // With the cursor at cell 10 and the end at 15, cells 11 to 15 move to 10 to 14 and 15 becomes a
  // space. On the last cell the count is 0 and only the space is written.
  memory_.Move(base + at + 1, base + at, end - at);
  memory_.Put(base + end, u' ', defaultAttribute_, 0);
  SetModified(context_.field);
  RedrawWindow(row, context_.at.column, 1, end - at + 1);
}

void Term3164::FillToAddress(int32_t row, int32_t column, char16_t fill) {
  Sync();
  if (!UnformattedPage()) return;
  // Only null and the printable ASCII characters can fill.
  if (fill != 0 && (fill < 0x20 || fill > 0x7E)) return;
  const int32_t cells = PageRows() * PageColumns();
  const int32_t at = PageCell(context_.at.row, context_.at.column);
  int32_t target = row >= 0 && row < PageRows() && column >= 0 && column < PageColumns() ? PageCell(row, column) : -1;
  // The target itself is not filled. An address off the page, or not after the cursor, becomes the
  // last cell: on a page of 24 by 80 with the cursor at cell 100, a target of 90 becomes 1919 and
  // cells 100 to 1918 are filled.
  if (target <= at) target = cells - 1;
  const int32_t columns = PageColumns();
  // As the target is excluded, a target in column 0 leaves its row untouched. With 80 columns,
  // target 240 ends the fill at cell 239, in row 2.
  const int32_t lastRow = target % columns == 0 ? target / columns - 1 : target / columns;
  // The rows are checked before anything is written, so one row of another size cancels the whole
  // fill instead of leaving it half done.
  for (int32_t r = context_.at.row; r <= lastRow; ++r)
    if (CurrentRecord().rowSizes[static_cast<size_t>(r)] != 0) return;
  bool graphic = false;
  const char16_t stored = fill == 0 ? u'\0' : Translate(fill, graphic);
  if (fill != 0 && stored == 0) return;
  FlushRun();
  const int32_t base = CurrentRecord().firstCell;
  for (int32_t cell = at; cell < target; ++cell) {
    // Attributes and the other code bits stay; only the graphic bit follows the fill character.
    const uint32_t code = (memory_.Code(base + cell) & ~kCodeGraphic) | (graphic ? kCodeGraphic : 0);
    memory_.Put(base + cell, stored, memory_.Attr(base + cell), code);
  }
  RedrawCells(at, target);
  MoveCursor(target / columns, target % columns, false);
}

void Term3164::PlaceMessageMarker() {
  Sync();
  PageRecord& page = CurrentRecord();
  const int32_t cells = PageRows() * PageColumns();
  for (int32_t cell = 0; cell < cells; ++cell) {
    const int32_t stored = page.firstCell + cell;
    // The character alone does not identify the marker: the graphic bit must be set too. The first
    // match is removed before the new marker is written, so the search cannot find the new one.
    if (memory_.Char(stored) != kMessageMarkerChar || (memory_.Code(stored) & kCodeGraphic) == 0) continue;
    memory_.Put(stored, u'\0', defaultAttribute_, 0);
    RedrawCells(cell, cell);
    break;
  }
  // Set directly before the write it is meant for, so that no other character uses it up.
  rawNext_ = true;
  WriteCharacter(kMessageMarkerChar);
}

// ---- the size of a row ----------------------------------------------------------------------

bool Term3164::RowHasMarker(int32_t row) const {
  for (int32_t column = 0; column < PageColumns(); ++column)
    if (MarkerAt(PageCell(row, column))) return true;
  return false;
}

void Term3164::ChangeRowSize(uint8_t size) {
  Sync();
  context_.half = false;
  // Double width needs a window as wide as the page; otherwise the request is dropped without a
  // message.
  if ((size & kRowDoubleWidth) != 0 && !FullWidthWindow()) return;
  int32_t row = context_.at.row;
  PageRecord& page = CurrentRecord();
  const uint8_t current = page.rowSizes[static_cast<size_t>(row)];
  // Each bit gives its own transition. Going from double width to double size sets only toHeight,
  // so the cells are not spread a second time.
  const bool toHeight = (size & kRowDoubleHeight) && !(current & kRowDoubleHeight);
  const bool fromHeight = (current & kRowDoubleHeight) && !(size & kRowDoubleHeight);
  const bool toWidth = (size & kRowDoubleWidth) && !(current & kRowDoubleWidth);
  const bool fromWidth = (current & kRowDoubleWidth) && !(size & kRowDoubleWidth);
  if (toHeight) {
    if (row == PageRows() - 1) {
      // The last row has none below it for the lower half. A simple page with scrolling can make
      // one, but not if it has a single row.
      if (!(SimplePage() && Scroll != kScrollOff) || row == 0) {
        ShowOperatorMessage(kWrongPlace);
        return;
      }
      // The page makes room below the row first.
      ScrollPage(1);
      // The scroll carried the text up by one row, and the index has to follow it.
      --row;
    }
    // The row below is about to be overwritten. Ordinary text there does not prevent that, but a
    // field's attribute or the upper half of another tall row does.
    if (RowHasMarker(row + 1) || DoubleHeight(row + 1)) {
      ShowOperatorMessage(kWrongPlace);
      return;
    }
  }
  FlushRun();
  const int32_t columns = PageColumns();
  const int32_t base = page.firstCell;
  const auto rowCell = [&](int32_t r, int32_t c) { return base + PageCell(r, c); };
  // Taken from the old size: a row that is already tall has both of its halves narrowed or
  // widened.
  const int32_t height = (current & kRowDoubleHeight) ? 2 : 1;
  for (int32_t r = row; r < row + height; ++r) {
    if (fromWidth) {
      // Keeps the left cell of each pair. Going upwards is right here, because cell 2i is read
      // before any write reaches it.
      for (int32_t i = 0; i < columns / 2; ++i) memory_.Copy(rowCell(r, 2 * i), rowCell(r, i));
      memory_.Fill(rowCell(r, columns / 2), columns - columns / 2, u'\0', defaultAttribute_, 0);
    } else if (toWidth) {
      // Spreads from the right, since cell i lands on 2i and 2i + 1 and a pass from the left would
      // overwrite cells still to be read. With 80 columns, cells 0 to 39 fill the row and the old
      // text from column 40 on is dropped.
      for (int32_t i = columns / 2 - 1; i >= 0; --i) {
        const int32_t left = rowCell(r, 2 * i);
        memory_.Copy(rowCell(r, i), left);
        // A field's attribute may exist only once, so its right cell becomes a space without the
        // marker bit.
        memory_.Put(left + 1, memory_.Code(left) & kCodeFieldMarker ? u' ' : RightHalfOf(memory_.Char(left)),
                    memory_.Attr(left), memory_.Code(left) & ~kCodeFieldMarker);
      }
      if (columns % 2) memory_.Put(rowCell(r, columns - 1), u'\0', defaultAttribute_, 0);
    }
  }
  if (fromHeight) memory_.Fill(rowCell(row + 1, 0), columns, u'\0', defaultAttribute_, 0);
  if (toHeight) {
    // The row below becomes the lower half of each character above it.
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t upper = rowCell(row, c);
      // Widening has already been done, so odd columns hold right halves. Their lower image comes
      // from the full character one cell to the left.
      const bool rightHalf = (size & kRowDoubleWidth) && (c & 1);
      char16_t image = u' ';
      if ((memory_.Code(upper) & kCodeFieldMarker) == 0)
        image = rightHalf ? LowerRightOf(memory_.Char(upper - 1)) : LowerHalfOf(memory_.Char(upper));
      memory_.Put(rowCell(row + 1, c), image, memory_.Attr(upper), memory_.Code(upper) & ~kCodeFieldMarker);
    }
  }
  page.rowSizes[static_cast<size_t>(row)] = size;
  // Both rows of a tall pair carry the same size; RowHasMarker and the size checks elsewhere look
  // at single rows.
  if (toHeight || (size & kRowDoubleHeight)) page.rowSizes[static_cast<size_t>(row + 1)] = size;
  if (fromHeight) page.rowSizes[static_cast<size_t>(row + 1)] = 0;
  int32_t column = context_.at.column;
  if (fromWidth || toWidth) {
    RowWidthChange(row, toWidth);
    // The cursor stays with its character: column 10 becomes 20 when widened and 10 again when
    // narrowed.
    column = toWidth ? column * 2 : column / 2;
  }
  RedrawWindow(row, 0, 2, columns);
  // Field positions may have changed with the row's width, so the context looks up its field
  // before the cursor is placed.
  FindField();
  MoveCursor(row, column, false);
}

}  // namespace ql::term3164
