// What reads and prints take from the screen: the cells of a range read
// back from the display with their flags (empty cells held back or sent as
// spaces, markers and raised or lowered cells as spaces), the fields a
// read sends with their address or attribute prefixes and row separators,
// the modified-data tags a read resets or keeps for the unlock, and the
// rows a print writes with ESC 4 for each field-attribute cell.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kEscape = 0x1B;
constexpr char16_t kRs = 0x1E;
constexpr int32_t kLongAddressFrom = 95;

// The entry's bits: numeric, protected, modified.
constexpr uint8_t kEntryNumeric = 0x80;
constexpr uint8_t kEntryProtected = 0x40;
constexpr uint8_t kEntryModified = 0x20;
// Its visual bits a 3101 code tells: blink, bold, invisible.
constexpr uint8_t kVisualBlink = 0x04;
constexpr uint8_t kVisualBold = 0x08;
constexpr uint8_t kVisualInvisible = 0x10;

bool IsSkippedInPrint(uint8_t kind) { return kind == kFlagInsertMarker || kind >= kFlagSpecialForm; }

}  // namespace

// ---- the partition a read works on ----------------------------------------------------------

void Term3151Ex::BeginRead() {
  if (!readPartitionSwitched_) readSavedPartition_ = addressed_;
  readPartitionSwitched_ = true;
  if (addressed_ != cursorPartition_) SelectPartition(cursorPartition_, true);
  rowCharsRow_ = -1;
}

void Term3151Ex::EndRead() {
  // A read that locked the keyboard keeps the cursor partition addressed
  // until the next read or print ends.
  if (readKeyboardLock_) return;
  readPartitionSwitched_ = false;
  if (addressed_ != readSavedPartition_) SelectPartition(readSavedPartition_, true);
}

bool Term3151Ex::PartitionUnformatted() const {
  const auto [first, last] = EntryRange(addressed_);
  return first == last;
}

bool Term3151Ex::FieldSent(int32_t entry, bool every) const {
  if (every || readWithAttributes_) return true;
  const uint8_t attribute = fields_[static_cast<size_t>(entry)].Attribute;
  if (personality == kPersonality3101) {
    if (readMode3101_ == 0) return true;
    if (readMode3101_ == 1) return (attribute & kEntryProtected) == 0;
  }
  return (attribute & kEntryModified) != 0;
}

std::pair<int32_t, int32_t> Term3151Ex::FieldCells(int32_t entry) const {
  const auto [first, last] = EntryRange(addressed_);
  const FieldEntry& e = fields_[static_cast<size_t>(entry)];
  const int32_t start = entry == first ? 0 : Linear(e.Row, e.Column) + 1;
  int32_t end = CellCount() - 1;
  if (entry < last) {
    const FieldEntry& next = fields_[static_cast<size_t>(entry + 1)];
    end = Linear(next.Row, next.Column) - 1;
  }
  return {start, end};
}

// ---- encoding ------------------------------------------------------------------------------

void Term3151Ex::ReadCells(int32_t from, int32_t to) {
  const bool sendNull = SendNullEffective();
  const uint8_t* flags = Flags();
  int32_t pending = 0;
  for (int32_t cell = from; cell <= to; ++cell) {
    const uint8_t flag = flags[cell];
    if (IsEmptyCell(flag)) {
      if (sendNull)
        AppendOutput(u' ');
      else
        ++pending;
      continue;
    }
    for (; pending > 0; --pending) AppendOutput(u' ');
    const uint8_t kind = flag & kFlagKindMask;
    if (kind == kFlagInsertMarker || kind >= kFlagSpecialForm) {
      AppendOutput(u' ');
      continue;
    }
    // The character as the display shows it, a row read at a time.
    const ScreenPoint at = PointOf(cell);
    if (at.row != rowCharsRow_) {
      screen_.ReadRowCells(at.row, screenColumns_, rowChars_.data(), nullptr, rowChars_.size());
      rowCharsRow_ = at.row;
    }
    AppendOutput(rowChars_[static_cast<size_t>(at.column)]);
  }
  // Empty cells at the range's end are not sent.
}

void Term3151Ex::AppendAddress(int32_t cell) {
  const int32_t row = cell / Addressed().Columns;
  const int32_t column = cell % Addressed().Columns;
  if (row >= kLongAddressFrom || column >= kLongAddressFrom) {
    const char16_t code[] = {kEscape,
                             u'x',
                             static_cast<char16_t>(row / 32 + 32),
                             static_cast<char16_t>(row % 32 + 32),
                             static_cast<char16_t>(column / 32 + 32),
                             static_cast<char16_t>(column % 32 + 32)};
    AppendOutput({code, std::size(code)});
    return;
  }
  const char16_t code[] = {kEscape, u'X', static_cast<char16_t>(row + 32), static_cast<char16_t>(column + 32)};
  AppendOutput({code, std::size(code)});
}

void Term3151Ex::AppendAttributeCodes(const FieldEntry& entry) {
  const uint8_t a = entry.Attribute;
  const char16_t code[] = {kEscape, u'3', static_cast<char16_t>(0x20 + (a & 0x1F)),
                           static_cast<char16_t>(0x40 + ((a & kEntryNumeric) ? 0x08 : 0) +
                                                 ((a & kEntryProtected) ? 0x02 : 0) + ((a & kEntryModified) ? 0x01 : 0))};
  AppendOutput({code, std::size(code)});
}

