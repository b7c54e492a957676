// The 3270 display's emulation keys: their ids, the key-name table and the
// default key map.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emulbase/keys.h"

namespace ql::ibm3270 {

// Numbers the keys with explicit, gapped ids: 39 and 47, for instance, have no name here. Ids
// reach 161 while the name table holds 71 entries, so an id is not an index into that table.
enum Key3270 : int32_t {
  kKeyCharacter = 0,
  kKeyReturn = 1,
  kKeyEnter = 2,
  kKeyBackspace = 3,
  kKeyTab = 4,
  kKeyBackTab = 5,
  kKeyUp = 6,
  kKeyDown = 7,
  kKeyLeft = 8,
  kKeyRight = 9,
  // F1 to F24 fill 10 to 33 without a break, though only some are named: Fn is 9 + n, so F5 is 14
  // and F13 is 22.
  kKeyF1 = 10,
  kKeyF9 = 18,
  kKeyF10 = 19,
  kKeyF12 = 21,
  kKeyF13 = 22,
  kKeyF21 = 30,
  kKeyF22 = 31,
  kKeyF24 = 33,
  kKeyPa1 = 34,
  kKeyPa2 = 35,
  kKeyPa3 = 36,
  kKeyInsertModeToggle = 37,
  kKeyDeleteChar = 38,
  kKeyEraseEof = 40,
  kKeyEraseInput = 41,
  kKeyDuplicate = 42,
  kKeyFieldMark = 43,
  kKeyDeviceCancel = 44,
  kKeyTestRequest = 45,
  kKeySystemRequest = 46,
  kKeyClearPartition = 48,
  kKeyClear = 49,
  kKeyErrorOverride = 50,
  kKeyReset = 51,
  kKeyHome = 52,
  kKeyCursorStyle = 60,
  kKeyPageUp = 61,
  kKeyPageDown = 62,
  kKeyAttn = 63,
  kKeyCursorSelect = 64,
  kKeyEndOfField = 65,
  kKeyPreviousWord = 66,
  kKeyNextWord = 67,
  kKeyWordWrapMode = 68,
  kKeyCentsSymbol = 103,
  kKeyVerticalBar = 104,
  kKeyClearTypeahead = 105,
  kKeyNotSymbol = 106,
  kKeyCarat = 107,
  kKeyPrintScreen = 151,
  kKeyLogScreen = 152,
  kKeyCharacterTest = 153,
  kKeyAlternateCodepage = 154,
  kKeyToggleSosiDisplay = 155,
  kKeyNewLineToColumn = 160,
  kKeyRememberColumn = 161,
};

// Both counts leave out the end entry, so the name array has 72 elements with its end at index 71.
inline constexpr size_t kTerm3270KeyNameCount = 71;
inline constexpr size_t kTerm3270KeyMapCount = 76;
// Ended by id -1.
extern const EmKeyListEntry kTerm3270KeyNames[kTerm3270KeyNameCount + 1];
// Ended by a pair with PC key 0.
extern const KeyPair kTerm3270KeyMap[kTerm3270KeyMapCount + 1];

}  // namespace ql::ibm3270
