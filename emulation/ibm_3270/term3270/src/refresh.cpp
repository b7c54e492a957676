// The display refresh: the current partition's viewport drawn from the
// presentation space, row by row, with each cell's display attribute (its
// field's, then its own character attributes) and its display character;
// and the display's trace and momentary status indication.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "term3270/displaycell.h"
#include "term3270/em3270.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

void Em3270::RefreshDisplay(bool force) {
  Partition* partition = CurrentPartition();
  if (!ScreenDirty() && !force && partition) {
    WriteTrace("\n\n< Display Exited >\n");
    return;
  }
  if (partition) {
    // Which cells hold halves of double-byte characters follows the data.
    if (DoubleByteActive()) MarkDoubleByte(-1);
    RedrawRows(*partition, 0, partition->viewportRows);
  }
  screenDirty_ = false;
  ClearScreenChanged();
}

// The field a row starting at start lies in, found from the field that the
// rows before left next when that is the first at or after start, else
// searched for.
int32_t Em3270::FieldContainingAfter(const std::vector<FieldRecord>& fields, int32_t next, int32_t start) const {
  const auto size = static_cast<int32_t>(fields.size());
  const bool lowerBound = next >= 0 && next <= size && (next == size || fields[next].address >= start) &&
                          (next == 0 || fields[next - 1].address < start);
  if (!lowerBound || size == 0) return FieldContaining(start);
  const int32_t after = next < size && fields[next].address == start ? next + 1 : next;
  return after == 0 ? size - 1 : after - 1;
}

void Em3270::RedrawRange(int32_t address, int32_t length) {
  Partition* partition = CurrentPartition();
  const int32_t count = PositionCount();
  if (!partition || partition->columns <= 0 || address < 0 || address >= count || length <= 0) return;
  if (DoubleByteActive()) MarkDoubleByte(-1);
  const auto redrawPartitionRows = [&](int32_t first, int32_t last) {
    const int32_t from = std::max(first - partition->viewportTop, 0);
    const int32_t to = last - partition->viewportTop;
    if (to >= from) RedrawRows(*partition, from, to - from + 1);
  };
  const int32_t end = address + std::min(length, count) - 1;
  const int32_t columns = partition->columns;
  if (end >= count) {
    redrawPartitionRows(0, (end - count) / columns);
    redrawPartitionRows(address / columns, (count - 1) / columns);
  } else {
    redrawPartitionRows(address / columns, end / columns);
  }
}

void Em3270::RedrawCursorField() {
  const int32_t cursor = CursorAddress();
  if (const auto field = FieldAt(cursor)) {
    RedrawRange(field->dataStart, field->length);
  } else {
    RedrawRange(cursor, 1);
  }
}

void Em3270::RedrawPartition(Partition& partition) {
  if (&partition == CurrentPartition()) RedrawRows(partition, 0, partition.viewportRows);
}

