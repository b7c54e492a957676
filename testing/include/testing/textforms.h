// Text in the forms that editors write settings files in, for tests that
// write such files themselves.
#pragma once

#include <string>
#include <string_view>

namespace ql::testing {

inline constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
inline constexpr char kUtf16LittleEndianMark[] = "\xFF\xFE";
inline constexpr char kUtf16BigEndianMark[] = "\xFE\xFF";

// The UTF-16 units of the text as bytes, in either byte order, without a
// byte-order mark.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace ql::testing
