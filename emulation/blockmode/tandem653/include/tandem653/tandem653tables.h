// The Tandem 6530 module's static tables: its 70 emulation keys with their
// names and function codes, the default key map, the key strings, its one
// character map and its default tab stops (none).
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/keys.h"

namespace ql::tandem {

// Emulation keys.
enum : int16_t {
  kKeyReturn = 1,
  kKeyShiftReturn = 2,
  kKeyCtrlReturn = 3,
  kKeyHome = 4,
  kKeyEnd = 5,
  kKeyShiftHome = 6,
  kKeyBackspace = 7,
  kKeyLeft = 8,
  kKeyRight = 9,
  kKeyUp = 10,
  kKeyDown = 11,
  kKeySetTab = 12,
  kKeyClearTab = 13,
  kKeyClearAllTabs = 14,
  kKeyTab = 15,
  kKeyBackTab = 16,
  kKeyRollUp = 17,
  kKeyRollDown = 18,
  kKeyShiftRollUp = 19,
  kKeyShiftRollDown = 20,
  kKeyPrevPage = 21,
  kKeyNextPage = 22,
  kKeyShiftPrevPage = 23,
  kKeyShiftNextPage = 24,
  kKeyCharInsert = 25,
  kKeyShiftCharInsert = 26,
  kKeyCharDelete = 27,
  kKeyLineInsertDelete = 28,
  kKeyControlDelete = 29,
  kKeyEraseLine = 30,
  kKeyErasePage = 31,
  kKeyPrint = 32,
  kKeyStatusOn = 33,
  kKeyStatusOff = 34,
  kKeySoftReset = 35,
  kKeyProgramReset = 36,
  kKeyF1 = 37,
  kKeyF16 = 52,
  kKeyShiftF1 = 53,
  kKeyShiftF16 = 68,
  kKeyControlHome = 69,
  kKeyControlInsert = 70,
};
inline constexpr int32_t kKeyCount = 70;

// What identifies a key in a function-key message: its character, NUL for
// a message without one, none for a key handled locally.
inline constexpr int16_t kNoFunctionCode = -1;

struct EmulationKey {
  int16_t id;
  const char16_t* name;
  int16_t functionCode;
};

// Every key, in id order (the key of id n at index n - 1).
std::span<const EmulationKey> EmulationKeys();
// The function code of a key id; kNoFunctionCode outside the keys.
int16_t FunctionCode(int32_t key);
// Key names in the order of the names, ended by id -1.
const EmKeyListEntry* KeyNames();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
// The second key table: two empty texts for each key of KeyNames.
std::span<const EmKeyDescriptionEntry> KeyDescriptions();

// The one default key-string set: Return and Shift Return send CR,
// Backspace and Left BS.
std::span<const KeyStringEntry> KeyStrings();

// "Standard map": host codes 32 to 255 shown as themselves.
inline constexpr const char16_t* kStandardMapName = u"Standard map";
inline constexpr uint16_t kStandardMapFirst = 32;
std::span<const uint16_t> StandardMap();

// Only the list's end: the terminal starts without tab stops.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::tandem
