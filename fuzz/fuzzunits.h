// The UTF-16 text a fuzz target reads from its input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql::fuzz {

// Each byte is the unit of the same value, except that 0xFF and the two
// bytes after it give one unit of any value (high byte first).
inline std::u16string UnitsOf(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      text += static_cast<char16_t>((data[i + 1] << 8) | data[i + 2]);
      i += 2;
    } else {
      text += static_cast<char16_t>(data[i]);
    }
  }
  return text;
}

// Each pair of bytes is one unit, low byte first; an odd last byte is a
// unit of its own.
inline std::u16string PairedUnitsOf(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; i += 2)
    text += static_cast<char16_t>(i + 1 < size ? data[i] | (data[i + 1] << 8) : data[i]);
  return text;
}

}  // namespace ql::fuzz
