// The field model: field-attribute cells in CellBuffer and their entries in
// the field table, the current field of the position, the wrap-around
// stretch before a partition's first field, and the repaint of a field's
// cells with the attributes the model gives them.
#include <algorithm>
#include <array>

#include "emulbase/cellshadow.h"
#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {

int32_t Term3151::FindForward(int32_t from, uint8_t value, uint8_t mask) const {
  const uint8_t* flags = Flags();
  const uint8_t wanted = value & mask;
  return FindCell(from, 1, CellCount(), true, [&](int32_t cell) { return (flags[cell] & mask) == wanted; });
}

int32_t Term3151::FindBackward(int32_t from, uint8_t value, uint8_t mask) const {
  const uint8_t* flags = Flags();
  const uint8_t wanted = value & mask;
  return FindCell(from, -1, CellCount(), true, [&](int32_t cell) { return (flags[cell] & mask) == wanted; });
}

void Term3151::SetCellFlags(int32_t row, int32_t column, uint8_t value, uint8_t mask) {
  const PartitionRecord& p = Addressed();
  if (row < 0 || row >= p.Rows || column < 0 || column >= p.Columns) return;
  uint8_t& flag = Flags()[row * p.Columns + column];
  flag = static_cast<uint8_t>((value & mask) | (flag & ~mask));
}

void Term3151::FillCellFlags(int32_t from, int32_t to, uint8_t value, uint8_t mask) {
  uint8_t* flags = Flags();
  const int32_t first = std::max(from, 0);
  const int32_t last = std::min(to, CellCount() - 1);
  if (first > last) return;
  if (mask == 0xFF) {
    std::fill(flags + first, flags + last + 1, value);
    return;
  }
  for (int32_t cell = first; cell <= last; ++cell)
    flags[cell] = static_cast<uint8_t>((value & mask) | (flags[cell] & ~mask));
}

void Term3151::ShiftCellFlags(int32_t from, int32_t to, int32_t direction, int32_t count, uint8_t value,
                              uint8_t mask) {
  const PartitionRecord& p = Addressed();
  const std::span<uint8_t> cells(Flags(), static_cast<size_t>(CellCount()));
  ShiftShadowArea(cells, p.Columns, from / p.Columns, from % p.Columns, to / p.Columns, to % p.Columns, direction,
                  count, value, mask);
}

// ---- the field table ---------------------------------------------------------------------

std::pair<int32_t, int32_t> Term3151::EntryRange(int32_t partition) const {
  const PartitionRecord& p = partitions_[static_cast<size_t>(partition)];
  int32_t first = 0;
  while (first < fieldCount_ && fields_[static_cast<size_t>(first)].Row < p.Top) ++first;
  int32_t last = first;
  while (last + 1 < fieldCount_ && fields_[static_cast<size_t>(last + 1)].Row < p.Top + p.Rows) ++last;
  return {first, last};
}

int32_t Term3151::EntryAt(int32_t row, int32_t column) const {
  const auto [first, last] = EntryRange(addressed_);
  for (int32_t i = first; i <= last; ++i)
    if (fields_[static_cast<size_t>(i)].Row == row && fields_[static_cast<size_t>(i)].Column == column) return i;
  return -1;
}

