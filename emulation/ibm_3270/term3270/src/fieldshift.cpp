// Editing that moves the rest of a field: inserting a character at the
// cursor, deleting the character there (a double-byte character or an
// empty shift-out/shift-in pair as a whole), erasing to the end of the
// field, the character attributes moving with their cells, and the input
// position the new-line keys start from.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// Inserts, deletes and erases at the cursor by moving the rest of its field. InsertCharacter and
// DeleteCharacter work out a range in units, two per cell, then shift the cells with ShiftCells
// and the character attributes with ShiftCharAttributes over the same range, so both stay aligned.
// DeleteKey and EraseEofKey stand in front as key handlers: they require an input position, beep
// when refused and redraw the cursor's field on success. Double-byte text is recognised by the
// partition's markers and is treated in pairs.
bool IsShiftCode(uint16_t character) { return character == kOrderShiftOut || character == kOrderShiftIn; }

}  // namespace

int32_t Em3270::InsertCharacter(uint16_t display) {
  Partition* partition = CurrentPartition();
  if (!partition || PositionCount() <= 0) return kInhibitProtected;
  uint8_t firstByte = 0;
  uint16_t doubleByteCode = 0;
  const bool doubleByte = IsDoubleByteDisplayChar(display) && DoubleByteHostCode(display, firstByte, doubleByteCode);
  uint16_t host = 0;
  if (!doubleByte) {
    host = HostCharacterOf(display);
    if (host == 0) return kInhibitProtected;
    if (host > 0xFF) host = 0x6F;
  }
  const int32_t cursor = CursorAddress();
  if (DoubleByteActive()) {
    MarkDoubleByte(cursor);
    // A single-byte character also takes this path when the cursor stands in a double-byte run or
    // on a shift code, because a shift by one cell could part a pair or a code from its run.
    if (doubleByte || partition->markers[cursor] != kSingleByte || IsShiftCode(partition->Character(cursor))) {
      return InsertInDoubleByteText(host, doubleByte ? doubleByteCode : 0);
    }
  }
  SetBufferAddress(cursor);
  const int32_t unit = 2 * cursor;
  const int32_t end = FindFieldAttribute(unit, 0, 1, true);
  int32_t null = FindCharacter(unit, 0, 0);
  // Both values are units, and a search without a hit returns the end of the buffer, so this also
  // covers a screen with no null at all.
  if (null >= end) {
    // No null before the end of the field: a blank in its last cell gives
    // the room.
    if (end < 2 || partition->Character(end / 2 - 1) != kSpace) return kInhibitProtected;
    // The blank is used up as if it were a null: with the field ending at unit 40, cell 19 is
    // given up.
    null = end - 2;
  }
  // Only the cells between the cursor and the null move: cursor 10 and a null in cell 15 shift
  // cells 10 to 14 to 11 to 15. A null under the cursor needs no shift, and the character is
  // stored in place.
  if (null > unit) {
    if (ShiftCells(unit, null - 2, 1, kShiftInsert) != 0) return kInhibitProtected;
    ShiftCharAttributes(unit / 2, (null - 2) / 2, 1);
  }
  // The cursor stays where it is; moving it on is left to the caller.
  return TypeCharacter(host, false);
}

int32_t Em3270::DeleteCharacter(int32_t last) {
  Partition* partition = CurrentPartition();
  if (!partition || PositionCount() <= 0) return kShiftRefused;
  const int32_t cursor = CursorAddress();
  int32_t unit = 2 * cursor;
  const int32_t end = FindFieldAttribute(unit, 0, 1, true);
  // The parameter last is a cell address, inclusive. The range ends there or in the cell before
  // the next attribute, whichever comes first.
  const int32_t rangeEnd = std::min(end - 2, 2 * last);
  const uint16_t character = partition->Character(cursor);
  int32_t cells = 1;
  if (IsShiftCode(character)) {
    // Only an empty double-byte run goes, both codes together.
    if (cursor >= LastAddress() || !IsShiftCode(partition->Character(cursor + 1))) return kShiftRefused;
    cells = 2;
  } else if (DoubleByteActive() && partition->markers[cursor] != kSingleByte) {
    cells = 2;
    // From the second half the range starts one cell earlier, so the pair goes as a whole: cursor
    // 11 deletes cells 10 and 11.
    if (partition->markers[cursor] == kSecondHalf && cursor > 0) unit -= 2;
  }
  int32_t result = kShiftRefused;
  if (ShiftCells(unit, rangeEnd, cells, kShiftDelete) == 0) {
    ShiftCharAttributes(unit / 2, rangeEnd / 2, -cells);
    SetCursorFieldModified(true);
    result = 0;
  }
  if (DoubleByteActive()) MarkDoubleByte(-1);
  return result;
}

