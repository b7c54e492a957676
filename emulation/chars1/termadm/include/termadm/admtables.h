// The ADM 11 module's static tables: its 24 emulation keys with their
// names, the three default key-string sets, the default key map, the key
// descriptions, the three character sets and the default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/charmap.h"
#include "emulbase/keys.h"

namespace ql::termadm {

enum : int16_t {
  kKeyBackspace = 1,
  kKeyEscape = 2,
  kKeyReset = 3,
  kKeyPageEraseLine = 4,
  kKeyClearDelete = 5,
  kKeyShiftClearDelete = 6,
  kKeyBreak = 7,
  kKeyPagePrintLine = 8,
  kKeyUpArrow = 9,
  kKeyDownArrow = 10,
  kKeyRightArrow = 11,
  kKeyLeftArrow = 12,
  kKeyHome = 13,
  kKeyReturn = 14,
  kKeyTab = 15,
  kKeyF1 = 16,
  kKeyF8 = 23,
  kKeyStatus = 24,
};
inline constexpr int32_t kKeyCount = 24;

std::span<const EmKeyListEntry> KeyNames();
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The control keys, the function keys and the Escape key.
std::span<const KeyStringEntry> ControlKeyStrings();
std::span<const KeyStringEntry> FunctionKeyStrings();
std::span<const KeyStringEntry> EscapeKeyStrings();

enum : int32_t { kNormalCharSet = 0, kMonitorCharSet = 1, kLsiGraphicsCharSet = 2, kCharSetCount = 3 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::termadm
