// A screen cell under a window point, and on which side of the cell's
// middle the point lies.
#pragma once

#include <cstdint>

namespace ql {

struct CellPoint {
  int32_t row;
  int32_t col;
  // The point is left of the cell's middle (or left of the text).
  bool beforeMiddle;
};

}  // namespace ql
