// The built-in 8 x 8 font: 256 glyphs of code page 437, 16 bytes each, 8
// rows of a 16-bit little-endian word whose low byte holds the pixels
// (bit 7 leftmost).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ql::gsc {

inline constexpr size_t kGlyphBytes = 16;
inline constexpr size_t kFontBytes = 256 * kGlyphBytes;

const uint8_t* BuiltInFont();

}  // namespace ql::gsc
