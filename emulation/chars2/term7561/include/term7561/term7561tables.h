// The ICL 7561 module's static tables: its one character set and the
// default tab stops.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::term7561 {

// "Default ICL Character Set": host codes 0 to 127, used from the host to
// the display.
inline constexpr size_t kIclCharSet = 0;
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::term7561
