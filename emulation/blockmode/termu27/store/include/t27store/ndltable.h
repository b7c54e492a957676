// The code conversion of the TD830-NDL personality: 512 16-bit entries in
// two halves. The output half (entries 0-255) maps the low byte of a
// character to the code that goes to the host, the input half (entries
// 256-511, at 256 + byte) a host byte to the character the parser gets.
// Both halves are permutations of 0-255, the input half the inverse of
// the output half; the printable range is EBCDIC code page 500 but for the
// vertical line.
#pragma once

#include <array>
#include <cstdint>

namespace ql::t27 {

inline constexpr int32_t kNdlTableSize = 512;
inline constexpr int32_t kNdlInputHalf = 256;

const std::array<uint16_t, kNdlTableSize>& NdlTable();

// The host code of a character (its low byte), and the character of a
// host byte.
inline uint8_t NdlToHost(char16_t character) { return static_cast<uint8_t>(NdlTable()[character & 0xFF]); }
inline char16_t NdlFromHost(uint8_t code) { return static_cast<char16_t>(NdlTable()[kNdlInputHalf + code]); }

}  // namespace ql::t27
