// Narrow texts of the telnet module: the secure TCP library, the transports
// and the option bytes sent to a host all take Latin-1, one byte a unit.
#pragma once

#include <string>
#include <string_view>

// A unit Latin-1 lacks becomes "?".
inline char ToLatin1Byte(char16_t unit) { return unit < 0x100 ? static_cast<char>(unit) : '?'; }

inline std::string ToMultibyte(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t unit : text) out.push_back(ToLatin1Byte(unit));
  return out;
}