void Term3151Ex::AppendRowSeparator() {
  if (SendNullEffective()) return;
  if (TurnaroundCh == u'\r') {
    AppendOutput(kRs);
  } else if (AutoLF) {
    AppendOutput(u'\r');
  } else {
    AppendOutput(u"\r\n");
  }
}

void Term3151Ex::AfterFieldRead(int32_t entry, bool keepWithLock) {
  if (keepWithLock && LockKeepMDT) {
    fields_[static_cast<size_t>(entry)].ResetPending = true;
    readKeyboardLock_ = true;
    return;
  }
  SetModified(entry, false);
}

// ---- what a read sends -------------------------------------------------------------------------

void Term3151Ex::ReadPartition(bool every, bool mdtHandling) {
  const int32_t columns = Addressed().Columns;
  if (PartitionUnformatted()) {
    for (int32_t row = 0; row < Addressed().Rows; ++row) {
      if (row > 0) AppendRowSeparator();
      ReadCells(row * columns, row * columns + columns - 1);
    }
    return;
  }
  const auto [first, last] = EntryRange(addressed_);
  // The 3101 in block mode leaves out the first partition's own entry when
  // the host defined fields.
  const bool skipDefault = personality == kPersonality3101 && OperatingMode == kBlockMode && addressed_ == 0;
  for (int32_t entry = first; entry <= last; ++entry) {
    if ((entry == first && skipDefault) || !FieldSent(entry, every)) continue;
    const auto [start, end] = FieldCells(entry);
    if (entry != first) {
      const FieldEntry& e = fields_[static_cast<size_t>(entry)];
      if (personality == kPersonality3101) {
        const uint8_t visual = e.Attribute & 0x1F;
        const uint8_t look = (visual & kVisualBlink)       ? 0x08
                             : (visual & kVisualBold)      ? 0x04
                             : (visual & kVisualInvisible) ? 0x0C
                                                           : 0x00;
        const char16_t code[] = {kEscape, u'3',
                                 static_cast<char16_t>(0x40 + look + ((e.Attribute & kEntryProtected) ? 0x02 : 0) +
                                                       ((e.Attribute & kEntryModified) ? 0x01 : 0))};
        AppendOutput({code, std::size(code)});
      } else if (readWithAttributes_) {
        AppendAttributeCodes(e);
      } else {
        AppendAddress(start);
      }
    }
    if (start <= end) ReadCells(start, end);
    if (mdtHandling) AfterFieldRead(entry, true);
  }
}

void Term3151Ex::ReadRange(int32_t from, int32_t to) {
  const int32_t columns = Addressed().Columns;
  if (PartitionUnformatted()) {
    for (int32_t row = from / columns; row <= to / columns; ++row) {
      if (row > from / columns) AppendRowSeparator();
      ReadCells(std::max(from, row * columns), std::min(to, row * columns + columns - 1));
    }
    return;
  }
  const auto [first, last] = EntryRange(addressed_);
  // The fields from the one holding the range's first cell to the one
  // holding its last, each clipped to the range.
  int32_t entry = first;
  while (entry < last && FieldCells(entry + 1).first - 1 <= from) ++entry;
  for (; entry <= last; ++entry) {
    const auto [fieldStart, fieldEnd] = FieldCells(entry);
    if (fieldStart - 1 > to && entry != first) break;
    if (!FieldSent(entry, false)) continue;
    const int32_t start = std::max(fieldStart, from + (IsFieldCell(Flags()[from]) ? 1 : 0));
    const int32_t end = std::min(fieldEnd, to);
    if (readWithAttributes_)
      AppendAttributeCodes(fields_[static_cast<size_t>(entry)]);
    else
      AppendAddress(start);
    if (start <= end) ReadCells(start, end);
    if (!readWithAttributes_) AfterFieldRead(entry, personality == kPersonality3151);
  }
}

int32_t Term3151Ex::FindMarker(int32_t cursorCell) const {
  return Flags()[cursorCell] == kFlagInsertMarker ? cursorCell : FindForward(cursorCell, kFlagInsertMarker, 0xFF);
}

// ---- what a print writes -----------------------------------------------------------------------

void Term3151Ex::PrintRow(int32_t row, int32_t first, int32_t last) {
  const uint8_t* flags = Flags();
  const int32_t columns = Addressed().Columns;
  int32_t pending = 0;
  for (int32_t column = first; column <= last; ++column) {
    const uint8_t flag = flags[row * columns + column];
    const uint8_t kind = flag & kFlagKindMask;
    if (IsSkippedInPrint(kind)) continue;
    if (kind == kFlagEmpty) {
      ++pending;
      continue;
    }
    for (; pending > 0; --pending) AppendOutput(u' ');
    if (kind == kFlagFieldAttribute) {
      const char16_t code[] = {kEscape, u'4', static_cast<char16_t>(0x40 + (flag & 0x1F))};
      AppendOutput({code, std::size(code)});
      continue;
    }
    const int32_t screenRow = Addressed().Top + row;
    if (screenRow != rowCharsRow_) {
      screen_.ReadRowCells(screenRow, screenColumns_, rowChars_.data(), nullptr, rowChars_.size());
      rowCharsRow_ = screenRow;
    }
    AppendOutput(rowChars_[static_cast<size_t>(Addressed().Left + column)]);
  }
}

void Term3151Ex::PrintRows(int32_t firstRow, int32_t lastRow, int32_t lastColumn) {
  for (int32_t row = firstRow; row <= lastRow; ++row) {
    if (row > firstRow) AppendOutput(u"\r\n");
    PrintRow(row, 0, row == lastRow ? lastColumn : Addressed().Columns - 1);
  }
}

}  // namespace ql::term3151
