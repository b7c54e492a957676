/*
 * Computes the pixel sizes and positions of the window's rows and columns. Build starts from
 * uniform cells, lets ShrinkCells take pixels away when the grid is larger than the area, and then
 * derives the pair and quad widths and the offsets. Width and Height add up from those results, so
 * they need a Build first.
 */
#include "gui/celltables.h"

#include <algorithm>

namespace ql {

// The entries must start equal, since the first gives the size to look for. Halving steps spread
// the loss: four cells of 10 with surplus 3 become 9, 9, 10, 9. No cell drops below 1, so some
// surplus can remain.
void ShrinkCells(int32_t* table, int32_t count, int32_t surplus) {
  if (surplus <= 0 || count <= 0) return;
  int32_t size = table[0];
  while (size > 1 && surplus > 0) {
    // One cell still gives its pixels: the first pass steps at least one.
    for (int32_t step = std::max(count / 2, 1); surplus > 0 && step >= 1; step /= 2) {
      for (int32_t index = step - 1; index < count && surplus > 0; index += step) {
        if (table[index] != size) continue;
        table[index] = size - 1;
        --surplus;
      }
    }
    --size;
  }
}

void CellTables::Build(int32_t cellHeight, int32_t cellWidth, bool fill, int32_t rows, int32_t cols,
                       int32_t areaHeight, int32_t areaWidth) {
  rowHeights.fill(cellHeight);
  colWidths.fill(cellWidth);
  if (fill) {
    cols = std::clamp(cols, 0, kCellTableSize);
    rows = std::clamp(rows, 0, kCellTableSize);
    ShrinkCells(colWidths.data(), cols, cols * cellWidth - areaWidth);
    ShrinkCells(rowHeights.data(), rows, rows * cellHeight - areaHeight);
  }
  // Summed after shrinking, so a pair is exactly as wide as its two columns.
  for (size_t j = 0; j < pairWidths.size(); ++j) pairWidths[j] = colWidths[2 * j] + colWidths[2 * j + 1];
  for (size_t j = 0; j < quadWidths.size(); ++j)
    quadWidths[j] = colWidths[4 * j] + colWidths[4 * j + 1] + colWidths[4 * j + 2] + colWidths[4 * j + 3];
  rowTops[0] = 0;
  colLefts[0] = 0;
  for (size_t k = 1; k < rowTops.size(); ++k) {
    rowTops[k] = rowTops[k - 1] + rowHeights[k - 1];
    colLefts[k] = colLefts[k - 1] + colWidths[k - 1];
  }
}

int32_t CellTables::Width(int32_t cols) const {
  cols = std::clamp(cols, 0, kCellTableSize);
  return cols == 0 ? 0 : colLefts[static_cast<size_t>(cols - 1)] + colWidths[static_cast<size_t>(cols - 1)];
}

int32_t CellTables::Height(int32_t rows) const {
  rows = std::clamp(rows, 0, kCellTableSize);
  return rows == 0 ? 0 : rowTops[static_cast<size_t>(rows - 1)] + rowHeights[static_cast<size_t>(rows - 1)];
}

}  // namespace ql
