// An inclusive rectangle of screen cells: both corners belong to it. The
// hotspots keep their areas and matches in it, and the terminal window
// collects changed cells with it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ql {

struct CellRect {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;

  // Widens this rectangle to cover the other.
  CellRect& Union(const CellRect& other) {
    top = std::min(top, other.top);
    left = std::min(left, other.left);
    bottom = std::max(bottom, other.bottom);
    right = std::max(right, other.right);
    return *this;
  }
  // Sharing one cell is enough.
  bool Intersects(const CellRect& other) const {
    return !(other.right < left || right < other.left || other.bottom < top || bottom < other.top);
  }
  bool Contains(int32_t row, int32_t col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  bool operator==(const CellRect&) const = default;
};

}  // namespace ql
