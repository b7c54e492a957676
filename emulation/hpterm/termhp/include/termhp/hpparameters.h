// The parameters of the HP terminal's parameterised sequences (ESC & a
// 5c 10R, ESC & k 1a 2B, ESC & w 6f 132X ...): after the sequence's
// introducer, each a number (empty counting 0), optionally signed, and the
// letter that closes it; blanks may stand between the parts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ql::termhp {

// Without initializers, so that the list's unused items cost nothing to
// make: HpParameter{} is the empty one.
struct HpParameter {
  int32_t value;
  bool given;
  // '+', '-' or 0.
  char16_t sign;
  char16_t letter;

  bool operator==(const HpParameter&) const = default;
  // The letter in upper case.
  char16_t Letter() const { return letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - 0x20) : letter; }
};

struct HpParameters {
  static constexpr size_t kMax = 20;
  // Larger numbers read as this: no address or setting goes so far.
  static constexpr int32_t kLargest = 99999;

  // The first `count` are read; the rest are left unmade.
  std::array<HpParameter, kMax> items;
  size_t count = 0;

  const HpParameter* begin() const { return items.data(); }
  const HpParameter* end() const { return items.data() + count; }
};

// The parameters of `sequence` after its first `introducer` characters;
// each ends at a character that is no blank, sign or digit (a letter, or
// "@", "[", "\", "]", "^", "{"); at most kMax, the rest read past.
HpParameters ReadHpParameters(std::u16string_view sequence, size_t introducer);

}  // namespace ql::termhp
