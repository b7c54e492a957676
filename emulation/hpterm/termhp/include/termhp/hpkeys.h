// The HP 700/92's emulation keys, their names, the default map from PC
// keys, and the nine tables of the strings they send by default in HP,
// VT100 and VT52 mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "emulbase/keys.h"

namespace ql::termhp {

enum : uint16_t {
  kKeyReturn = 1,
  kKeyLeftEnter = 2,
  kKeyPrint = 3,
  kKeyEsc = 4,
  kKeyDel = 5,
  kKeyBackspace = 6,
  kKeyTab = 7,
  kKeyShiftTab = 8,
  kKeyBreak = 9,
  kKeySoftReset = 10,
  kKeyStop = 11,
  kKeyMenu = 12,
  kKeySystem = 13,
  kKeyUser = 14,
  kKeyClearLine = 15,
  kKeyClearDisplay = 16,
  kKeyInsertLine = 17,
  kKeyDeleteLine = 18,
  kKeyInsertChar = 19,
  kKeyDeleteChar = 20,
  kKeyHome = 21,
  kKeyHomeEnd = 22,
  kKeyPrev = 23,
  kKeyNext = 24,
  kKeyUp = 25,
  kKeyDown = 26,
  kKeyLeft = 27,
  kKeyRight = 28,
  kKeyScrollUp = 29,
  kKeyScrollDown = 30,
  kKeyF1 = 31,
  kKeyF8 = 38,
  kKeyHardReset = 39,
  kKeyNumpadTab = 40,
  kKeySelect = 41,
  kKeyRightEnter = 42,
  kKeyClearTypeAhead = 43,
  kKeyPf1 = 101,
  kKeyPf2 = 102,
  kKeyPf3 = 103,
  kKeyPf4 = 104,
  kKeyLinefeed = 105,
  kKeyNumpad0 = 106,
  kKeyNumpad9 = 115,
  kKeyNumpadEnter = 116,
  kKeyNumpadMinus = 117,
  kKeyNumpadComma = 118,
  kKeyNumpadDot = 119,
};

// The default key-string tables, searched in this order.
enum : size_t {
  kHpModeKeys = 0,
  kInsertOnKey = 1,
  kInsertOffKey = 2,
  kVtModeKeys = 3,
  kVtFunctionKeys = 4,
  kVtCursorNormal = 5,
  kVtCursorApplication = 6,
  kVtKeypadApplication = 7,
  kVtKeypadNumeric = 8,
  kKeySetCount = 9,
};

// The 62 keys' names in the order the configuration lists them, ended by
// id -1; the second key table, a row of two empty texts for each; the 72
// pairs of the default key map, ended by PC key 0.
inline constexpr size_t kKeyNameCount = 62;
inline constexpr size_t kKeyMapPairs = 72;
std::span<const EmKeyListEntry> KeyNames();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
std::span<const KeyPair> DefaultKeyMap();

// The nine tables, of which HP mode's 0 and 2 are enabled as a new session
// starts.
std::array<DefaultKeyStringTable, kKeySetCount> InitialKeyStringTables();

// HP mode's table as a session's own copy, whose Return string the
// session's settings change.
inline constexpr size_t kHpModeKeyCount = 21;
std::array<KeyStringEntry, kHpModeKeyCount> HpModeKeyStrings();

}  // namespace ql::termhp
