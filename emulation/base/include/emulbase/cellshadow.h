// What a module keeps of the screen's cells beside the kernel's display
// (protection, attribute codes, row markers): a shadow of one 8- or 16-bit
// word a cell, `width` words a row, the cells in row order. These pieces
// carry cells and runs; what a word means stays the module's.
//   ql::MaskedRegionFill(screen_, cellFlags_, width, from, to, 0, kProtected, u' ', attribute);
//   ql::ShiftShadowArea(cellFlags_, width, row, column, row, last, 3, 1, code, 0xFF);
//   ql::FindCell(at, 1, cells, true, [&](int32_t cell) { return !IsProtected(cell); });
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <span>

#include "api/cellattr.h"
#include "emulbase/screenoperations.h"

namespace ql {

// A shadow: contiguous cells of one 8- or 16-bit word each.
template <typename Shadow>
concept CellShadow = std::ranges::contiguous_range<Shadow> && std::ranges::sized_range<Shadow> &&
                     (std::same_as<std::ranges::range_value_t<Shadow>, uint8_t> ||
                      std::same_as<std::ranges::range_value_t<Shadow>, uint16_t>);

template <CellShadow Shadow>
using CellWordOf = std::ranges::range_value_t<Shadow>;

// Each longest run of the cells from `from` to `to` (in row order, both
// included) whose word under the mask equals the value under the mask is
// filled in one FillRegion with the fill character and the attribute. Cells
// past the shadow's end are left out.
template <CellShadow Shadow>
void MaskedRegionFill(const ScreenOperations& screen, const Shadow& shadow, int32_t width, ScreenPosition from,
                      ScreenPosition to, CellWordOf<Shadow> value, CellWordOf<Shadow> mask, char16_t fill,
                      const CellAttr& attribute, const CellAttr& writeMask = kWholeAttributeMask) {
  if (width <= 0) return;
  const auto cells = static_cast<int64_t>(std::ranges::size(shadow));
  const auto* words = std::ranges::data(shadow);
  const int64_t first = std::max<int64_t>(int64_t{from.row} * width + from.column, 0);
  const int64_t last = std::min<int64_t>(int64_t{to.row} * width + to.column, cells - 1);
  const auto wanted = static_cast<CellWordOf<Shadow>>(value & mask);
  const auto at = [width](int64_t cell) {
    return ScreenPosition{static_cast<int32_t>(cell / width), static_cast<int32_t>(cell % width)};
  };
  if (first > last) return;
  // Most often every cell is in the run (a clear of a screen with nothing
  // kept): one pass with no branch a cell tells it, and one fill does it.
  CellWordOf<Shadow> differs = 0;
  for (int64_t cell = first; cell <= last; ++cell) differs |= static_cast<CellWordOf<Shadow>>((words[cell] & mask) ^ wanted);
  if (differs == 0) {
    screen.FillRegion(at(first), at(last), attribute, writeMask, fill);
    return;
  }
  int64_t runStart = -1;
  for (int64_t cell = first; cell <= last + 1; ++cell) {
    const bool inRun = cell <= last && (words[cell] & mask) == wanted;
    if (inRun && runStart < 0) runStart = cell;
    if (!inRun && runStart >= 0) {
      screen.FillRegion(at(runStart), at(cell - 1), attribute, writeMask, fill);
      runStart = -1;
    }
  }
}

// The words of the stream of cells from (fromRow, fromColumn) to (toRow,
// toColumn) move by `n` cells, toward the stream's start for direction 2
// (ShiftDirection::kTowardStart) and toward its end otherwise, as the
// display's cells move in a shift. Each of the n cells left behind takes
// the value's bits under the mask and keeps its own others. A stream past
// the shadow, or an n past the stream, is cut to fit.
template <CellShadow Shadow>
void ShiftShadowArea(Shadow&& shadow, int32_t width, int32_t fromRow, int32_t fromColumn, int32_t toRow,
                     int32_t toColumn, int32_t direction, int32_t n, CellWordOf<Shadow> value,
                     CellWordOf<Shadow> mask) {
  using Word = CellWordOf<Shadow>;
  const auto size = static_cast<int64_t>(std::ranges::size(shadow));
  const int64_t first = std::max<int64_t>(int64_t{fromRow} * width + fromColumn, 0);
  const int64_t last = std::min<int64_t>(int64_t{toRow} * width + toColumn, size - 1);
  if (first > last || n <= 0) return;
  const int64_t length = last - first + 1;
  const int64_t moved = std::min<int64_t>(n, length);
  Word* start = std::ranges::data(shadow) + first;
  const auto kept = static_cast<size_t>(length - moved);
  Word* vacated = start;
  if (direction == static_cast<int32_t>(ShiftDirection::kTowardStart)) {
    std::memmove(start, start + moved, kept * sizeof(Word));
    vacated = start + kept;
  } else {
    std::memmove(start + moved, start, kept * sizeof(Word));
  }
  for (int64_t i = 0; i < moved; ++i) vacated[i] = static_cast<Word>((value & mask) | (vacated[i] & ~mask));
}

// The first of the cells 0 to cells - 1 after `from` (never `from` itself)
// in the direction (above 0 forward, else backward) that `accepts`: with
// `wrap` the search goes on round the end to the start (the start to the
// end) up to the cell before `from`; without, it stops at the end (the
// start). -1 when there is none.
template <typename Predicate>
int32_t FindCell(int32_t from, int32_t direction, int32_t cells, bool wrap, Predicate accepts) {
  const int32_t step = direction > 0 ? 1 : -1;
  for (int32_t n = 1; n < cells; ++n) {
    int32_t at = from + step * n;
    if (at < 0 || at >= cells) {
      if (!wrap) return -1;
      at = (at % cells + cells) % cells;
    }
    if (accepts(at)) return at;
  }
  return -1;
}

}  // namespace ql
