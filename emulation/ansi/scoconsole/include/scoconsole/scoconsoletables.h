// The SCO console's static tables: its 91 emulation keys with their names,
// their strings in the seven key-string tables, the default key map, the
// second key table, the function keys ESC Q defines, the five character
// sets and the default tab stops.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::scoconsole {

// Emulation keys.
enum : int16_t {
  kKeyEscape = 1,
  kKeyEnter = 2,
  kKeyCtrlEnter = 3,
  kKeyBackspace = 4,
  kKeyCtrlBackspace = 5,
  kKeyTab = 6,
  kKeyShiftTab = 7,
  kKeyF1 = 8,
  kKeyShiftF1 = 20,
  kKeyAltF1 = 32,
  kKeyCtrlF1 = 44,
  kKeyHome = 56,
  kKeyEnd = 57,
  kKeyInsert = 58,
  kKeyDelete = 59,
  kKeyUpArrow = 60,
  kKeyDownArrow = 61,
  kKeyLeftArrow = 62,
  kKeyRightArrow = 63,
  kKeyPageUp = 64,
  kKeyPageDown = 65,
  kKeyNumpadEnter = 66,
  kKeyNumpad0 = 67,
  kKeyNumpadDot = 77,
  kKeyNumpadMinus = 78,
  kKeyNumpadComma = 79,
  kKeyControlShiftF1 = 90,
};
inline constexpr int32_t kKeyCount = 91;

// The key-string tables, searched in this order; each enabled or not per
// emulation object.
enum : int32_t {
  kGeneralKeys = 0,
  kCursorNormalKeys = 1,
  kCursorApplicationKeys = 2,
  kKeypadApplicationKeys = 3,
  kKeypadNumericKeys = 4,
  kReturnCrKeys = 5,
  kReturnCrLfKeys = 6,
  kKeyTableCount = 7,
};

// Key names, ended by id -1.
const EmKeyListEntry* KeyNames();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The strings of each key-string table, by table number.
std::span<const KeyStringEntry> KeyStrings(int32_t table);
// The tables enabled when an emulation object is made.
bool KeyTableInitiallyOn(int32_t table);
// The emulation key of ESC Q's function-key index, 0 when there is none.
int16_t FunctionKeyOf(int32_t index);

// The character sets: each maps the codes from `first` on.
enum : int32_t {
  kLowSet = 0,
  kHighSet = 1,
  kUsSet = 2,
  kUkSet = 3,
  kGraphicsSet = 4,
  kCharSetCount = 5,
};
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::scoconsole
