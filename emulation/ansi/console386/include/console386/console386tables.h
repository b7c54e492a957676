// The Console386 module's static tables: its emulation keys with their
// names, default strings and default key map, its second key table, its
// four character sets and its default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::console386 {

// Emulation keys the module's code, tests and defaults name.
enum : int16_t {
  kKeyEscape = 1,
  kKeyEnter = 2,
  kKeyCtrlEnter = 3,
  kKeyBackspace = 4,
  kKeyCtrlBackspace = 5,
  kKeyTab = 6,
  kKeyShiftTab = 7,
  kKeyF1 = 8,
  kKeyF12 = 19,
  kKeyShiftF1 = 20,
  kKeyShiftF12 = 31,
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
  kKeyCtrlHome = 66,
  kKeyCtrlEnd = 67,
  kKeyCtrlLeftArrow = 68,
  kKeyCtrlRightArrow = 69,
};
inline constexpr int32_t kKeyCount = 69;
// The function keys the host programs, F1 to F12.
inline constexpr int32_t kProgrammableKeys = 12;

// Key names sorted by name, ended by id -1.
const EmKeyListEntry* KeyNames();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The one default key-string set.
std::span<const KeyStringEntry> KeyStrings();

// The character sets, in slot order.
enum : int32_t { kLowSet = 0, kHighSet = 1, kNormalSet = 2, kGraphicsSet = 3, kCharSetCount = 4 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::console386
