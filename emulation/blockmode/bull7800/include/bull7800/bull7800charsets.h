// The BULL7800's two character sets, "Standard map" and "Line Graphics".
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::bull {

inline constexpr size_t kStandardSet = 0;
inline constexpr size_t kLineGraphicsSet = 1;

// Both sets, in that order.
std::span<const CharSetSource> CharSetSources();
// The line-drawing characters of "Line Graphics" in the order of their
// codes ("A" on), as the store reads them back.
std::span<const char16_t> LineGraphics();

}  // namespace ql::bull
