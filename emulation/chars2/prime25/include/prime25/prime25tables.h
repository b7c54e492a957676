// The Prime25 module's static tables: its emulation keys with their names,
// the default key map and the four default key-string tables, its second
// key table, its two character sets, its default tab stops and the map
// from the terminal's 5-bit attribute codes to the display's cell flags.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::prime25 {

// Emulation keys the module's code, tests and defaults name.
enum : int16_t {
  kKeyEscape = 1,
  kKeyHome = 4,
  kKeyTab = 13,
  kKeyUpArrow = 15,
  kKeyF1 = 19,
  kKeyF2 = 20,
  kKeyF5 = 23,
  kKeyF16 = 34,
  kKeyShiftF1 = 35,
  kKeyShiftF2 = 36,
  kKeyShiftF5 = 39,
  kKeyShiftF16 = 50,
  kKeyNumPadPgUp = 76,
  kKeyEnter = 80,
  kKeyInsertCharacter = 91,
  kKeySend = 97,
};
// Keys with names: 98, and the end entry makes 99 records.
inline constexpr int32_t kKeyNameCount = 98;

// Key names in the order key lists show them, ended by id -1.
const EmKeyListEntry* KeyNames();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();

// The four default key-string tables, in the order they are searched.
enum : int32_t {
  kTranslateCrKeys = 0,
  kMainKeys = 1,
  kSevenBitKeys = 2,
  kEightBitKeys = 3,
  kKeyTableCount = 4,
};
std::span<const KeyStringEntry> TranslateCrKeyStrings();
std::span<const KeyStringEntry> MainKeyStrings();
std::span<const KeyStringEntry> SevenBitKeyStrings();
std::span<const KeyStringEntry> EightBitKeyStrings();

// The character sets, in slot order.
enum : int32_t { kTextSet = 0, kGraphicsSet = 1, kCharSetCount = 2 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

// The display's flags of a 5-bit attribute code (taken modulo 32): bit 0
// invisible, 1 blink, 2 reverse, 3 underline, 4 dim.
uint32_t AttributeFlags(int32_t code);

}  // namespace ql::prime25
