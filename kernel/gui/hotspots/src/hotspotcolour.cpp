#include "guihotspots/hotspotcolour.h"

#include <algorithm>
#include <array>

#include "framework/textutil.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr size_t kNumberUnits = 31;

}  // namespace

std::u16string ColourToText(int32_t colour, char16_t separator) {
  if (colour == kNoHotspotColour) return {};
  const auto part = [colour](int shift) { return ToString((static_cast<uint32_t>(colour) >> shift) & 0xFF); };
  return part(0) + separator + part(8) + separator + part(16);
}

int32_t TextToColour(std::u16string_view text, char16_t separator) {
  if (text.empty()) return kNoHotspotColour;
  std::array<uint32_t, 3> values{};
  // A missing number ends the text; an empty one ends it too.
  for (uint32_t& value : values) {
    if (text.empty()) break;
    const size_t end = text.find(separator);
    const std::u16string number(text.substr(0, std::min(end, kNumberUnits)));
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
    if (number.empty()) break;
    value = static_cast<uint32_t>(ParseNumberW(number.c_str())) & 0xFF;
  }
  return static_cast<int32_t>(values[0] | values[1] << 8 | values[2] << 16);
}

}  // namespace ql
