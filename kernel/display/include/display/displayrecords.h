// The records of the module messages the display answers about fields,
// selections and screen copies. They cross the emulation modules' interface,
// so each is packed and checked against its size.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

// Messages 47 to 57: a field, a rectangle or a region, passed by address.
struct FieldInfoRecord {
  int32_t size;  // 72
  int32_t row;
  int32_t col;
  int32_t row2;  // the second corner of rectangles and regions
  int32_t col2;
  uint32_t fldAttr;
  uint32_t visAttr;
  int32_t length;  // the field's length (out), or the distance of a move (in)
  uint8_t reserved[28];
  uint32_t fldAttrMask;  // message 49
  uint32_t visAttrMask;  // message 49
  int32_t mode;          // message 52: which field; message 54: the direction
};
static_assert(sizeof(FieldInfoRecord) == 72);

// Message 64: the field options, exchanged whole.
struct FieldOptionsRecord {
  int32_t size;  // 8
  // The field's first cell holds its attribute and is not part of its text.
  uint8_t hasAttrCell;
  // A field without bit 0 of its field attribute reaches one cell further.
  uint8_t extendUnflagged;
  // The cursor-field mark leaves a field attribute with bit 29 or 30 as it is.
  uint8_t keepMarkBits;
  uint8_t reserved;
};
static_assert(sizeof(FieldOptionsRecord) == 8);

// Messages 92 and 93, and emulation messages 8423 and 8424 that the display
// sends with them: the ends of a selection the emulation may adjust.
struct SelectionAdjustRecord {
  int32_t size;  // 24
  int32_t mode;
  int32_t row1;
  int32_t col1;
  int32_t row2;
  int32_t col2;
};
static_assert(sizeof(SelectionAdjustRecord) == 24);

// Emulation message 8452: the rows at the top and the bottom of the screen
// that are not host screen, left out of a copy of the whole screen.
struct ScreenCopyRecord {
  uint32_t size;  // 16
  uint32_t zero;
  int16_t topRows;
  int16_t bottomRows;
  uint8_t reserved[4];
};
static_assert(sizeof(ScreenCopyRecord) == 16);

#pragma pack(pop)
