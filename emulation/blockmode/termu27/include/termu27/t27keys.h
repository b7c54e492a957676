// The T27 module's keyboard tables: its 86 emulation keys with their names,
// the second key table and the default key map from PC keys.
#pragma once

#include <cstdint>
#include <span>

#include "api/records.h"
#include "emulbase/keys.h"

namespace ql::t27 {

// Emulation keys (those the module names apart; the rest by their codes).
enum : int16_t {
  kKeyF1 = 1,
  kKeyShiftF1 = 17,
  kKeyShiftF16 = 32,
  kKeyReturn = 33,
  kKeyTransmit = 45,
  kKeyClear = 54,
  kKeyClearPage = 55,
  kKeyProgramReset = 59,
  kKeyClearNotMappable = 85,
  kKeyClearPageNotMappable = 86,
};
inline constexpr int32_t kKeyCount = 86;

// Key names in the order configuration lists them, ended by id -1.
const EmKeyListEntry* KeyNames();
std::span<const EmKeyListEntry> KeyNameTable();
// The second key table: two empty texts for each key of KeyNames.
std::span<const EmKeyDescriptionEntry> KeyDescriptions();
// The default map from PC keys, ended by PC key 0.
const KeyPair* KeyMap();
std::span<const KeyPair> KeyMapTable();

}  // namespace ql::t27
