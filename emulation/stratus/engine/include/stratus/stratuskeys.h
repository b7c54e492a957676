// The keyboard of the Stratus STRAT102 (and of the builds that share it):
// its 202 emulation keys, the ids the engine and its tests name, and the
// tables of the profile.
#pragma once

#include <cstdint>

#include "stratus/stratusprofile.h"

namespace ql::stratus {

// Emulation keys by id, those the engine and its tests name.
enum : int16_t {
  kKeyEscape = 6,
  kKeyCursorHome = 10,
  kKeyF1 = 70,
  kKeyF16 = 85,
  kKeyShiftedF1 = 90,
  kKeyShiftedF16 = 105,
  // FUNCT with the capital A.
  kKeyFunctA = 225,
};
inline constexpr int32_t kKeyCount = 202;

// The STRAT102 keyboard: key names, second key table, default key map and
// the four default key-string tables (table 3, function-key set 2,
// disabled).
const StratusKeyTables& Strat102KeyTables();

// The STRAT103 keyboard: its 214 keys, the same tables of its own.
inline constexpr int32_t kStrat103KeyCount = 214;
const StratusKeyTables& Strat103KeyTables();

}  // namespace ql::stratus
