// The 5250 display's emulation keys: the ids the module acts on itself,
// the key-name table and the default key map.
#pragma once

#include <cstddef>
#include <cstdint>

#include "emulbase/keys.h"

namespace ql::ibm5250 {

inline constexpr int32_t kKeyCharacterMapTest = 55;
inline constexpr int32_t kKeyAlternateCodepage = 58;

inline constexpr size_t kTerm5250KeyNameCount = 58;
inline constexpr size_t kTerm5250KeyMapCount = 65;
// Ended by id -1.
extern const EmKeyListEntry kTerm5250KeyNames[kTerm5250KeyNameCount + 1];
// Ended by a pair with PC key 0.
extern const KeyPair kTerm5250KeyMap[kTerm5250KeyMapCount + 1];

}  // namespace ql::ibm5250
