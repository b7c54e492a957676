// The 5250 display's emulation keys: the ids the module acts on itself,
// the key-name table and the default key map.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emulbase/keys.h"

namespace ql::ibm5250 {

enum Term5250Key : int32_t {
  kKeyReturn = 1,
  kKeyEnter = 2,
  kKeyBackspace = 3,
  kKeyFieldAdvance = 4,
  kKeyFieldBackspace = 5,
  kKeyUp = 6,
  kKeyDown = 7,
  kKeyLeft = 8,
  kKeyRight = 9,
  kKeyF1 = 10,
  kKeyF24 = 33,
  kKeyInsert = 34,
  kKeyDelete = 35,
  kKeyEraseEof = 36,
  kKeyEraseInput = 37,
  kKeyDuplicate = 38,
  kKeyDeviceCancel = 39,
  kKeyTestRequest = 40,
  kKeySystemRequest = 41,
  kKeyClear = 42,
  kKeyReset = 43,
  kKeyHome = 44,
  kKeyRollUp = 45,
  kKeyRollDown = 46,
  kKeyFieldPlus = 47,
  kKeyFieldMinus = 48,
  kKeyHelp = 49,
  kKeyClearBusy = 50,
  kKeyAttention = 51,
  kKeyFieldExit = 52,
  kKeyVerticalBar = 53,
  kKeyHex = 54,
  kKeyCharacterMapTest = 55,
  kKeyEnd = 56,
  kKeyToggleShiftDisplay = 57,
  kKeyAlternateCodepage = 58,
};

inline constexpr size_t kTerm5250KeyNameCount = 58;
inline constexpr size_t kTerm5250KeyMapCount = 65;
// Ended by id -1.
extern const EmKeyListEntry kTerm5250KeyNames[kTerm5250KeyNameCount + 1];
// Ended by a pair with PC key 0.
extern const KeyPair kTerm5250KeyMap[kTerm5250KeyMapCount + 1];

}  // namespace ql::ibm5250
