// A partition of the 3270 presentation space: a grid of positions addressed
// by a linear buffer address, with its cells (two 16-bit words per
// position), its field list, its character-attribute store and its
// double-byte markers, and the viewport through which the kernel screen
// shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

// The character attributes of one position (Set Attribute), or the engine's
// current ones.
struct CharAttr {
  uint8_t flags = 0;  // kChar*
  uint8_t foreground = 0;
  uint8_t background = 0;
  uint8_t highlighting = 0;
  uint8_t characterSet = 0;
  bool operator==(const CharAttr&) const = default;
};

// One field: the position of its attribute and what the attribute pairs set.
struct FieldRecord {
  int32_t address = 0;
  uint32_t flags = 0;  // kField*
  uint8_t attribute = 0;
  uint8_t validation = 0;
  uint8_t outlining = 0;
  uint8_t highlighting = 0;
  uint8_t foreground = 0;
  uint8_t characterSet = 0;
  uint8_t background = 0;
  uint8_t transparency = 0;
  uint8_t inputControl = 0;
};

// Where a field lies: its index in the field list, its attribute position,
// its first data position and the number of its data positions (wrapping
// over the end of the buffer for the last field).
struct FieldSpan {
  int32_t index = -1;
  int32_t attributeAddress = 0;
  int32_t dataStart = 0;
  int32_t length = 0;
  uint32_t flags = 0;
};

struct Partition {
  Partition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity);

  // Positions the cell buffer holds.
  int32_t Capacity() const { return static_cast<int32_t>(markers.size()); }
  uint16_t& Word0(int32_t position) { return cells[2 * static_cast<size_t>(position)]; }
  uint16_t& Character(int32_t position) { return cells[2 * static_cast<size_t>(position) + 1]; }
  uint16_t Word0(int32_t position) const { return cells[2 * static_cast<size_t>(position)]; }
  uint16_t Character(int32_t position) const { return cells[2 * static_cast<size_t>(position) + 1]; }
  bool IsFieldAttribute(int32_t position) const { return Word0(position) & kCellFieldAttribute; }
  bool HasCharAttrStore() const { return !charAttrs.empty(); }

  // 0 for the implicit partition.
  uint8_t id;
  // Low four bits 1: binary (16-bit) buffer addresses; otherwise 12/14-bit.
  uint8_t addressingMode = 0;
  // Bit 0x40 from Create and Modify Partition.
  uint8_t flags = 0;
  uint8_t replyMode = kReplyModeField;
  int32_t rows;
  int32_t columns;
  // Kernel screen position of the viewport's top-left cell.
  int32_t originRow = 0;
  int32_t originColumn = 0;
  int32_t viewportRows = 0;
  int32_t viewportColumns = 0;
  // First partition row and column shown.
  int32_t viewportTop = 0;
  int32_t viewportLeft = 0;
  int32_t cursor = 0;
  // Attribute types written back in character reply mode (kReply*).
  uint32_t characterReplyTypes = kReplyAllTypes;
  // Sorted by address.
  std::vector<FieldRecord> fields;
  // One record per position once Set Attribute made it; empty until then.
  std::vector<CharAttr> charAttrs;
  // Word 0 and the character of each position.
  std::vector<uint16_t> cells;
  // kSingleByte, kFirstHalf or kSecondHalf per position.
  std::vector<uint8_t> markers;
  // The positions in front that may hold other than zeros: the most in use
  // since the presentation space was last cleared. Positions past them are
  // zero, so that a clear need not touch the whole buffer.
  int32_t usedPositions = 0;
};

}  // namespace ql::ibm3270
