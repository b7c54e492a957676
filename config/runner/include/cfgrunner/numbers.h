// Small number helpers of the configuration module's dialogs.
#pragma once

#include <cstdint>
#include <string>

namespace ql::cfg {

// low when value < low, else the smaller of value and high (so low wins
// when high < low).
template <typename T>
constexpr T Clamp(T low, T high, T value) {
  if (value < low) return low;
  return value < high ? value : high;
}
// At least six lower-case hexadecimal digits.
std::u16string FormatHex6(uint32_t value);
// Leading hexadecimal digits as the C library reads them (white space, a
// sign, "0x"), saturating at the 32-bit limits.
int32_t ParseHex(const std::u16string& text);

}  // namespace ql::cfg
