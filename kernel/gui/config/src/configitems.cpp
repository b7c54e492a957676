/*
 * Reads attributes of pugixml nodes as UTF-16 text, as a comparison or as a decimal number, with
 * an absent attribute behaving like an empty one.
 */
#include "guiconfig/configitems.h"

#include <limits>

#include "text/utf16.h"

namespace ql::guiconfig {

std::u16string AttributeText(pugi::xml_node node, const char* name) {
  return Utf8ToUtf16(node.attribute(name).value());
}

bool AttributeIs(pugi::xml_node node, const char* name, std::string_view text) {
  return std::string_view(node.attribute(name).value()) == text;
}

int32_t AttributeDecimal(pugi::xml_node node, const char* name) { return DecimalValue(node.attribute(name).value()); }

// Reading stops at the first non-digit, so 12abc gives 12 and abc gives 0.
int32_t DecimalValue(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  constexpr int64_t kBound = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Clamping inside the loop keeps the 64-bit value from overflowing on long input; 99999999999
    // ends as 2147483647, with a minus sign as -2147483648.
    if (value >= kBound) {
      value = kBound;
      break;
    }
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(value >= kBound ? kBound - 1 : value);
}

}  // namespace ql::guiconfig
