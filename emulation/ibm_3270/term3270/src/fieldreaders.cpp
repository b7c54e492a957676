// Reading the presentation space: single cells round the cursor, the text
// of the cursor's field (as host codes, as display characters, with the
// display attributes of its cells) and the characters from an address on;
// and the module messages that read a field at a screen position.
#include <algorithm>

#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// CollectCharacters copies at most this many characters.
constexpr size_t kMaxCollected = 256;

}  // namespace

// Reads cells and field texts of the current partition, for editing code and for module messages.
// Field texts go through WalkFieldText, which finds the first data cell, walks to the next
// attribute or the end of the buffer and hands each character to a store callback; its callers
// differ in what they store and where. It turns nulls into spaces so that an index in the text
// matches a cell on the screen, whereas CollectCharacters drops nulls. SetCharAt alone changes the
// partition.
uint16_t Em3270::CharAt(int32_t address) const {
  const Partition* partition = CurrentPartition();
  return partition && address >= 0 && address < PositionCount() ? partition->Character(address) : 0;
}

// Replaces the character and nothing else: the modified tag, the character attribute and the
// redraw marks are left to the caller, and an attribute cell is not refused. An address outside
// the screen is ignored.
void Em3270::SetCharAt(int32_t address, uint16_t character) {
  Partition* partition = CurrentPartition();
  if (partition && address >= 0 && address < PositionCount()) partition->Character(address) = character;
}

uint16_t Em3270::NextCellAttribute() const {
  const Partition* partition = CurrentPartition();
  if (!partition || PositionCount() == 0) return 0;
  // On the last cell there is no next one, so the cursor's own cell is examined.
  const int32_t next = std::min(CursorAddress() + 1, LastAddress());
  return partition->IsFieldAttribute(next) ? partition->Word0(next) : 0;
}

bool Em3270::CursorAtLastCell() const { return CurrentPartition() && CursorAddress() == LastAddress(); }

CellPosition Em3270::CursorRowColumn() const {
  const Partition* partition = CurrentPartition();
  // The fallback of 1 avoids a division by zero. With 80 columns, cursor 85 becomes row 2, column
  // 6.
  const int32_t columns = partition && partition->columns > 0 ? partition->columns : 1;
  return {CursorAddress() / columns + 1, CursorAddress() % columns + 1};
}

// Uses the partition without a test, so the caller must have checked it, as WalkFieldText does.
// For an attribute in the last cell the result lies one past the buffer, and the walk then reads
// nothing.
int32_t Em3270::FieldTextStart(int32_t address) const {
  const Partition* partition = CurrentPartition();
  for (int32_t position = address; position >= 0; --position) {
    if (partition->IsFieldAttribute(position)) return position + 1;
  }
  return 0;
}

// Calls store(index, position, character) with indexes from 0 and below max, so callbacks may
// write to a buffer of max elements without a check of their own. The walk does not wrap: a field
// running on past the last cell is cut there. The returned start is a cell address.
template <typename Store>
FieldText Em3270::WalkFieldText(int32_t address, size_t max, Store store) const {
  const Partition* partition = CurrentPartition();
  if (!partition || address < 0 || address >= PositionCount()) return {};
  FieldText text{FieldTextStart(address), 0};
  for (int32_t position = text.start; position < PositionCount() && text.count < max; ++position) {
    if (partition->IsFieldAttribute(position)) break;
    const uint16_t character = partition->Character(position);
    store(text.count++, position, character == 0 ? kSpace : character);
  }
  return text;
}

FieldText Em3270::ReadFieldText(std::span<uint16_t> buffer) const {
  return WalkFieldText(CursorAddress(), buffer.size(),
                       [&](size_t i, int32_t, uint16_t character) { buffer[i] = character; });
}

FieldText Em3270::FieldDisplayTextAt(int32_t address, std::span<char16_t> buffer) const {
  return WalkFieldText(address, buffer.size(), [&](size_t i, int32_t, uint16_t character) {
    // The host code is first turned into a display character and then passed through the standard
    // map; the order matters because the map is given display characters.
    buffer[i] = StandardMap().Map(DisplayCharacterOf(character));
  });
}

FieldText Em3270::ReadFieldDisplayText(std::span<char16_t> buffer) const {
  return FieldDisplayTextAt(CursorAddress(), buffer);
}

FieldText Em3270::ReadFieldTextWithAttributes(std::span<uint16_t> buffer, std::span<CellAttr> attributes,
                                              const CellAttr& base) const {
  // Both spans are written at the same index, so the shorter one sets the limit.
  return WalkFieldText(CursorAddress(), std::min(buffer.size(), attributes.size()),
                       [&](size_t i, int32_t position, uint16_t character) {
                         buffer[i] = character;
                         // Character attributes are looked up by cell position, while the output
                         // is indexed from the start of the field.
                         attributes[i] = ApplyCharAttr(position, base);
                       });
}

size_t Em3270::CollectCharacters(int32_t address, std::span<uint16_t> buffer) const {
  const Partition* partition = CurrentPartition();
  if (!partition || address < 0) return 0;
  const size_t max = std::min(buffer.size(), kMaxCollected);
  size_t count = 0;
  // The limit counts characters copied, not cells visited, so nulls cost no room. Cells holding A,
  // null, B yield two characters, and the scan runs on across field boundaries.
  for (int32_t position = address; position < PositionCount() && count < max; ++position) {
    const uint16_t character = partition->Character(position);
    if (character != 0) buffer[count++] = character;
  }
  return count;
}

int32_t Em3270::FieldFlagsMessage(const FieldFlagsRecord* record) const {
  const Partition* partition = CurrentPartition();
  if (!record || !record->row || !record->column || !record->flags || !partition || partition->fields.empty())
    return 0;
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (row < 1 || column < 1 || row > partition->rows || column > partition->columns) return 0;
  const auto field = FieldAt((row - 1) * partition->columns + column - 1);
  // The caller's flags stay untouched when the position has no field or the field's attribute cell
  // is no longer marked as one.
  if (field && partition->IsFieldAttribute(field->attributeAddress)) *record->flags = partition->Word0(field->attributeAddress);
  return 0;
}

int32_t Em3270::FieldTextMessage(const FieldTextRecord* record) const {
  const Partition* partition = CurrentPartition();
  if (!record || !record->row || !record->column || !record->text || record->count <= 0 || !partition) return 0;
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (row < 1 || column < 1 || row > partition->rows || column > partition->columns) return 0;
  const std::span<char16_t> buffer(record->text, static_cast<size_t>(record->count));
  const FieldText text = FieldDisplayTextAt((row - 1) * partition->columns + column - 1, buffer);
  // The terminator is written only where room is left: with a count of 10, a 4-character field
  // gets a zero at index 4, while a field of 10 or more fills the buffer without one.
  if (text.count < buffer.size()) buffer[text.count] = 0;
  return 0;
}

}  // namespace ql::ibm3270
