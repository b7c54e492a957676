// The ADDS Viewpoint module's static tables: its emulation keys with their
// names, default strings and default key map, its second key table, its
// three character sets and its default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::termvpa {

// Emulation keys the module's code, tests and defaults name.
enum : int16_t {
  kKeyEscape = 1,
  kKeyShiftEscape = 2,
  kKeyHome = 4,
  kKeyShiftHome = 9,
  kKeyTab = 13,
  kKeyShiftTab = 14,
  kKeyUpArrow = 15,
  kKeyDownArrow = 16,
  kKeyRightArrow = 17,
  kKeyLeftArrow = 18,
  kKeyF1 = 19,
  kKeyF2 = 20,
  kKeyF16 = 34,
  kKeyShiftF1 = 35,
  kKeyShiftF2 = 36,
  kKeyShiftF16 = 50,
  kKeyNumPad0 = 54,
  kKeyNumPad1 = 55,
  kKeyNumPad2 = 56,
  kKeyBackspace = 65,
  kKeyEnter = 67,
  kKeyReplace = 89,
};
// Keys with names: 87, and the end entry makes 88 records.
inline constexpr int32_t kKeyNameCount = 87;

// Key names, ended by id -1.
const EmKeyListEntry* KeyNames();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The two default key-string sets: the editing and cursor keys, and the
// function keys.
std::span<const KeyStringEntry> EditingKeyStrings();
std::span<const KeyStringEntry> FunctionKeyStrings();

// The emulation key of each of the 75 host-programmable entries.
inline constexpr int32_t kProgrammedKeyCount = 75;
std::span<const uint16_t> ProgrammedKeyIds();

// The character sets, in slot order.
enum : int32_t { kTextSet = 0, kGraphicsSet = 1, kMonitorSet = 2, kCharSetCount = 3 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::termvpa
