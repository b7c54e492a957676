// How the Data General's host controls carry numbers in their parameter
// characters, and how its reports write them.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"

namespace ql::termdg {

// A coordinate of DLE c r that keeps the cursor's.
inline constexpr uint16_t kKeepCoordinate = 127;

// The code of parameter character i of the sequence; 0 when it has none.
inline uint16_t ParameterChar(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? parameters.records[i].value : 0;
}

// c1 c2 as the low nibbles of one byte.
constexpr int32_t NibblePair(uint16_t c1, uint16_t c2) { return ((c1 & 15) << 4) | (c2 & 15); }
// c1 c2 c3 as the low nibbles of a twelve-bit number.
constexpr int32_t NibbleTriple(uint16_t c1, uint16_t c2, uint16_t c3) {
  return ((c1 & 15) << 8) | ((c2 & 15) << 4) | (c3 & 15);
}

// A hexadecimal digit's value: 0-9, A-F and a-f; 0 for any other.
constexpr int32_t HexDigit(uint16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}
constexpr int32_t HexPair(uint16_t c1, uint16_t c2) { return HexDigit(c1) * 16 + HexDigit(c2); }

// A report's nibble: "@" plus the value's low four bits.
constexpr char16_t NibbleChar(int32_t value) { return static_cast<char16_t>(u'@' + (value & 15)); }

}  // namespace ql::termdg
