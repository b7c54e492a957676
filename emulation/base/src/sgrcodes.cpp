#include "emulbase/sgrcodes.h"

#include <algorithm>

namespace ql {
namespace {

constexpr uint16_t kExtendedForeground = 38;
constexpr uint16_t kExtendedBackground = 48;
constexpr uint16_t kIndexedColour = 5;
constexpr uint16_t kDirectColour = 2;

}  // namespace

SgrCodes::SgrCodes(std::span<const uint16_t> numbers, std::u16string_view sequence) {
  // joined[i]: number i + 1 follows number i after a ":".
  std::array<bool, SequenceCollector::kMaxParameters> joined{};
  size_t separators = 0;
  for (char16_t c : sequence) {
    if (c != u';' && c != u':') continue;
    if (separators < joined.size()) joined[separators] = c == u':';
    ++separators;
  }
  const size_t count = std::min(numbers.size(), codes_.size());
  size_t i = 0;
  while (i < count) {
    const uint16_t code = numbers[i];
    const size_t next = i + 1;
    if (i > 0 && joined[i - 1]) {
      ++i;  // a sub-parameter of the code before
      continue;
    }
    if ((code == kExtendedForeground || code == kExtendedBackground) && next < count && !joined[i]) {
      // The ";" form: the selector, then one index or three components.
      const uint16_t selector = numbers[next];
      const size_t values = selector == kIndexedColour ? 1 : selector == kDirectColour ? 3 : 0;
      i = next + 1 + values;
      continue;
    }
    if (code != kExtendedForeground && code != kExtendedBackground) codes_[count_++] = code;
    ++i;
  }
}

}  // namespace ql
