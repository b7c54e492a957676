// Blocks of bytes as the client program's command lines and answers carry
// them: two lower-case hexadecimal digits a byte.
#pragma once

#include <cstddef>
#include <string>

namespace ql::testing {

inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// The bytes of the digits; an odd last digit is left out.
inline std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace ql::testing
