// Editing the presentation space at the cursor: the cursor's field and its
// modified data tag, searches over cell units, shifting cells inside a
// range, the addresses of the modified fields, storing a typed character
// and writing a text at a position.
#include <algorithm>

#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// Moves the cursor, searches and shifts cells, and stores or erases text in the current partition,
// where a field attribute takes up a cell of its own and governs the data cells after it. Two
// scales are in use: cursor and buffer addresses count cells, while FindFieldAttribute,
// FindCharacter and ShiftCells take units of two per cell, so cell 10 is unit 20. TypeCharacter
// and PutTextAt set the modified data tag along with the character they store, and
// ModifiedFieldAddresses later picks fields by that tag.
bool IsBlankOrNull(uint16_t character) { return character == 0 || character == kSpace; }

}  // namespace

int32_t Em3270::CursorAddress() const {
  const Partition* partition = CurrentPartition();
  return partition ? partition->cursor : 0;
}

void Em3270::MoveCursorTo(int32_t position) {
  if (PositionCount() <= 0) return;
  if (UndoAvailable()) DiscardUndoCopy();
  // The cursor goes to the address SetBufferAddress has settled on, not to the raw argument:
  // TypeCharacter passes cursor + 1 even from the last cell.
  SetBufferAddress(position);
  PlaceCursor(BufferAddress());
}

void Em3270::SetCursorFieldModified(bool on) { SetFieldMdtBefore(CursorAddress(), on); }

// Scans back from the cursor's own cell without wrapping, so a cursor on an attribute at 80 gives
// 81. Zero means no attribute was found; an attribute in cell 0 gives 1, so the two cases stay
// apart, and AdjustToInputPosition relies on that.
int32_t Em3270::FieldStartOfCursor() const {
  const Partition* partition = CurrentPartition();
  if (!partition) return 0;
  for (int32_t position = CursorAddress(); position >= 0; --position) {
    if (partition->IsFieldAttribute(position)) return position + 1;
  }
  return 0;
}

int32_t Em3270::NextProtectedField() {
  const Partition* partition = CurrentPartition();
  const int32_t count = PositionCount();
  if (!partition || count <= 0) return 0;
  const int32_t cursor = CursorAddress();
  for (int32_t step = 0; step < count; ++step) {
    const int32_t position = (cursor + step) % count;
    const int32_t next = (position + 1) % count;
    // An attribute followed directly by another has no data cell and is passed over. The modulo
    // lets the search wrap: with 1920 cells, the field of an attribute in cell 1919 starts at cell
    // 0.
    if (partition->IsFieldAttribute(position) && (partition->Word0(position) & kFaProtected) &&
        !partition->IsFieldAttribute(next)) {
      MoveCursorTo(next);
      return next;
    }
  }
  return 0;
}

bool Em3270::IsInputPosition(int32_t position) const {
  const Partition* partition = CurrentPartition();
  if (!partition || position < 0 || position >= PositionCount() || partition->IsFieldAttribute(position)) return false;
  const auto field = FieldAt(position);
  // A cell that belongs to no field accepts input, which makes an unformatted screen typable
  // throughout.
  return !field || !(partition->Word0(field->attributeAddress) & kFaProtected);
}

// Judges the field by its last cell alone: with the cursor at 10 and the next attribute at cell 20
// (unit 40), cell 19 decides. When no attribute follows, the last cell of the screen decides, and
// a cursor standing on an attribute counts as full.
bool Em3270::FieldIsFull() const {
  const Partition* partition = CurrentPartition();
  if (!partition || PositionCount() <= 0) return false;
  const int32_t unit = 2 * CursorAddress();
  const int32_t attribute = FindFieldAttribute(unit, 0, 1, true);
  if (attribute >= 2 * PositionCount()) return !IsBlankOrNull(partition->Character(LastAddress()));
  if (attribute == unit) return true;
  return attribute >= 2 && !IsBlankOrNull(partition->Character(attribute / 2 - 1));
}

// Returns a unit, not a cell address. Direction 1 searches forward and gives 2 * PositionCount()
// when nothing is found; other directions search back and give -1. The unit's own cell is
// included, and a nonzero stop is refused with -1.
int32_t Em3270::FindFieldAttribute(int32_t unit, int32_t stop, int32_t direction, bool wholeBuffer) const {
  const Partition* partition = CurrentPartition();
  if (stop != 0 || !partition || PositionCount() <= 0) return -1;
  int32_t position = std::clamp(unit / 2, 0, LastAddress());
  if (direction == 1) {
    for (; position <= LastAddress(); ++position) {
      if (partition->IsFieldAttribute(position)) return 2 * position;
      // An odd result marks a row end, as attributes give even ones: with 80 columns, stopping at
      // cell 79 returns 159.
      if (!wholeBuffer && (position + 1) % partition->columns == 0) return 2 * position + 1;
    }
    return 2 * PositionCount();
  }
  for (; position >= 0; --position) {
    if (partition->IsFieldAttribute(position)) return 2 * position;
  }
  return -1;
}

int32_t Em3270::FindCharacter(int32_t unit, uint16_t character, int32_t stop) const {
  const Partition* partition = CurrentPartition();
  if (stop != 0 || !partition || PositionCount() <= 0) return -1;
  for (int32_t position = std::clamp(unit / 2, 0, LastAddress()); position <= LastAddress(); ++position) {
    if (partition->Character(position) == character) return 2 * position;
  }
  // A miss yields the unit past the last cell, so InsertCharacter can compare it with the field's
  // end without a special case.
  return 2 * PositionCount();
}

