// The memory's cell and row shifts: block moves of its three arrays.
#include <algorithm>

#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"

namespace ql::t27 {

void BlockMemory::MoveCells(int64_t from, int64_t to, int64_t count) {
  Settle();
  FlagsChanged(std::min(from, to), std::max(from, to) + count - 1);
  PlainMayEnd(std::min(from, to), std::max(from, to) + count - 1);
  block::MoveCellBlocks(from, to, count, characters_, attributes_, flags_);
}

void BlockMemory::InsertChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                             bool keepFlags) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  MoveCells(first, first + 1, last - first);
  FlagsChanged(first, last);
  characters_[first] = character;
  if (!keepFlags)
    flags_[first] = 0;
  else if (last > first)
    flags_[first + 1] &= static_cast<uint16_t>(~block::kFlagFieldStart);
}

void BlockMemory::DeleteChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t fill) {
  int64_t first = 0, last = 0;
  if (!Region(row, column, endRow, endColumn, first, last)) return;
  const uint16_t deleted = flags_[first];
  MoveCells(first + 1, first, last - first);
  FlagsChanged(first, last);
  characters_[last] = fill;
  if ((deleted & block::kFlagFieldStart) && owner_.Options().keepFieldStartOnDelete) flags_[first] = deleted;
}

void BlockMemory::ScrollRowsUp(int32_t count, char16_t fill, const CellAttr& attribute) {
  if (!Allocated() || count <= 0) return;
  count = std::min(count, rows_);
  MoveCells(Index(count, 0), 0, Index(rows_ - count, 0));
  FillRows(rows_ - count, 0, rows_ - 1, columns_ - 1, fill, attribute, false);
}

void BlockMemory::InsertRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute) {
  lastRow = std::min(lastRow, rows_ - 1);
  if (!Allocated() || row < 0 || row > lastRow) return;
  MoveCells(Index(row, 0), Index(row + 1, 0), Index(lastRow - row, 0));
  FillRows(row, 0, row, columns_ - 1, fill, attribute, false);
}

void BlockMemory::DeleteRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute) {
  lastRow = std::min(lastRow, rows_ - 1);
  if (!Allocated() || row < 0 || row > lastRow) return;
  MoveCells(Index(row + 1, 0), Index(row, 0), Index(lastRow - row, 0));
  FillRows(lastRow, 0, lastRow, columns_ - 1, fill, attribute, false);
}

bool BlockMemory::FindRunEnd(int32_t row, int32_t column, int32_t& endRow, int32_t& endColumn,
                             bool stopAtRowEnd) const {
  const int64_t start = CellIndex(row, column);
  if (start < 0 || (flags_[start] & block::kFlagProtected)) return false;
  int64_t at = start;
  const auto blocks = [this](int64_t next) {
    return (flags_[next] & (block::kFlagProtected | block::kFlagFieldStart)) != 0;
  };
  while (at + 1 < Cells() - 1 && !blocks(at + 1) && !(stopAtRowEnd && (at + 1) % columns_ == 0)) ++at;
  const CellPosition end = PositionOf(at);
  endRow = end.row;
  endColumn = end.column;
  return true;
}

bool BlockMemory::RowsHaveAttributeCells(int32_t firstRow, int32_t lastRow) const {
  int64_t first = 0, last = 0;
  if (!Region(firstRow, 0, lastRow, columns_ - 1, first, last)) return false;
  return std::any_of(flags_.begin() + first, flags_.begin() + last + 1,
                     [](uint16_t flags) { return (flags & block::kFlagAttributeCell) != 0; });
}

}  // namespace ql::t27
