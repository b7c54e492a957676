// The VT engine's default key-string tables: their fixed order, which the
// mode switches address by position, and the standard contents.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/keys.h"

namespace ql::vt {

enum KeyTable : int32_t {
  kControlKeyStrings = 0,
  kEditKeyStrings7 = 1,
  kEditKeyStrings8 = 2,
  kKeypadAppStrings7 = 3,
  kKeypadAppStrings8 = 4,
  kKeypadAppStringsVT52 = 5,
  kKeypadNumericStrings = 6,
  kEnterCRString = 7,
  kEnterCRLFString = 8,
  kReturnCRString = 9,
  kReturnCRLFString = 10,
  kCursorStrings7 = 11,
  kCursorStrings8 = 12,
  kCursorAppStrings7 = 13,
  kCursorAppStrings8 = 14,
  kCursorStringsVT52 = 15,
  kKeyTableCount = 16,
};

// Emulation keys of the standard key set that the engine names.
inline constexpr int16_t kKeyUpArrow = 26;
inline constexpr int16_t kKeyBackspace = 31;
inline constexpr int16_t kKeyReturn = 32;
inline constexpr int16_t kKeyNumPadEnter = 47;
inline constexpr int16_t kKeyTilde = 69;
inline constexpr int16_t kKeyLeftQuote = 70;

// The sixteen tables of the standard key set with their initial flags.
std::span<const DefaultKeyStringTable> StandardKeyStrings();

}  // namespace ql::vt