void Term3151::FindCurrentField() {
  if (!cellBuffer_) return;
  if (EntryRange(addressed_).first == EntryRange(addressed_).second) {
    // No field in the partition: the whole of it is its default field.
    const int32_t first = EntryRange(addressed_).first;
    field_ = CurrentField{.start = 0,
                          .end = CellCount() - 1,
                          .entry = first,
                          .attribute = fields_[static_cast<size_t>(first)].Attribute,
                          .cellFlag = static_cast<uint8_t>(kFlagFieldAttribute | kFieldCellShown),
                          .noField = !noWrap_};
    return;
  }
  const uint8_t* flags = Flags();
  const int32_t at = Linear(position_.row, position_.column);
  const int32_t cells = CellCount();
  int32_t start = IsFieldCell(flags[at]) ? at : FindBackward(at, kFlagFieldAttribute, kFlagKindMask);
  const bool found = start >= 0 && start <= at;
  if (!found) start = 0;
  const int32_t next = FindForward(at, kFlagFieldAttribute, kFlagKindMask);
  field_.start = start;
  field_.end = next > at ? next - 1 : cells - 1;
  const auto [first, last] = EntryRange(addressed_);
  if (found || noWrap_) {
    const ScreenPoint origin = PointOf(start);
    const int32_t entry = found ? EntryAt(origin.row, origin.column) : first;
    field_.entry = entry >= 0 ? entry : first;
    field_.noField = false;
    field_.cellFlag = found ? flags[start] : static_cast<uint8_t>(kFlagFieldAttribute | kFieldCellShown);
  } else {
    // The stretch continues the partition's last field, round from its end.
    field_.entry = last;
    field_.noField = true;
    const int32_t lastCell = FindBackward(0, kFlagFieldAttribute, kFlagKindMask);
    const uint8_t lastFlag = lastCell >= 0 ? flags[lastCell] : static_cast<uint8_t>(kFlagFieldAttribute);
    field_.cellFlag = static_cast<uint8_t>((lastFlag & ~kFieldCellShown) |
                                           (originShown_[static_cast<size_t>(addressed_)] ? kFieldCellShown : 0));
  }
  field_.attribute = fields_[static_cast<size_t>(field_.entry)].Attribute;
}

int32_t Term3151::SetFieldEntry(uint8_t attribute, int32_t operation) {
  const auto [first, last] = EntryRange(addressed_);
  int32_t entry = EntryAt(position_.row, position_.column);
  if (entry >= 0) {
    uint8_t& value = fields_[static_cast<size_t>(entry)].Attribute;
    if (operation == 0)
      value = attribute;
    else if (operation == 1)
      value |= attribute;
    else if (operation == 2)
      value &= attribute;
  } else {
    if (fieldCount_ >= kMaxFields) return -1;
    const int32_t at = position_.row * screenColumns_ + position_.column;
    entry = first;
    while (entry <= last) {
      const FieldEntry& e = fields_[static_cast<size_t>(entry)];
      if (e.Row * screenColumns_ + e.Column > at) break;
      ++entry;
    }
    std::copy_backward(fields_.begin() + entry, fields_.begin() + fieldCount_, fields_.begin() + fieldCount_ + 1);
    fields_[static_cast<size_t>(entry)] = FieldEntry{position_.row, position_.column, attribute, false};
    ++fieldCount_;
  }
  const auto range = EntryRange(addressed_);
  if (entry == range.second && !noWrap_) fields_[static_cast<size_t>(range.first)].Attribute = fields_[static_cast<size_t>(entry)].Attribute;
  return entry;
}

void Term3151::RemoveField(int32_t cell) {
  uint8_t* flags = Flags();
  flags[cell] = kFlagEmpty;
  const ScreenPoint at = PointOf(cell);
  const int32_t entry = EntryAt(at.row, at.column);
  const auto [first, last] = EntryRange(addressed_);
  // A cell written while the table was full has no entry: only the cell
  // empties. The default entry stays.
  if (entry > first) {
    std::copy(fields_.begin() + entry + 1, fields_.begin() + fieldCount_, fields_.begin() + entry);
    --fieldCount_;
  } else if (entry == first) {
    fields_[static_cast<size_t>(first)].Attribute = 0;
  }
  screen_.WriteChar(at.row, at.column, u' ', AttributeOf(0));
  const ScreenPoint kept = position_;
  if (FindForward(cell, kFlagFieldAttribute, kFlagKindMask) < 0 && !IsFieldCell(flags[cell])) {
    // No field left: the partition is unformatted again.
    fields_[static_cast<size_t>(EntryRange(addressed_).first)].Attribute = 0;
    originShown_[static_cast<size_t>(addressed_)] = true;
    FindCurrentField();
    RepaintCells(0, CellCount() - 1);
  } else {
    FindCurrentField();
    RepaintField(at.row, at.column);
    const auto range = EntryRange(addressed_);
    if (field_.entry == range.second && !noWrap_) {
      fields_[static_cast<size_t>(range.first)].Attribute = fields_[static_cast<size_t>(range.second)].Attribute;
      const ScreenPoint origin = PointOf(0);
      RepaintField(origin.row, origin.column);
    }
  }
  position_ = kept;
  FindCurrentField();
}

