// The attention identifiers a 5250 display sends with its replies, shared
// by the 5250 module and the scripted TN5250 hosts of its tests.
#pragma once

#include <cstdint>

namespace ql {

inline constexpr uint8_t kAid5250Enter = 0xF1;
inline constexpr uint8_t kAid5250Help = 0xF3;
inline constexpr uint8_t kAid5250Home = 0xF8;
inline constexpr uint8_t kAid5250Clear = 0xBD;

}  // namespace ql
