#include "emulbase/sgrcodes.h"

#include <algorithm>

namespace ql {
namespace {

constexpr uint16_t kIndexedColour = 5;
constexpr uint16_t kDirectColour = 2;

}  // namespace

SgrCodes::SgrCodes(const ControlParameters& parameters) {
  const std::span<const uint16_t> numbers = parameters.Numbers();
  // Number i came after a ":".
  auto joined = [&](size_t i) { return i < 32 && (parameters.joined >> i & 1) != 0; };
  const size_t count = std::min(numbers.size(), codes_.size());
  size_t i = 0;
  while (i < count) {
    const uint16_t code = numbers[i];
    const size_t next = i + 1;
    if (i > 0 && joined(i)) {
      ++i;  // a sub-parameter of the code before
      continue;
    }
    if (SelectsExtendedColour(code) && next < count && !joined(next)) {
      // The ";" form: the selector, then one index or three components.
      const uint16_t selector = numbers[next];
      const size_t values = selector == kIndexedColour ? 1 : selector == kDirectColour ? 3 : 0;
      i = next + 1 + values;
      continue;
    }
    if (!SelectsExtendedColour(code)) codes_[count_++] = code;
    ++i;
  }
}

}  // namespace ql
