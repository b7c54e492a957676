// The QNX module's static tables: its 121 emulation keys with their names,
// default strings (U+00FF then a code, which reach the host as the byte FF
// and the code) and default key map, its second key table, its two
// character sets and its default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::qnx {

// Emulation keys the module's key programming and tests name.
enum : int16_t {
  kKeyUpArrow = 1,
  kKeyDownArrow = 2,
  kKeyLeftArrow = 3,
  kKeyRightArrow = 4,
  kKeyPf1 = 5,
  kKeyPf2 = 6,
  kKeyPf3 = 7,
  kKeyPf4 = 8,
  kKeyPf5 = 9,
  kKeyPf6 = 10,
  kKeyF1 = 23,
  kKeyF11 = 33,
  kKeyF12 = 34,
  kKeyShiftF1 = 35,
  kKeyCtrlF1 = 47,
  kKeyAltF1 = 59,
  kKeyAltF12 = 70,
  kKeyNumPad0 = 74,
  kKeyDelete = 84,
  kKeyLinefeed = 85,
  kKeyAltRightArrow = 125,
};
inline constexpr int32_t kKeyCount = 121;

// Key names, ended by id -1.
std::span<const EmKeyListEntry> KeyNames();
// The default map from PC keys, ended by PC key 0.
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The one default key-string set.
std::span<const KeyStringEntry> KeyStrings();

// The character sets, in slot order: host codes from `first` on and the
// characters they show.
enum : int32_t { kAsciiCharSet = 0, kAlternateCharSet = 1, kCharSetCount = 2 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::qnx
