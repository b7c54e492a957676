// The BULL7800 module's keyboard tables: its 66 emulation keys with their
// names, the second key table, the default key map from PC keys and the
// three default key-string tables (every key but Return; Return as CR;
// Return as CR LF), of which the Auto LF rule keeps one of the last two on.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/keys.h"

namespace ql::bull {

// Emulation keys.
enum : int16_t {
  kKeyReturn = 1,
  kKeyBackspace = 2,
  kKeyAutoLf = 3,
  kKeyLocal = 4,
  kKeyBreak = 5,
  kKeyLineFeed = 6,
  kKeyTransmit = 7,
  kKeyHome = 8,
  kKeyDataSpaceHome = 9,
  kKeyPrint = 10,
  kKeyTab = 11,
  kKeyBackTab = 12,
  kKeySetTab = 13,
  kKeyClearTab = 14,
  kKeyInitializeTabs = 15,
  kKeyEraseEndOfField = 16,
  kKeyEraseEndOfPage = 17,
  kKeyInsertMode = 18,
  kKeyInsertModeReset = 19,
  kKeyDeleteCharacter = 20,
  kKeyDeleteLine = 21,
  kKeyInsertLine = 22,
  kKeyUpArrow = 23,
  kKeyDownArrow = 24,
  kKeyLeftArrow = 25,
  kKeyRightArrow = 26,
  kKeyScrollUp = 27,
  kKeyScrollDown = 28,
  kKeyNextSegment = 29,
  kKeyPreviousSegment = 30,
  kKeySetAttribute = 31,
  kKeyDeleteAttribute = 32,
  kKeyFormMode = 33,
  kKeyTextMode = 34,
  kKeyCharMode = 35,
  kKeyResetError = 36,
  kKeyClear = 37,
  kKeyResetToInitialState = 38,
  kKeyEscape = 39,
  kKeyControlTransmit = 40,
  kKeyF1 = 50,
  kKeyF12 = 61,
  kKeyShiftF1 = 62,
  kKeyShiftF12 = 73,
  kKeyLeftBlank = 90,
  kKeyRightBlank = 91,
};
inline constexpr int32_t kKeyCount = 66;

// The key-string tables: every key but Return, Return as CR, Return as CR LF.
inline constexpr int32_t kKeyStringsMain = 0;
inline constexpr int32_t kKeyStringsReturnCr = 1;
inline constexpr int32_t kKeyStringsReturnCrLf = 2;
inline constexpr int32_t kKeyStringTableCount = 3;

// Key names in the terminal's order, ended by id -1.
const EmKeyListEntry* KeyNames();
// The second key table: two empty texts for each key of KeyNames.
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
// The strings of one key-string table (kKeyStrings…).
std::span<const KeyStringEntry> KeyStrings(int32_t table);

}  // namespace ql::bull
