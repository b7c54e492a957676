// The table operations of the 5250 presentation space. The field of a
// position runs from the field start at or before it to the next field
// start; positions are bounded by the table's room in every write.
#include "term5250/presentationtable.h"

#include <algorithm>
#include <cstring>

namespace ql::ibm5250 {

void PresentationTable::ClearTable() {
  const int32_t size = Size();
  const int32_t cleared = std::min(size + 1, kEntries);
  // All-zero entries are empty positions and single-byte column types.
  std::memset(entries_.data(), 0, sizeof(PresentationEntry) * static_cast<size_t>(display_ ? cleared : size));
  if (display_) entries_[0] = {kFieldStart, kBypassFieldFfw, 0, kNormalAttribute};
  std::memset(columnTypes_.data(), 0, sizeof(uint16_t) * static_cast<size_t>(cleared));
}

bool PresentationTable::IsFormatted() const {
  for (int32_t p = 0; p < Size() - 1; ++p) {
    if (entries_[p].flags & kFieldStart) return true;
  }
  return false;
}

void PresentationTable::StoreCharacterAt(uint16_t c, int32_t p) {
  if (!InRoom(p)) return;
  // The attribute byte stays: the Help key reads what a position held
  // before its character was written.
  entries_[p].flags = 0;
  entries_[p].value = c;
}

void PresentationTable::WriteFieldStart(uint16_t ffw, uint8_t attribute, uint16_t fcw) {
  if (InRoom(address_)) entries_[address_] = {kFieldStart, ffw, fcw, attribute};
  AdvanceAddress();
}

void PresentationTable::MarkFieldEnd() {
  if (InRoom(address_)) {
    PresentationEntry& e = entries_[address_];
    if (!(e.flags & kFieldStart) || (e.value & kFfwBypass)) {
      e.flags = kFieldStart;
      e.value = kBypassFieldFfw;
      e.fcw = 0;
    }
    e.attribute = kNormalAttribute;
  }
  AdvanceAddress();
}

void PresentationTable::WriteDisplayAttribute(uint8_t attribute) {
  if (InRoom(address_)) {
    entries_[address_].flags |= kDisplayAttribute;
    entries_[address_].attribute = attribute;
  }
  AdvanceAddress();
}

void PresentationTable::RepeatToAddress(int32_t target, uint16_t c) {
  const int32_t last = Size() - 1;
  for (int32_t p = address_; p <= target && p < last; ++p) entries_[p] = {0, c, 0, 0};
  SetAddress(target + 1);
}

void PresentationTable::EraseToAddress(int32_t target) {
  const int32_t last = Size() - 1;
  for (int32_t p = address_; p <= target && p < last; ++p) {
    entries_[p].flags = 0;
    entries_[p].value = 0;
  }
}

void PresentationTable::BypassAllFields() {
  for (int32_t p = 0; p < Size(); ++p) {
    if (entries_[p].flags & kFieldStart) entries_[p].value |= kFfwBypass;
  }
}

void PresentationTable::NullFields(bool modifiedOnly) {
  const int32_t size = Size();
  for (int32_t p = 0; p < size; ++p) {
    const PresentationEntry& e = entries_[p];
    if (!(e.flags & kFieldStart) || (e.value & kFfwBypass)) continue;
    if (modifiedOnly && !(e.value & kFfwMdt)) continue;
    for (int32_t q = p + 1; q < size && !(entries_[q].flags & kFieldStart); ++q) entries_[q].value = 0;
  }
}

void PresentationTable::ResetMdt(bool allFields) {
  for (int32_t p = 0; p < Size(); ++p) {
    PresentationEntry& e = entries_[p];
    if (!(e.flags & kFieldStart)) continue;
    if (allFields || !(e.value & kFfwBypass)) e.value &= static_cast<uint16_t>(~kFfwMdt);
  }
}

void PresentationTable::SetFieldMdt() {
  const int32_t start = FieldStartAtOrBefore(address_);
  if (start < 0) return;
  entries_[start].value |= kFfwMdt;
  anyMdt_ = true;
}

bool PresentationTable::FieldMdtAtCursor() const {
  const int32_t start = FieldStartAtOrBefore(address_);
  return start >= 0 && (entries_[start].value & kFfwMdt) != 0;
}

int32_t PresentationTable::EraseToEndOfField() {
  int32_t count = 0;
  for (int32_t p = address_; p < Size() && !(entries_[p].flags & kFieldStart); ++p, ++count) entries_[p].value = 0;
  SetFieldMdt();
  return count;
}

bool PresentationTable::TypeCharacter(uint16_t c) {
  if (IsFieldStart(address_) || !InRoom(address_)) return false;
  SetFieldMdt();
  StoreCharacter(c);
  return true;
}

int32_t PresentationTable::FieldEndAfter(int32_t p) const {
  const int32_t last = Size() - 1;
  for (int32_t q = p + 1; q < last; ++q) {
    if (entries_[q].flags & kFieldStart) return q;
  }
  return last;
}

bool PresentationTable::InsertCharacter(uint16_t c, bool mixedData) {
  int32_t p = address_;
  if (!InRoom(p) || p >= Size()) return false;
  const int32_t end = FieldEndAfter(p);
  const bool doubleChar = c > 0xFF;
  std::array<uint16_t, 4> cells{};
  int32_t count = 0;
  const auto plain = [&] {
    if (doubleChar) {
      cells[count++] = static_cast<uint16_t>(c >> 8);
      cells[count++] = static_cast<uint16_t>(c & 0xFF);
    } else {
      cells[count++] = c;
    }
  };
  if (doubleByte_) {
    const uint16_t type = columnTypes_[p];
    const uint16_t here = entries_[p].value;
    if (type != kSingleByte) {
      if (type == kSecondHalf) ++p;
      if (!doubleChar && mixedData) {
        cells = {kShiftIn, c, kHostBlank, kShiftOut};
        count = 4;
      } else {
        plain();
      }
    } else if ((here == kShiftIn && !doubleChar) || (here == kShiftOut && doubleChar)) {
      ++p;
      plain();
    } else if (doubleChar && mixedData) {
      cells = {kShiftOut, static_cast<uint16_t>(c >> 8), static_cast<uint16_t>(c & 0xFF), kShiftIn};
      count = 4;
    } else {
      plain();
    }
  } else {
    plain();
  }
  if (p + count - 1 >= end) return false;
  for (int32_t q = end - 1; q >= p + count; --q) {
    entries_[q] = entries_[q - count];
    if (doubleByte_) columnTypes_[q] = columnTypes_[q - count];
  }
  for (int32_t i = 0; i < count; ++i) {
    entries_[p + i] = {0, cells[i], 0, 0};
    if (doubleByte_) columnTypes_[p + i] = kSingleByte;
  }
  if (doubleByte_ && doubleChar) {
    const int32_t first = count == 4 ? p + 1 : p;
    columnTypes_[first] = kFirstHalf;
    columnTypes_[first + 1] = kSecondHalf;
  }
  SetFieldMdt();
  return true;
}

bool PresentationTable::DeleteCharacter() {
  const int32_t p = address_;
  if (!InRoom(p) || p >= Size()) return false;
  const int32_t end = FieldEndAfter(p);
  int32_t count = 1;
  if (doubleByte_) {
    const uint16_t type = columnTypes_[p];
    const uint16_t here = entries_[p].value;
    const uint16_t next = p + 1 < kEntries ? entries_[p + 1].value : 0;
    if (type == kFirstHalf) {
      count = 2;
    } else if (type == kSecondHalf) {
      return false;
    } else if ((here == kShiftOut && next == kShiftIn) || (here == kShiftIn && next == kShiftOut)) {
      count = 2;
    } else if (here == kShiftOut || here == kShiftIn) {
      return false;
    }
  }
  if (end - p < count) return false;
  for (int32_t q = p; q < end - count; ++q) {
    entries_[q] = entries_[q + count];
    if (doubleByte_) columnTypes_[q] = columnTypes_[q + count];
  }
  for (int32_t q = end - count; q < end; ++q) {
    entries_[q] = {};
    columnTypes_[q] = kSingleByte;
  }
  SetFieldMdt();
  return true;
}

int32_t PresentationTable::FieldLengthAt(int32_t p) const {
  if (!InRoom(p) || IsFieldStart(p)) return 0;
  int32_t q = p;
  while (q < Size() && !(entries_[q].flags & kFieldStart)) ++q;
  return q - p;
}

int32_t PresentationTable::FieldStartAt() const {
  if (IsFieldStart(address_)) return -1;
  const int32_t start = FieldStartAtOrBefore(address_);
  return start < 0 ? 1 : start + 1;
}

int32_t PresentationTable::FieldStartAtOrBefore(int32_t p) const {
  for (int32_t q = std::min(p, kEntries - 1); q >= 0; --q) {
    if (entries_[q].flags & kFieldStart) return q;
  }
  return -1;
}

int32_t PresentationTable::FindField(int32_t p, uint8_t attribute, bool exact, bool bypass, bool forward) const {
  const int32_t size = Size();
  if (size <= 0) return -1;
  int32_t q = std::clamp(p, 0, size - 1);
  for (int32_t step = 0; step < size; ++step) {
    q = forward ? (q + 1) % size : (q + size - 1) % size;
    const PresentationEntry& e = entries_[q];
    if (!(e.flags & kFieldStart)) continue;
    const bool matches = exact ? e.attribute == attribute : (e.attribute & attribute) == attribute;
    if (matches && ((e.value & kFfwBypass) != 0) == bypass) return q + 1;
  }
  return -1;
}

int32_t PresentationTable::NextInputField() {
  const int32_t last = Size() - 1;
  if (last <= 0) return address_;
  int32_t p = address_;
  // Every position is looked at once, also from an address past the screen.
  for (int32_t step = 0; step <= last; ++step) {
    ++p;
    if (p >= last) p = 0;
    if (p == address_) break;
    if (insertCursor_ != kNoAddress && p == insertCursor_) {
      SetAddress(p);
      return p;
    }
    const PresentationEntry& e = entries_[p];
    if ((e.flags & kFieldStart) && !(e.value & kFfwBypass) && !(entries_[p + 1].flags & kFieldStart)) {
      SetAddress(p + 1);
      return p + 1;
    }
    if (e.flags & kChoiceCell) {
      SetAddress(p + 1);
      return p + 1;
    }
  }
  return address_;
}

uint8_t PresentationTable::AttributeAt(int32_t p) const {
  return IsAttributePosition(p) ? entries_[p].attribute : 0xFF;
}

uint8_t PresentationTable::AttributeInEffect() const {
  for (int32_t q = std::min<int32_t>(address_, kEntries - 1); q >= 0; --q) {
    if (entries_[q].flags & (kFieldStart | kDisplayAttribute)) return entries_[q].attribute;
  }
  return 0xFF;
}

bool PresentationTable::AllNonNull(int32_t from, int32_t to) const {
  for (int32_t p = std::max(from, 0); p <= to && InRoom(p); ++p) {
    if (entries_[p].value == 0) return false;
  }
  return true;
}

int32_t PresentationTable::CountNonNullInField() const {
  const int32_t start = FieldStartAtOrBefore(address_);
  int32_t count = 0;
  for (int32_t p = start + 1; p < Size() && !(entries_[p].flags & kFieldStart); ++p) {
    if (entries_[p].value != 0) ++count;
  }
  return count;
}

void PresentationTable::CopyCharacters(uint16_t* out, int32_t from, int32_t to) const {
  for (int32_t p = from; p <= to; ++p) *out++ = CharacterAt(p);
}

int32_t PresentationTable::RowStart(int32_t row) const {
  if (row < 1 || row > rows_) row = rows_;
  return (row - 1) * columns_;
}

void PresentationTable::SaveRow(int32_t row) {
  const int32_t start = RowStart(row);
  for (int32_t c = 0; c < columns_ && c < kMaxColumns; ++c) rowSave_[c] = entries_[start + c];
}

void PresentationTable::RestoreRow(int32_t row) {
  const int32_t start = RowStart(row);
  for (int32_t c = 0; c < columns_ && c < kMaxColumns; ++c) entries_[start + c] = rowSave_[c];
}

void PresentationTable::ReadErrorCode(int32_t row, uint8_t out[2]) const {
  const int32_t start = RowStart(row);
  const auto low = [&](int32_t column) { return static_cast<uint8_t>(entries_[start + column].attribute & 0x0F); };
  out[0] = static_cast<uint8_t>(low(2) << 4 | low(3));
  out[1] = static_cast<uint8_t>(low(4) << 4 | low(5));
}

void PresentationTable::MoveRowsUp(int32_t first, int32_t last, int32_t n) {
  for (int32_t row = first; row + n <= last; ++row) {
    for (int32_t c = 0; c < columns_; ++c) {
      const int32_t to = row * columns_ + c;
      const int32_t from = (row + n) * columns_ + c;
      if (InRoom(to) && InRoom(from)) entries_[to] = entries_[from];
    }
  }
}

void PresentationTable::MoveRowsDown(int32_t first, int32_t last, int32_t n) {
  for (int32_t row = last; row - n >= first; --row) {
    for (int32_t c = 0; c < columns_; ++c) {
      const int32_t to = row * columns_ + c;
      const int32_t from = (row - n) * columns_ + c;
      if (InRoom(to) && InRoom(from)) entries_[to] = entries_[from];
    }
  }
}

void PresentationTable::ClearRows(int32_t first, int32_t n) {
  for (int32_t p = first * columns_; p < (first + n) * columns_; ++p) ZeroEntry(p);
}

void PresentationTable::ClearRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  for (int32_t row = top; row < bottom; ++row) {
    for (int32_t c = left; c <= right && c < columns_; ++c) ZeroEntry(row * columns_ + c);
  }
}

bool PresentationTable::MarkRightAdjusted() {
  if (rightAdjusted_) return false;
  rightAdjusted_ = true;
  return true;
}

void PresentationTable::BuildCellImage() {
  const int32_t size = std::min(Size(), kImageUnits / 2);
  if (!display_) {
    for (int32_t p = 0; p < size; ++p) cellImage_[p] = entries_[p].value;
    return;
  }
  uint16_t* image = cellImage_.data();
  for (int32_t p = 0; p < size; ++p) {
    const PresentationEntry& e = entries_[p];
    const bool attribute = (e.flags & (kFieldStart | kDisplayAttribute)) != 0;
    image[2 * p] = e.flags;
    image[2 * p + 1] = attribute ? e.attribute : e.value;
  }
}

}  // namespace ql::ibm5250
