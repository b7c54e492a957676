// The 5250 display's emulation keys that the module acts on itself.
#pragma once

#include <cstdint>

namespace ql::ibm5250 {

inline constexpr int32_t kKeyCharacterMapTest = 55;
inline constexpr int32_t kKeyAlternateCodepage = 58;

}  // namespace ql::ibm5250
