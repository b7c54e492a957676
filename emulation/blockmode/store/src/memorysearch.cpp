// The memory's searches: tab stops, unprotected fields and cells, the end
// of an unprotected run and the start of a message.
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {

// A field start also counts through its field's tab stop; cells further inside that field count
// only by their own flag.
bool BlockMemory::IsTabStopCell(int64_t index) const {
  if (flags_[index] & kFlagTabStop) return true;
  if (!(flags_[index] & kFlagFieldStart)) return false;
  const CellPosition at = PositionOf(index);
  const BlockField* field = fields_.FindAt(0, at.row, at.column);
  return field && field->tabStop;
}

// Goes once round the memory from the cell after the start, wrapping at the end. The start cell is
// never tested, so a lone tab stop there gives false, and row and column stay as they were.
bool BlockMemory::NextTabStop(int32_t& row, int32_t& column) const {
  Settle();
  if (!Allocated()) return false;
  const int64_t start = ClampedIndex(row, column);
  for (int64_t i = (start + 1) % Cells(); i != start; i = (i + 1) % Cells()) {
    if (!IsTabStopCell(i)) continue;
    row = PositionOf(i).row;
    column = PositionOf(i).column;
    return true;
  }
  return false;
}

bool BlockMemory::PreviousTabStop(int32_t& row, int32_t& column) const {
  Settle();
  if (!Allocated()) return false;
  const int64_t start = ClampedIndex(row, column);
  // Adding Cells() - 1 steps back one without going negative: with 1920 cells, 0 leads to 1919.
  for (int64_t i = (start + Cells() - 1) % Cells(); i != start; i = (i + Cells() - 1) % Cells()) {
    if (!IsTabStopCell(i)) continue;
    row = PositionOf(i).row;
    column = PositionOf(i).column;
    return true;
  }
  return false;
}

// Forward, the field at the position itself will do if it is unprotected. Otherwise the search
// first moves to the previous field and takes the starting one only after going all the way round.
bool BlockMemory::FindUnprotectedField(int32_t page, int32_t direction, int32_t& row, int32_t& column) const {
  Settle();
  const BlockField* start = fields_.FindAt(page, row, column);
  if (!start) return false;
  const BlockField* field = start;
  if (direction >= 1) {
    while (field->isProtected) {
      field = fields_.Next(field, page);
      if (field == start) break;
    }
  } else {
    do {
      field = fields_.Previous(field, page);
    } while (field->isProtected && field != start);
  }
  if (field->isProtected) return false;
  // Directions other than 1, -1 and -2 report only that a field was found and leave the position
  // alone.
  CellPosition found{row, column};
  if (direction == 1 || direction == -1)
    found = field->DataStart(columns_, owner_.Options().skipAttributeCell);
  else if (direction == -2)
    found = field->End();
  row = found.row;
  column = found.column;
  return true;
}

bool BlockMemory::FindUnprotectedCell(int32_t direction, int32_t& row, int32_t& column) const {
  Settle();
  if (!Allocated()) return false;
  const int64_t start = ClampedIndex(row, column);
  const int64_t step = direction > 0 ? 1 : Cells() - 1;
  int64_t i = start;
  // The neighbour is tested first and the start last, so an unprotected start is found again when
  // it is the only one.
  do {
    i = (i + step) % Cells();
  } while ((flags_[i] & kFlagProtected) && i != start);
  if (flags_[i] & kFlagProtected) return false;
  row = PositionOf(i).row;
  column = PositionOf(i).column;
  return true;
}

bool BlockMemory::FindRunEnd(int32_t row, int32_t column, int32_t& endRow, int32_t& endColumn,
                             bool stopAtRowEnd) const {
  Settle();
  if (!Allocated()) return false;
  int64_t i = ClampedIndex(row, column);
  if (flags_[i] & kFlagProtected) return false;
  while (i + 1 < Cells() - 1) {
    const int64_t next = i + 1;
    if (flags_[next] & (kFlagProtected | kFlagFieldStart)) break;
    // A remainder of 0 means next begins a new row: with 80 columns, next = 80 ends the run at 79.
    if (stopAtRowEnd && next % columns_ == 0) break;
    i = next;
  }
  endRow = PositionOf(i).row;
  endColumn = PositionOf(i).column;
  return true;
}

bool BlockMemory::FindMessageStart(int32_t& row, int32_t& column) const {
  Settle();
  if (!Allocated()) return false;
  // The start cell counts too, and the search does not wrap past the first cell.
  for (int64_t i = ClampedIndex(row, column); i >= 0; --i) {
    if (!(flags_[i] & kFlagMessageStart)) continue;
    row = PositionOf(i).row;
    column = PositionOf(i).column;
    return true;
  }
  return false;
}

}  // namespace ql::block
