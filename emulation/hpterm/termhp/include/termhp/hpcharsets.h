// The five HP character sets: what host codes show in HP mode, as line
// drawing, in display-functions mode and in the VT modes' two sets.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::termhp {

// In the order the base and the character-map file keep them.
enum : int32_t {
  kStandardMap = 0,
  kLineDrawingSet = 1,
  kDisplayFunctionsMap = 2,
  kAsciiSet = 3,
  kSpecialGraphicsSet = 4,
  kCharSetCount = 5,
};

std::span<const CharSetSource> CharSets();

}  // namespace ql::termhp
