// How the IBM 3164's control sequences carry numbers in their parameter
// characters: addresses and sizes from one or two characters each counted
// from 32, and the function-key numbers of the key exchange and copy.
#pragma once

#include <cstdint>

namespace ql::term3164 {

// A row or column of a short address (ESC X, ESC Y): the character minus
// 32, 0-based.
constexpr int32_t ShortValue(char16_t c) { return static_cast<int32_t>(c) - 32; }

// A long value from two characters: addresses, window and page sizes.
constexpr int32_t LongValue(char16_t high, char16_t low) { return ShortValue(high) * 32 + ShortValue(low); }

// The last size of a layout definition, which carries a further bias.
constexpr int32_t LongValueBiased(char16_t high, char16_t low) { return LongValue(high, low) - 32; }

// A continuation byte of ESC 3, ESC 4 and the setup bytes: bits 5 and 6
// are 01 (0x20-0x3F, 0xA0-0xBF), and another byte follows.
constexpr bool AnnouncesAnotherByte(uint8_t byte) { return (byte & 0x60) == 0x20; }

// The function-key number 0-23 of ESC s and ESC SP s from its two
// characters; a value outside 0-23 names no key.
constexpr int32_t FunctionKeyNumber(char16_t high, char16_t low) {
  constexpr int32_t kOffsetLow = 171;
  constexpr int32_t kOffsetHigh = 159;
  const int32_t value = (static_cast<int32_t>(high) * 16) % 256 + static_cast<int32_t>(low) % 16;
  return value - ((low & 0x10) != 0 ? kOffsetHigh : kOffsetLow);
}
inline constexpr int32_t kFunctionKeys = 24;

}  // namespace ql::term3164
