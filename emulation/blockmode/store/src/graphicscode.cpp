/*
 * Turns a graphics character into a letter code by its place in a set, with the dim and blink
 * flags choosing the range of letters; a character outside the set gives 0.
 */
#include "blockstore/graphicscode.h"

#include <algorithm>
#include <array>

#include "api/cellattr.h"

namespace ql::block {
namespace {

// The set, in the order of its codes.
constexpr std::array<char16_t, 11> kGraphics = {u'\u0123', u'\u0124', u'\u0135', u'\u014E', u'\u0137', u'\u0129',
                                                u'\u0138', u'\u0136', u'\u0139', u'\u0128', u'\u013A'};

}  // namespace

char16_t GraphicsCode(char16_t character, uint32_t attributeFlags) {
  return GraphicsCode(character, attributeFlags, kGraphics);
}

char16_t GraphicsCode(char16_t character, uint32_t attributeFlags, std::span<const char16_t> set) {
  if (set.empty()) set = kGraphics;
  const auto found = std::find(set.begin(), set.end(), character);
  if (found == set.end()) return 0;
  const auto k = static_cast<char16_t>(found - set.begin());
  // The fourth character has k 3 and gives D, or T when dim; blink makes these d and t.
  char16_t code = static_cast<char16_t>(((attributeFlags & kCellDim) ? u'Q' : u'A') + k);
  if (attributeFlags & kCellBlink) code = static_cast<char16_t>(code + 32);
  return code;
}

}  // namespace ql::block
