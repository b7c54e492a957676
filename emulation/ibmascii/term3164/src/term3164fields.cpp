// The fields of a page: their display attributes with or without the
// host's colours, finding the field of a position, removing a field whose
// marker a host character overwrites, the modified flag, and the check the
// operator's cursor passes when it leaves a field.
#include <algorithm>

#include "term3164/term3164.h"

namespace ql::term3164 {

CellAttr Term3164::FieldCellAttr(const FieldTable& fields, int32_t field) const {
  const Field& entry = fields.entries[static_cast<size_t>(field)];
  return AttributeToCellAttr(entry.attribute, (entry.flags & kFieldProtected) != 0, entry.colour,
                             (entry.flags & kFieldColoursGiven) != 0);
}

int32_t Term3164::FieldStartCell(const FieldTable& fields, int32_t field) const {
  const Field& entry = fields.entries[static_cast<size_t>(field)];
  return PageCell(entry.row, entry.column);
}

int32_t Term3164::FieldEndCell(const FieldTable& fields, int32_t field) const {
  return field + 1 < fields.count ? FieldStartCell(fields, field + 1) - 1 : PageRows() * PageColumns() - 1;
}

int32_t Term3164::FieldAt(const FieldTable& fields, int32_t cell) const {
  // The last field that starts at or before the cell.
  int32_t low = 0;
  int32_t high = fields.count - 1;
  while (low < high) {
    const int32_t middle = (low + high + 1) / 2;
    if (FieldStartCell(fields, middle) <= cell)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

void Term3164::FindField() {
  const FieldTable& fields = CurrentRecord().fields;
  const int32_t field = FieldAt(fields, PageCell(context_.at.row, context_.at.column));
  context_.field = field;
  context_.fieldStart = FieldStartCell(fields, field);
  context_.fieldEnd = FieldEndCell(fields, field);
  context_.fieldFlags = fields.entries[static_cast<size_t>(field)].flags;
  context_.fieldAttr = FieldCellAttr(fields, field);
}

void Term3164::SetModified(int32_t field) {
  if (!operatorContext_) return;
  FieldTable& fields = CurrentRecord().fields;
  fields.entries[static_cast<size_t>(field)].flags |= kFieldModified;
  if (field == context_.field) context_.fieldFlags |= kFieldModified;
}

bool Term3164::MarkerAt(int32_t pageCell) const {
  return (memory_.Code(CurrentRecord().firstCell + pageCell) & kCodeFieldMarker) != 0;
}

void Term3164::ApplyDefaultFa() {
  FieldTable& fields = CurrentRecord().fields;
  if (!DefaultFA || fields.count < 2 || MarkerAt(0)) return;
  const Field& last = fields.entries[static_cast<size_t>(fields.count - 1)];
  Field& first = fields.entries[0];
  if (first.attribute == last.attribute && first.flags == last.flags && first.colour == last.colour) return;
  first.attribute = last.attribute;
  first.flags = last.flags;
  first.colour = last.colour;
  RedrawCells(0, FieldEndCell(fields, 0));
}

void Term3164::ClearDefaultFieldWhenAlone() {
  FieldTable& fields = CurrentRecord().fields;
  if (fields.count != 1 || MarkerAt(0)) return;
  fields.entries[0] = Field{};
}

void Term3164::RemoveField() {
  PageRecord& page = CurrentRecord();
  const int32_t cell = PageCell(context_.at.row, context_.at.column - (context_.half ? 1 : 0));
  memory_.Put(page.firstCell + cell, u'\0', CellAttr{0, 0, 0}, 0);
  FieldTable& fields = page.fields;
  const int32_t field = FieldAt(fields, cell);
  const int32_t start = FieldStartCell(fields, field);
  if (field == 0) {
    fields.entries[0] = Field{};
  } else {
    std::copy(fields.entries.begin() + field + 1, fields.entries.begin() + fields.count, fields.entries.begin() + field);
    --fields.count;
  }
  ClearDefaultFieldWhenAlone();
  FindField();
  RedrawCells(start, context_.fieldEnd);
  ApplyDefaultFa();
  FindField();
  ShowFieldCheck();
}

void Term3164::DefineField(uint8_t attribute, uint8_t flags, uint8_t colour) {
  Sync();
  FindField();
  PageRecord& page = CurrentRecord();
  FieldTable& fields = page.fields;
  const int32_t row = context_.at.row;
  const int32_t column = context_.at.column - (context_.half ? 1 : 0);
  const int32_t cell = PageCell(row, column);
  int32_t field = FieldAt(fields, cell);
  if (cell == 0 || (MarkerAt(cell) && FieldStartCell(fields, field) == cell)) {
    // The default field at (0, 0), or the field whose marker is there, is
    // defined anew.
    field = cell == 0 ? 0 : field;
  } else {
    if (fields.count >= FieldTable::kCapacity) return;
    ++field;
    std::copy_backward(fields.entries.begin() + field, fields.entries.begin() + fields.count,
                       fields.entries.begin() + fields.count + 1);
    ++fields.count;
  }
  fields.entries[static_cast<size_t>(field)] = Field{row, column, false, attribute, flags, colour};
  context_.at.column = column;
  context_.half = false;
  FindField();
  StoreCharacter(kFieldMarker, kCodeFieldMarker);
  Advance();
  FindField();
  RedrawCells(FieldStartCell(fields, field), context_.fieldEnd);
  if (field == fields.count - 1) ApplyDefaultFa();
  FindField();
  ShowFieldCheck();
}

void Term3164::RowWidthChange(int32_t row, bool doubling) {
  FieldTable& fields = CurrentRecord().fields;
  const int32_t columns = PageColumns();
  int32_t kept = 0;
  for (int32_t field = 0; field < fields.count; ++field) {
    Field entry = fields.entries[static_cast<size_t>(field)];
    if (entry.row == row && (field > 0 || MarkerAt(0))) {
      if (doubling && entry.column >= columns / 2) continue;
      entry.column = doubling ? entry.column * 2 : entry.column / 2;
    }
    fields.entries[static_cast<size_t>(kept++)] = entry;
  }
  fields.count = std::max(kept, 1);
  ClearDefaultFieldWhenAlone();
  ApplyDefaultFa();
  RedrawWindow(row, 0, 1, columns);
}

PagePosition Term3164::FieldFirstCharacter(const FieldTable& fields, int32_t field) const {
  const Field& entry = fields.entries[static_cast<size_t>(field)];
  const int32_t start = PageCell(entry.row, entry.column);
  if (!MarkerAt(start)) return {entry.row, entry.column};
  const int32_t next = std::min(start + (DoubleWidth(entry.row) ? 2 : 1), PageRows() * PageColumns() - 1);
  return {next / PageColumns(), next % PageColumns()};
}

void Term3164::RedrawCells(int32_t first, int32_t last) {
  const int32_t columns = PageColumns();
  const int32_t top = first / columns;
  RedrawWindow(top, 0, last / columns - top + 1, columns);
}

bool Term3164::FieldExitCheck() {
  if (!operatorContext_) return true;
  PageRecord& page = CurrentRecord();
  const Field& entry = page.fields.entries[static_cast<size_t>(context_.field)];
  const int32_t start = context_.fieldStart;
  const int32_t end = context_.fieldEnd;
  // The field's character cells: those after its attribute.
  const int32_t first = MarkerAt(start) ? start + 1 : start;
  const int32_t cells = end - first + 1;
  if (cells <= 0) return true;
  int32_t written = 0;
  for (int32_t cell = first; cell <= end; ++cell) written += memory_.Char(page.firstCell + cell) != 0 ? 1 : 0;
  if (entry.flags & kFieldMustEnter) return written > 0;
  const uint8_t rule = entry.flags & kFieldExitRule;
  if (rule == 0) return true;
  if (rule == kExitMustFill) return written == cells;
  if (written < cells) RightJustify(first, end, rule == kExitRightJustifySpaces ? u' ' : u'0');
  return true;
}

void Term3164::RightJustify(int32_t first, int32_t last, char16_t fill) {
  const int32_t base = CurrentRecord().firstCell;
  // The written cells to the end, in their order, with their attributes
  // and codes; the fill before them.
  int32_t to = last;
  for (int32_t from = last; from >= first; --from) {
    if (memory_.Char(base + from) == 0) continue;
    if (from != to) memory_.Copy(base + from, base + to);
    --to;
  }
  for (int32_t cell = first; cell <= to; ++cell) memory_.Put(base + cell, fill, defaultAttribute_, 0);
  RedrawCells(first, last);
}

}  // namespace ql::term3164