void Em3270::RedrawRows(const Partition& partition, int32_t firstRow, int32_t rows) {
  if (!HasWorkBuffers() || partition.columns <= 0) return;
  const int32_t screenRows = ScreenRows();
  const int32_t screenColumns = ScreenColumns();
  const int32_t width = std::min({partition.viewportColumns, partition.columns - partition.viewportLeft,
                                  screenColumns - partition.originColumn});
  const int32_t lastRow = std::min({firstRow + rows, partition.viewportRows, partition.rows - partition.viewportTop,
                                    screenRows - partition.originRow});
  if (width <= 0 || lastRow <= firstRow) return;
  // A change of code page or map shows at the next redraw.
  const DisplayCharacterTable::Table& shown = shownCodes_.For(Tables(), TablesGeneration(), StandardMap());
  const bool doubleByte = DoubleByteActive();
  const bool charAttrs = partition.HasCharAttrStore();
  // Cells that show their character in their field's attribute, as most do.
  const bool plainCells = !doubleByte && !charAttrs;
  const uint64_t noField = AttrWord(FieldDisplayAttribute(nullptr));
  // Rows as wide as the screen go out as one region.
  const bool wholeRows = partition.originColumn == 0 && width == screenColumns;
  char16_t* const rowsChars = buffers_.RedrawChars() + 1;
  CellAttr* const rowsAttrs = buffers_.RedrawAttrs() + 1;
  uint8_t* const rowsMarks = buffers_.RedrawMarks() + 1;
  // Whole rows that follow one another in the cells as in the redraw
  // buffers are read as one line of cells: a run of plain cells goes on
  // over a row's end unless its field would be composed anew there.
  const bool joinedRows = plainCells && wholeRows && width == partition.columns;
  int32_t pendingFirstRow = -1;
  // The index of the field the next attribute cell is expected to hold.
  int32_t nextField = -1;
  const FieldRecord* const fields = partition.fields.data();
  const auto fieldCount = static_cast<int32_t>(partition.fields.size());
  ResetLineCarry();
  for (int32_t row = firstRow; row < lastRow;) {
    const int32_t start = (partition.viewportTop + row) * partition.columns + partition.viewportLeft;
    // The field the row starts in; one starting in its first cell takes
    // over there.
    const int32_t index = FieldContainingAfter(partition.fields, nextField, start);
    const FieldRecord* field = index >= 0 ? &fields[index] : nullptr;
    const FieldRecord* runField = field && field->address != start ? field : nullptr;
    uint64_t fieldWord = runField ? AttrWord(FieldDisplayAttribute(runField)) : noField;
    // Whether the run's attribute carries on over a row's end.
    bool fixedAttr = DisplayAttributeIsFixed(runField);
    // The field list is in address order: the next attribute the row meets
    // is normally the next field's.
    nextField = field && field->address == start ? index : index + 1;
    const uint16_t* const cells = &partition.cells[2 * static_cast<size_t>(start)];
    const size_t offset = wholeRows ? static_cast<size_t>(row - firstRow) * width : 0;
    char16_t* characters = rowsChars + offset;
    CellAttr* attributes = rowsAttrs + offset;
    uint8_t* marks = rowsMarks + offset;
    // A row that starts on the right half of a double-byte character is
    // written from that character's left half, in the cell before it.
    if (doubleByte && start > 0 && partition.markers[start] == kSecondHalf) {
      characters[-1] = partition.Character(start - 1);
      attributes[-1] = DisplayCell(ApplyCharAttr(start - 1, AttrOfWord(fieldWord)));
      marks[-1] = kFirstHalf;
    }
    // The cells this pass of the row loop may take: the row, or the rows
    // joined from it to the last.
    const int32_t span = joinedRows ? (lastRow - row) * width : width;
    int32_t column = 0;
    // The end of the row the column is in, kept up for the runs that stop
    // there.
    int32_t rowEnd = width;
    for (; column < span; ++column) {
      if (plainCells) {
        // A run of cells in the field's attribute, up to the first that is
        // not plain. A field composed anew at a row's start ends its run at
        // the row's end, and the row loop starts the next.
        if (!fixedAttr) {
          while (rowEnd <= column) rowEnd += width;
          if (column > 0 && column == rowEnd - width) break;
        }
        const int32_t runEnd = fixedAttr ? span : rowEnd;
        // What the cell shows of the field's attribute (DisplayCell's rule).
        const uint64_t runWord = fieldWord & ~uint64_t{kShownFieldKinds};
        column = WritePlainRun(cells, shown, runWord, characters, attributes, column, runEnd);
        if (column == runEnd) break;
      }
      const uint16_t word0 = cells[2 * column];
      const uint16_t code = cells[2 * column + 1];
      const int32_t position = start + column;
      if (doubleByte) marks[column] = partition.markers[position];
      if (word0 & kCellFieldAttribute) {
        const bool listed = nextField >= 0 && nextField < fieldCount && fields[nextField].address == position;
        if (!listed) nextField = FieldIndex(position);
        runField = nextField >= 0 ? &fields[nextField++] : nullptr;
        const CellAttr composed = FieldDisplayAttribute(runField, fixedAttr);
        uint32_t carried = composed.flags;
        attributes[column] = DisplayCell(AttributeCellDisplay(carried));
        fieldWord = (AttrWord(composed) & ~uint64_t{0xFFFFFFFF}) | carried;
        characters[column] = u' ';
        continue;
      }
      CellAttr attribute = charAttrs ? ApplyCharAttr(position, AttrOfWord(fieldWord)) : AttrOfWord(fieldWord);
      const bool graphics = (word0 & kCellGraphicEscape) ||
                            (charAttrs && partition.charAttrs[position].characterSet == kCharSetGraphics);
      if (doubleByte && marks[column] != kSingleByte) {
        characters[column] = code;
      } else if (doubleByte && (code == kOrderShiftOut || code == kOrderShiftIn)) {
        characters[column] = code == kOrderShiftOut ? kShownShiftOut : kShownShiftIn;
        if (!showShiftCodes_) attribute.flags |= kCellHidden;
      } else if (graphics) {
        characters[column] = GraphicsMap().Map(code & 0xFF);
      } else {
        characters[column] = code < shown.size() ? shown[code] : StandardMap().Map(DisplayCharacterOf(code));
      }
      attributes[column] = DisplayCell(attribute);
    }
    const int32_t displayRow = partition.originRow + row;
    if (!wholeRows) {
      WriteCellRun(displayRow, partition.originColumn, displayRow, partition.originColumn + width - 1, characters,
                   attributes, doubleByte ? marks : nullptr);
    } else if (pendingFirstRow < 0) {
      pendingFirstRow = displayRow;
    }
    // A joined pass took the rows its columns reached; the next starts
    // afresh with the row it stopped at.
    row += joinedRows ? std::max(column / width, 1) : 1;
  }
  if (wholeRows) {
    WriteCellRun(pendingFirstRow, 0, partition.originRow + lastRow - 1, width - 1, rowsChars, rowsAttrs,
                 doubleByte ? rowsMarks : nullptr);
  }
}

void Em3270::ShowMomentaryStatus(int32_t) { UpdateStatusLine(); }

}  // namespace ql::ibm3270
