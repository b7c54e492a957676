// The graphics characters of the block-mode store and the codes they are
// read back as.
#pragma once

#include <cstdint>
#include <span>

namespace ql::block {

// The code of a graphics character in a cell of those attribute flags: the
// k-th character of the set is 'A' + k, or 'Q' + k with the dim flag, in
// lower case with the blink flag; 0 for a character outside the set.
char16_t GraphicsCode(char16_t character, uint32_t attributeFlags);
// The same for a terminal's own set of graphics characters, in the order
// of their codes (empty: the store's set).
char16_t GraphicsCode(char16_t character, uint32_t attributeFlags, std::span<const char16_t> set);

}  // namespace ql::block
