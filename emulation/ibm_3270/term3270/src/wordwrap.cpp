// Word wrap in multi-row unprotected fields: a word that a typed character
// pushes past the end of a row, or that runs on from the row above into
// the cell just typed, moves to the start of the field's next row; room is
// made there the same way, row by row, and the cursor follows the text.
#include <algorithm>

#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

bool IsBlankOrNull(uint16_t character) { return character == 0 || character == kSpace; }

}  // namespace

FieldRowSegment Em3270::BuildRowSegment(int32_t address) const {
  FieldRowSegment segment;
  segment.address = address;
  const Partition* partition = CurrentPartition();
  if (!partition || partition->columns <= 0) return segment;
  const int32_t columns = partition->columns;
  if (const auto field = FieldAt(address); field && field->attributeAddress != address) {
    segment.inField = true;
    segment.fieldStart = field->dataStart;
    segment.fieldLength = field->length;
  }
  const int32_t last = segment.fieldStart + std::max(segment.fieldLength, 1) - 1;
  segment.row = address / columns;
  segment.column = address % columns;
  segment.firstRow = segment.fieldStart / columns;
  segment.firstColumn = segment.fieldStart % columns;
  segment.lastRow = last / columns;
  segment.lastColumn = last % columns;
  segment.segStart = segment.row * columns + (segment.row == segment.firstRow ? segment.firstColumn : 0);
  segment.segEnd = segment.row * columns + (segment.row == segment.lastRow ? segment.lastColumn : columns - 1);
  return segment;
}

bool Em3270::IsFreeCell(int32_t address) const {
  const Partition* partition = CurrentPartition();
  if (!partition || address < 0 || address >= PositionCount()) return false;
  const uint16_t character = partition->Character(address);
  return character == 0 || (character == kSpace && !InsertMode());
}

bool Em3270::MakeRoom(const FieldRowSegment& segment, int32_t count) {
  Partition* partition = CurrentPartition();
  if (!partition || count <= 0) return partition != nullptr;
  const int32_t start = segment.segStart;
  const int32_t end = segment.segEnd;
  if (end >= PositionCount() || start > end) return false;
  if (InsertMode() && start > 0 && partition->Character(start - 1) == 0 && partition->Character(start) == 0) ++count;
  // The consecutive free cells from the address on are the room the text
  // takes first.
  int32_t free = 0;
  while (free < count && segment.address + free <= end && IsFreeCell(segment.address + free)) ++free;
  if (free >= count) return true;
  const int32_t missing = count - free;
  if (missing > end - start + 1) return false;
  int32_t trailing = 0;
  while (trailing < missing && IsFreeCell(end - trailing)) ++trailing;
  const auto shiftRight = [&] {
    CopyPositions(start, start + missing, end - missing - start + 1);
    for (int32_t position = start; position < start + missing; ++position) partition->Character(position) = 0;
    MarkScreenDirty();
  };
  if (trailing == missing) {
    shiftRight();
    return true;
  }
  if (segment.row >= segment.lastRow) return false;
  // The cells the shift pushes off the row, and the rest of the word they
  // belong to, go to the field's next row.
  int32_t blank = end - missing;
  while (blank >= start && !IsBlankOrNull(partition->Character(blank))) --blank;
  if (blank < start) return false;
  if (!MoveCells(blank + 1, end + 1, end - blank)) return false;
  shiftRight();
  return true;
}

bool Em3270::MoveCells(int32_t from, int32_t to, int32_t count) {
  Partition* partition = CurrentPartition();
  if (!partition || count <= 0 || from < 0 || to < 0 || from + count > PositionCount() ||
      to + count > PositionCount()) {
    return false;
  }
  if (!MakeRoom(BuildRowSegment(to), count)) return false;
  CopyPositions(from, to, count);
  for (int32_t position = from; position < from + count; ++position) {
    if (position < to || position >= to + count) partition->Character(position) = 0;
  }
  MarkScreenDirty();
  return true;
}

void Em3270::WrapWord(const FieldRowSegment& segment) {
  const Partition* partition = CurrentPartition();
  if (!partition || !segment.inField) return;
  const int32_t cursor = segment.address;
  FieldRowSegment row = segment;
  if (segment.row != segment.firstRow && cursor == segment.segStart && cursor > 0 &&
      !IsBlankOrNull(partition->Character(cursor - 1))) {
    // A word runs on from the row above.
    row = BuildRowSegment(cursor - 1);
  } else if (segment.row >= segment.lastRow || !InsertMode() || IsBlankOrNull(partition->Character(segment.segEnd))) {
    return;
  }
  int32_t first = row.segEnd;
  while (first > row.segStart && !IsBlankOrNull(partition->Character(first - 1))) --first;
  const int32_t length = row.segEnd - first + 1;
  if (!MoveCells(first, first + length, length)) return;
  if (first < cursor) MoveCursorTo(cursor + length);
}

}  // namespace ql::ibm3270
