// The Stratus terminals' five character sets, in the order the emulation
// hands them to the base.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::stratus {

enum : int32_t {
  // Codes 32 to 126 as themselves.
  kAsciiSet = 0,
  // Codes 128 to 255: accented letters, line drawing, Greek and symbols.
  kHighSet = 1,
  // Codes 32 to 126 with line drawing over the letters.
  kGraphicsSet = 2,
  // Every code 0 to 255 visible: control codes as letters and marks.
  kMonitorModeSet = 3,
  // Codes 33 to 126 of the NAK c sequence.
  kMultinationalSet = 4,
  kCharSetCount = 5,
};

std::span<const CharSetSource> CharSets();

}  // namespace ql::stratus
