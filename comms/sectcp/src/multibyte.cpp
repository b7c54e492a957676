/*
 * Narrows UTF-16 unit by unit, so a surrogate pair becomes two question marks.
 */
#include "multibyte.h"

namespace sectcp {

std::string ToMultibyte(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) bytes += unit <= 0xFF ? static_cast<char>(unit) : '?';
  return bytes;
}

}  // namespace sectcp
