// The six IBM 3151 character sets: what host codes show through each, in
// the order the module hands them to the base, and the G-set index the
// settings and ESC < / ESC > choose among.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::term3151 {

enum : uint8_t {
  kControlCharacterSet = 0,
  kDeleteCharacterSet = 1,
  kAsciiSet = 2,
  kSpecialGraphicsSet = 3,
  kAuxiliaryPage1Set = 4,
  kAuxiliaryPage2Set = 5,
  kCharSetCount = 6,
};

// In set index order.
std::span<const CharSetSource> CharSets();

// The set a G-set index (0 ASCII, 1 Special graphics, 2 and 3 the
// auxiliary pages) names; any other index names ASCII.
uint8_t SetOfGIndex(int32_t index);

}  // namespace ql::term3151