// Takes an inclusive range in units. Inserting 1 cell into cells 5 to 8 moves them to 6 to 9 and
// empties 5, so what stood in cell 9 is lost and the caller must have chosen a cell it can spare.
// InsertCharacter and DeleteCharacter follow up with ShiftCharAttributes over the same range.
int32_t Em3270::ShiftCells(int32_t from, int32_t to, int32_t count, int32_t direction) {
  Partition* partition = CurrentPartition();
  if (!partition || count < 0) return kShiftRefused;
  const int32_t first = from / 2;
  const int32_t last = to / 2;
  if (last < first || first < 0 || first > LastAddress()) return kShiftRefused;
  if (direction == kShiftInsert) {
    if (last + count > LastAddress()) return kShiftRefused;
    CopyPositions(first, first + count, last - first + 1);
    for (int32_t position = first; position < first + count; ++position) {
      partition->Word0(position) = 0;
      partition->Character(position) = 0;
    }
    return 0;
  }
  if (direction == kShiftDelete && last > LastAddress()) return kShiftRefused;
  const int32_t end = std::min(last, LastAddress());
  // Deleting 2 cells from cells 5 to 8 moves 7 and 8 to 5 and 6, then empties 7 and 8. A count
  // larger than the range moves nothing and empties all of it.
  const int32_t moved = std::max(end - first + 1 - count, 0);
  if (moved > 0) CopyPositions(first + count, first, moved);
  for (int32_t position = std::max(end - count + 1, first); position <= end; ++position) {
    partition->Word0(position) = 0;
    partition->Character(position) = 0;
  }
  return 0;
}

int32_t Em3270::ModifiedFieldAddresses(OutboundBuffer& buffer) const {
  const Partition* partition = CurrentPartition();
  if (!partition) return 0;
  int32_t written = 0;
  int32_t index = -1;
  FieldSpan span;
  while (NextField(index, span)) {
    if (!(partition->Word0(span.attributeAddress) & kFaMdt)) continue;
    const auto address = EncodeBufferAddress(span.dataStart);
    // Each entry is three bytes, the order and a two-byte address. The first refused append ends
    // the list, and the result counts only bytes that were stored.
    if (!buffer.Append({kOrderSetBufferAddress, address[0], address[1]})) break;
    written += 3;
  }
  return written;
}

int32_t Em3270::TypeCharacter(uint16_t character, bool advance) {
  Partition* partition = CurrentPartition();
  if (!partition) return 0;
  const int32_t cursor = CursorAddress();
  // Only the attribute cell itself is refused here; the protection of the surrounding field is not
  // looked at.
  if (partition->IsFieldAttribute(cursor)) {
    MarkStatusRedraw();
    return kInhibitProtected;
  }
  SetCursorFieldModified(true);
  partition->Character(cursor) = character;
  if (partition->HasCharAttrStore()) partition->charAttrs[cursor] = CurrentCharAttr();
  if (advance) MoveCursorTo(cursor + 1);
  return 0;
}

int32_t Em3270::PutTextAt(const char16_t* text, size_t count, int32_t address) {
  Partition* partition = CurrentPartition();
  if (!partition || !text || address < 0 || address >= PositionCount()) return 0;
  int32_t limit = PositionCount();
  if (const auto field = FieldAt(address)) {
    if (field->attributeAddress == address) return 0;
    // A field's length may carry it past the last cell, so the text is cut there instead of
    // wrapping: data start 1900 and length 60 on 1920 cells stop at 1920.
    limit = std::min(field->dataStart + field->length, PositionCount());
  }
  int32_t code = 0;
  for (size_t i = 0; i < count && address < limit; ++i, ++address) {
    if (partition->IsFieldAttribute(address)) {
      // The attribute cell stays and uses up one character of the text. A later stored character
      // sets the code back to 0, so the result tells how the last handled character fared.
      code = kInhibitProtected;
      continue;
    }
    uint16_t host = HostCharacterOf(text[i]);
    if (host > 0xFF) host = 0x6F;
    SetFieldMdtBefore(address, true);
    partition->Character(address) = host;
    if (partition->HasCharAttrStore()) partition->charAttrs[address] = CurrentCharAttr();
    code = 0;
  }
  MarkScreenDirty();
  RefreshDisplay(false);
  return code;
}

int32_t Em3270::EraseUnprotected() {
  Partition* partition = CurrentPartition();
  if (!partition) return 0;
  // Data cells take their protection from the attribute before them; the
  // cells before the first attribute belong to the last field.
  uint16_t governing = 0;
  // Without any attribute, governing stays 0, which reads as unprotected, and the whole buffer is
  // erased.
  for (int32_t position = LastAddress(); position >= 0; --position) {
    if (partition->IsFieldAttribute(position)) {
      governing = partition->Word0(position);
      break;
    }
  }
  int32_t fields = 0;
  for (int32_t position = 0; position < PositionCount(); ++position) {
    const uint16_t word = partition->Word0(position);
    if (word & kCellFieldAttribute) {
      governing = word;
      if (word & kFaProtected) continue;
      // Only the modified tag is taken from the attribute, so the field keeps its protection and
      // its other bits; the kernel's copy is then told.
      partition->Word0(position) = static_cast<uint16_t>(word & ~kFaMdt);
      kKernelFieldMirror.modified(*this, position, 0, kKernelFieldModified);
      ++fields;
    } else if (!(governing & kFaProtected)) {
      partition->Word0(position) = 0;
      partition->Character(position) = 0;
      if (partition->HasCharAttrStore()) partition->charAttrs[position] = {};
    }
  }
  return fields;
}

}  // namespace ql::ibm3270
