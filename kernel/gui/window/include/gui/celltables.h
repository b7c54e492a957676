// The pixel tables of the character grid: the height of every row and the
// width of every column, their running sums, and the widths of column
// pairs and quads that double-width text is drawn across. Built once per
// layout, so that painting and hit testing never divide.
#pragma once

#include <array>
#include <cstdint>

namespace ql {

// The tables hold this many rows and columns; a larger screen is laid out
// and painted only up to them.
inline constexpr int32_t kCellTableSize = 256;

struct CellTables {
  std::array<int32_t, kCellTableSize> rowHeights{};
  std::array<int32_t, kCellTableSize> colWidths{};
  // Entry k: the offset of row or column k from the text's top or left.
  std::array<int32_t, kCellTableSize> rowTops{};
  std::array<int32_t, kCellTableSize> colLefts{};
  // Entry j: columns 2j and 2j+1; columns 4j to 4j+3.
  std::array<int32_t, kCellTableSize / 2> pairWidths{};
  std::array<int32_t, kCellTableSize / 4> quadWidths{};

  // Every row the cell's height and every column its width; with `fill`,
  // the surplus cells lose a pixel so that `rows` rows and `cols` columns
  // (at most the tables' size) fill the area exactly.
  void Build(int32_t cellHeight, int32_t cellWidth, bool fill, int32_t rows, int32_t cols, int32_t areaHeight,
             int32_t areaWidth);
  // The right edge of the columns up to `cols` (at most the tables'), and
  // the bottom of the rows.
  int32_t Width(int32_t cols) const;
  int32_t Height(int32_t rows) const;
};

// Takes one pixel from `surplus` of the first `count` cells, largest cells
// first and spread evenly: passes from a step of half the count, halving,
// over every step-th cell from the step's last one. Nothing for a surplus
// that is not positive.
void ShrinkCells(int32_t* table, int32_t count, int32_t surplus);

}  // namespace ql