void Term3151::SetModified(int32_t entry, bool on) {
  // Host writes never set a modified-data tag; the operator's entry does.
  if (on && !localExecution_ && !operatorInsert_) return;
  if (entry < 0 || entry >= fieldCount_) return;
  FieldEntry& e = fields_[static_cast<size_t>(entry)];
  e.Attribute = static_cast<uint8_t>(on ? e.Attribute | 0x20 : e.Attribute & ~0x20);
  if (InAddressed(e.Row, e.Column)) {
    uint8_t& flag = Flags()[Linear(e.Row, e.Column)];
    if (IsFieldCell(flag)) flag = static_cast<uint8_t>(on ? flag | kFieldCellModified : flag & ~kFieldCellModified);
  }
}

void Term3151::ShareLastAttribute() {
  const auto [first, last] = EntryRange(addressed_);
  fields_[static_cast<size_t>(first)].Attribute = noWrap_ ? 0 : fields_[static_cast<size_t>(last)].Attribute;
}

// ---- repainting -----------------------------------------------------------------------------

void Term3151::RepaintField(int32_t row, int32_t column) {
  if (!InAddressed(row, column)) return;
  const ScreenPoint kept = position_;
  position_ = {row, column};
  FindCurrentField();
  const int32_t from = Linear(row, column);
  const int32_t to = field_.end;
  position_ = kept;
  RepaintCells(from, to);
  FindCurrentField();
}

void Term3151::RepaintCells(int32_t from, int32_t to) {
  const PartitionRecord& p = Addressed();
  const uint8_t* flags = Flags();
  std::array<char16_t, kMaxCustomWidth> characters{};
  std::array<CellAttr, kMaxCustomWidth> attributes{};
  const ScreenPoint kept = position_;
  const CurrentField keptField = field_;
  // Empty cells show the transparent-mode character, as the display shows
  // its code, while that mode is on.
  const char16_t emptyShown = transparent_ ? TranslateForDisplay(transparentDisplayChar_) : u' ';
  for (int32_t rowStart = from - from % p.Columns; rowStart <= to; rowStart += p.Columns) {
    const int32_t first = std::max(from, rowStart);
    const int32_t last = std::min(to, rowStart + p.Columns - 1);
    const int32_t row = p.Top + rowStart / p.Columns;
    screen_.ReadRowCells(row, screenColumns_, characters.data(), attributes.data(), characters.size());
    for (int32_t cell = first; cell <= last; ++cell) {
      const uint8_t flag = flags[cell];
      const auto column = static_cast<size_t>(p.Left + cell - rowStart);
      if (IsFieldCell(flag)) {
        characters[column] = u' ';
        attributes[column] = AttributeOf(0);
        continue;
      }
      // Each cell with the visual attribute of the field it lies in.
      position_ = PointOf(cell);
      if (cell == first || IsFieldCell(flags[cell - 1]) || cell > field_.end) FindCurrentField();
      uint8_t visual = FieldVisual();
      const uint8_t kind = flag & kFlagKindMask;
      if (kind == kFlagWithAttribute || kind == 0xE0) visual |= flag & 0x1F;
      attributes[column] = AttributeOf(visual);
      if (IsEmptyCell(flag)) characters[column] = emptyShown;
    }
    screen_.WriteCells({row, p.Left + first - rowStart}, {row, p.Left + last - rowStart},
                       characters.data() + p.Left + first - rowStart, attributes.data() + p.Left + first - rowStart);
  }
  position_ = kept;
  field_ = keptField;
}

void Term3151::RepaintEveryPartition() {
  const int32_t saved = addressed_;
  const ScreenPoint kept = position_;
  const CurrentField keptField = field_;
  for (int32_t index = 0; index < kPartitions; ++index) {
    if (!SelectPartition(index, true)) continue;
    RepaintCells(0, CellCount() - 1);
  }
  SelectPartition(saved, true);
  position_ = kept;
  field_ = keptField;
}

void Term3151::ProtectionError() {
  if (localExecution_) ShowErrorMessage(u"WRONG PLACE");
}

}  // namespace ql::term3151
