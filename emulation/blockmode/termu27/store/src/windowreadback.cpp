// Read-back format 3: the page's rows up to the delimiters with shift
// codes around 8-bit characters, or its fields' data, into the screen's
// transmit buffer.
#include <algorithm>
#include <span>

#include "framework/controlchars.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The fields each kind of ReadFields sends.
bool Selected(const BlockField& field, int32_t kind) {
  switch (kind) {
    case 0:
      return field.Is(kFieldTabStop);
    case 1:
      return field.Is(kFieldTabStop) && !field.IsProtected();
    case 2:
      return field.modified && !field.IsImplicit();
    default:
      return false;
  }
}

}  // namespace

void BlockWindow::ReadBack(int32_t kind) {
  if (blockMode_)
    ReadFields(0, 0, Height() - 1, Width() - 1, kind);
  else
    ReadDelimited(memoryTop_, memoryLeft_, pageBottom_, memoryRight_);
}

void BlockWindow::ReadBackRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) {
  if (blockMode_)
    ReadFields(row, column, endRow, endColumn, kind);
  else
    ReadDelimited(row + memoryTop_, column + memoryLeft_, endRow + memoryTop_, endColumn + memoryLeft_);
}

bool BlockWindow::ReadDelimited(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  BlockMemory& memory = *memory_;
  const int32_t columns = Columns();
  endRow = std::min(endRow, memory.Rows() - 1);
  for (int32_t r = std::max(row, 0); r <= endRow; ++r) {
    const int32_t first = r == row ? std::max(column, 0) : 0;
    const int32_t last = r == endRow ? std::min(endColumn, columns) - 1 : columns - 1;
    for (int32_t c = first; c <= last; ++c) {
      const char16_t character = memory.GetChar(r, c);
      const auto code = static_cast<uint8_t>(character);
      if (code & 0x80) {
        screen_->AppendChar(kSo);
        memory.SetShiftedOut(true);
      } else if (memory.ShiftedOut()) {
        screen_->AppendChar(kSi);
        memory.SetShiftedOut(false);
      }
      if (character == memory.StopCharacter()) return false;
      screen_->AppendChar(static_cast<char16_t>(code & 0x7F));
      if (character == memory.StartDelimiter() || character == memory.EndDelimiter()) break;
    }
  }
  return true;
}

void BlockWindow::ReadFields(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) {
  const BlockFieldList& fields = memory_->Fields();
  BlockField* first = fields.First(page_, false);
  if (!first) return;
  const CellPosition regionStart{row + pageTop_, column + memoryLeft_};
  const CellPosition regionEnd{endRow + pageTop_, endColumn + memoryLeft_};
  BlockField* start = first;
  bool inside = false;
  if (first->DataStart(Columns(), screen_->Options().skipAttributeCell) < regionStart) {
    while (!start->Contains(page_, regionStart.row, regionStart.column)) {
      start = fields.Next(start, page_);
      if (start == first) return;
    }
    inside = true;
  }
  BlockField* field = start;
  do {
    const bool holdsEnd = field->Contains(page_, regionEnd.row, regionEnd.column);
    if (Selected(*field, kind)) {
      const CellPosition* limit = holdsEnd ? &regionEnd : nullptr;
      const bool goOn = field == start && inside ? ReadFieldDelimitedFrom(*field, regionStart, limit)
                                                 : ReadFieldDelimited(*field, limit);
      if (!goOn) return;
    }
    if (holdsEnd) return;
    field = fields.Next(field, page_);
  } while (field != start);
}

bool BlockWindow::ReadFieldDelimited(const BlockField& field, const CellPosition* endLimit) {
  return ReadFieldDelimitedFrom(field, field.DataStart(Columns(), true), endLimit);
}

bool BlockWindow::ReadFieldDelimitedFrom(const BlockField& field, CellPosition start, const CellPosition* endLimit) {
  const BlockMemory& memory = *memory_;
  const int32_t columns = Columns();
  const int64_t first = int64_t{start.row} * columns + start.column;
  int64_t end = first + field.length - 1;
  if (endLimit) end = std::min(end, int64_t{endLimit->row} * columns + endLimit->column);
  end = std::min(end, memory.Cells());
  const std::span<const char16_t> cells = memory.Characters();
  for (int64_t at = std::max<int64_t>(first, 0); at < end; ++at) {
    const char16_t character = cells[at];
    if (character == memory.StartDelimiter() || character == memory.EndDelimiter()) return true;
    if (character == memory.StopCharacter()) return false;
    screen_->AppendChar(character);
  }
  return true;
}

}  // namespace ql::t27
