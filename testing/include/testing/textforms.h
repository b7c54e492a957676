// Text in the forms that editors write settings files in, for tests that
// write such files themselves.
#pragma once

#include <string>
#include <string_view>

#include "text/utf16.h"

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

// A form with its byte-order mark, and the bytes of a text in it.
struct TextForm {
  const char* name;
  const char* mark;
  std::string (*encode)(std::u16string_view text);
};

inline const TextForm kTextForms[] = {
    {"UTF-8", kUtf8Mark, [](std::u16string_view text) { return Utf16ToUtf8(text); }},
    {"UTF-16 little-endian", kUtf16LittleEndianMark, [](std::u16string_view text) { return Utf16Bytes(text, false); }},
    {"UTF-16 big-endian", kUtf16BigEndianMark, [](std::u16string_view text) { return Utf16Bytes(text, true); }},
};

}  // namespace ql::testing
