// The five IBM 3164 character sets: what host codes show through each, in
// the order the module hands them to the base and the page records name
// them.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::term3164 {

enum : uint8_t {
  kControlCharacterSet = 0,
  kDeleteCharacterSet = 1,
  kAsciiSet = 2,
  kGraphicsSet = 3,
  kAlternateSet = 4,
  kCharSetCount = 5,
};

// In set index order.
std::span<const CharSetSource> CharSets();

}  // namespace ql::term3164
