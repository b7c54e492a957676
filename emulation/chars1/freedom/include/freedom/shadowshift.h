// Moving bytes of the attribute shadow the way the display's cells move.
#pragma once

#include <cstdint>
#include <span>

namespace ql::freedom {

// The bytes of the stream area from (fromRow, fromColumn) to (toRow,
// toColumn) of a shadow `width` bytes a row move by `n` cells, toward the
// area's start for direction 2 and toward its end otherwise. Each of the n
// vacated bytes becomes (value AND mask) OR (its old bits outside mask).
// An area outside the shadow or an n beyond the area is cut to fit.
void ShiftShadowArea(std::span<uint8_t> area, int32_t width, int32_t fromRow, int32_t fromColumn, int32_t toRow,
                     int32_t toColumn, int32_t direction, int32_t n, uint8_t value, uint8_t mask);

}  // namespace ql::freedom
