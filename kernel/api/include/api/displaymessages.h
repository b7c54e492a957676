// The display's messages: the kernel ids below 0x1000 that a session hands
// to its display model (from an emulation module through ExpQuillonMsg, or
// from a host through CustomMessage), and the records they carry by address
// in lParam. The records cross the modules' interface: packed, little-endian,
// pointers 8 bytes wide, each checked against its size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/emulationmessages.h"

// ---- fields (FieldInfoRecord; 64 FieldOptionsRecord; 65 a list index) ------------
inline constexpr uint32_t kDispMsgInsertField = 47;
inline constexpr uint32_t kDispMsgDeleteField = 48;
inline constexpr uint32_t kDispMsgModifyField = 49;
inline constexpr uint32_t kDispMsgGetFieldAttrs = 50;
inline constexpr uint32_t kDispMsgGetFieldAt = 51;
inline constexpr uint32_t kDispMsgGetField = 52;
inline constexpr uint32_t kDispMsgGetFieldAt2 = 53;
inline constexpr uint32_t kDispMsgMoveFieldRect = 54;
inline constexpr uint32_t kDispMsgMoveFieldRegion = 55;
inline constexpr uint32_t kDispMsgClearFieldRect = 56;
inline constexpr uint32_t kDispMsgClearFieldRegion = 57;
inline constexpr uint32_t kDispMsgFieldOptions = 64;
inline constexpr uint32_t kDispMsgFieldMode = 65;

// ---- settings ------------------------------------------------------------------------
// The keyboard state: the two state values in bits 0-15 and 16-31 of lParam.
inline constexpr uint32_t kDispMsgKeyboardState = 58;
// Terminal size wParam (0-2): rows in bits 0-15 of lParam, columns in bits
// 16-31. Emulation modules send it after every change of their screen size.
inline constexpr uint32_t kDispMsgTerminalSize = 59;
// The emulation's key-name table (KeyNameEntry), owned by the sender.
inline constexpr uint32_t kDispMsgKeyNameTable = 60;
// The update mode in the low 16 bits of lParam.
inline constexpr uint32_t kDispMsgUpdateNotifyMode = 61;
// Answered TE_OK; nothing happens.
inline constexpr uint32_t kDispMsgReserved66 = 66;
inline constexpr uint32_t kDispMsgReserved67 = 67;
// The text cursor's mode: wParam 0 normal, 1 insert.
inline constexpr uint32_t kDispMsgInsertMode = 131;

// ---- selections (CoordinateRecord, api/emulationmessages.h) ----------------------
// Display to emulation coordinates, and back.
inline constexpr uint32_t kDispMsgSelectionStart = 92;
inline constexpr uint32_t kDispMsgSelectionEnd = 93;

#pragma pack(push, 1)

// 47 to 57: a field, a rectangle or a region, passed by address.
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
static_assert(offsetof(FieldInfoRecord, length) == 28);
static_assert(offsetof(FieldInfoRecord, fldAttrMask) == 60);

// 64: the field options, exchanged whole.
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

// 60: an entry of an emulation module's key-name table, which ends at the
// first entry with a null name or a key code of 0 or less.
struct KeyNameEntry {
  const char16_t* name;
  uint32_t flags;
  int32_t keyCode;
};
static_assert(sizeof(KeyNameEntry) == 16);
static_assert(offsetof(KeyNameEntry, keyCode) == 12);

#pragma pack(pop)