bool Em3270::DeleteKey() {
  const Partition* partition = CurrentPartition();
  if (partition && CursorInInput()) {
    const int32_t cursor = CursorAddress();
    // Without a field the deletion reaches to the end of the row: cursor 85 with 80 columns gives
    // 159.
    int32_t last = (cursor / partition->columns + 1) * partition->columns - 1;
    if (const auto field = FieldAt(cursor)) last = std::min(field->dataStart + field->length - 1, LastAddress());
    if (DeleteCharacter(last) != kShiftRefused) {
      RedrawCursorField();
      MarkStatusRedraw();
      return true;
    }
  }
  Session().Beep();
  return false;
}

bool Em3270::EraseEofKey() {
  if (!CursorInInput()) {
    Session().Beep();
    SetStatusCode(kInhibitProtected);
    return false;
  }
  const int32_t cursor = CursorAddress();
  const auto field = FieldAt(cursor);
  // EraseToEndOfField is given no position, so the buffer address is set to the cursor beforehand.
  SetBufferAddress(cursor);
  EraseToEndOfField(true, field ? FindField(field->attributeAddress) : nullptr);
  // Only the cursor's field changed.
  RedrawCursorField();
  ClearScreenChanged();
  MarkStatusRedraw();
  return true;
}

// The range is inclusive and in cells. A positive shift moves records up and a negative one down,
// and the vacated places get empty attributes: 5 to 8 by 1 fills 6 to 9 and resets 5; by -1 it
// fills 5 to 7 and resets 8.
void Em3270::ShiftCharAttributes(int32_t first, int32_t last, int32_t shift) {
  Partition* partition = CurrentPartition();
  if (!partition || !partition->HasCharAttrStore() || shift == 0) return;
  auto& records = partition->charAttrs;
  const int32_t size = static_cast<int32_t>(records.size());
  first = std::clamp(first, 0, size - 1);
  last = std::clamp(last, 0, size - 1);
  if (last < first) return;
  if (shift > 0) {
    // Records that would land past the store are dropped: with 1920 records, last 1919 and shift
    // 1, copying stops at 1918.
    const int32_t stop = std::min(last + shift, size - 1) - shift;
    // Source and target overlap upwards, so copying must start at the back; a forward copy would
    // overwrite records not yet moved.
    if (stop >= first) std::copy_backward(records.begin() + first, records.begin() + stop + 1, records.begin() + stop + shift + 1);
    std::fill(records.begin() + first, records.begin() + std::min(first + shift, last + 1), CharAttr{});
  } else {
    const int32_t count = -shift;
    // A deletion as long as the range or longer copies nothing, and the fill below empties the
    // whole range.
    if (first + count <= last) std::copy(records.begin() + first + count, records.begin() + last + 1, records.begin() + first);
    std::fill(records.begin() + std::max(last - count + 1, first), records.begin() + last + 1, CharAttr{});
  }
}

int32_t Em3270::AdjustToInputPosition(int32_t address) {
  const Partition* partition = CurrentPartition();
  // The field is found from the cursor, not from the address passed in. Zero means no attribute at
  // or before the cursor, and the address is returned as it is.
  const int32_t start = FieldStartOfCursor();
  if (!partition || start == 0) return address;
  const int32_t attribute = start - 1;
  const auto nextInput = [&] {
    // The search for the next unprotected field takes no address, so the buffer address is set
    // first.
    SetBufferAddress(address);
    return NextUnprotectedField(false);
  };
  if (address == attribute) return nextInput();
  const FieldRecord* field = FindField(attribute);
  // An attribute cell without a field record means the cells and the field list disagree; this is
  // logged and the address left alone.
  if (!field) {
    AppendDebugLog("\nLOGIC ERROR: Query_Field_Start() found a field with no matching XTATTR\n");
    return address;
  }
  return (partition->Word0(attribute) & kFaProtected) ? nextInput() : address;
}

}  // namespace ql::ibm3270
