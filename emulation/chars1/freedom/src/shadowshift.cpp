/*
 * Shifts the shadow bytes between two cells by n places, treating the rows as one continuous
 * strip, and writes a masked value into the places left free.
 */
#include "freedom/shadowshift.h"

#include <algorithm>
#include <cstring>

namespace ql::freedom {
namespace {

constexpr int32_t kTowardStart = 2;

}  // namespace

void ShiftShadowArea(std::span<uint8_t> area, int32_t width, int32_t fromRow, int32_t fromColumn, int32_t toRow,
                     int32_t toColumn, int32_t direction, int32_t n, uint8_t value, uint8_t mask) {
  const int64_t size = static_cast<int64_t>(area.size());
  const int64_t first = std::max<int64_t>(static_cast<int64_t>(fromRow) * width + fromColumn, 0);
  // An end past the shadow is cut to its last byte. If nothing remains between the ends, the
  // function returns without a write.
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(toRow) * width + toColumn, size - 1);
  if (first > last || n <= 0) return;
  const int64_t length = last - first + 1;
  const int64_t moved = std::min<int64_t>(n, length);
  uint8_t* start = area.data() + first;
  const size_t kept = static_cast<size_t>(length - moved);
  uint8_t* vacated = start;
  if (direction == kTowardStart) {
    std::memmove(start, start + moved, kept);
    vacated = start + kept;
  } else {
    std::memmove(start + moved, start, kept);
  }
  // Bits outside the mask keep what the byte held before: with value 9 and mask 7F hex, a vacated
  // 83 becomes 89.
  for (int64_t i = 0; i < moved; ++i)
    vacated[i] = static_cast<uint8_t>((value & mask) | (vacated[i] & ~mask));
}

}  // namespace ql::freedom
