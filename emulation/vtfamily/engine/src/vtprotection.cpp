/*
 * Keeps one byte for each screen cell that tells whether the cell is protected, row after row in a
 * single block. Write sets or clears marks, while Clear and Shift let them follow erased and moved
 * text. any_ records that a protected cell has been written since the last Release; until then
 * Clear and Shift return at once. Resize lays the rows out again for a new width.
 */
#include "vtengine/vtprotection.h"

#include <algorithm>
#include <cstring>

namespace ql::vt {

void ProtectionMap::Release() {
  marks_.clear();
  marks_.shrink_to_fit();
  rows_ = 0;
  columns_ = 0;
  any_ = false;
}

bool ProtectionMap::IsProtected(int32_t row, int32_t column) const {
  const int64_t cell = int64_t{row} * columns_ + column;
  // The column needs its own check: in an 80-column map, row 0 with column 80 would otherwise read
  // the first cell of row 1.
  return row >= 0 && column >= 0 && column < columns_ && cell < static_cast<int64_t>(marks_.size()) &&
         marks_[cell] != 0;
}

void ProtectionMap::Write(int32_t row, int32_t column, int32_t count, bool protect) {
  std::fill_n(marks_.begin() + (int64_t{row} * columns_ + column), count, static_cast<uint8_t>(protect ? 1 : 0));
  any_ = any_ || protect;
}

void ProtectionMap::Clear(int64_t first, int64_t cells) {
  if (any_) std::fill_n(marks_.begin() + first, cells, uint8_t{0});
}

// Moves the marks within a run of cells and clears the cells left behind. With 10 cells shifted by
// 3 toward the first, 7 marks move down and the last 3 become 0. A shift longer than the run is
// cut to its length, which clears all of it.
void ProtectionMap::Shift(int64_t first, int64_t cells, bool towardFirst, int64_t by) {
  if (!any_) return;
  by = std::min(by, cells);
  uint8_t* map = marks_.data() + first;
  if (towardFirst) {
    std::memmove(map, map + by, static_cast<size_t>(cells - by));
    std::fill_n(map + cells - by, by, uint8_t{0});
  } else {
    std::memmove(map + by, map, static_cast<size_t>(cells - by));
    std::fill_n(map, by, uint8_t{0});
  }
}

void ProtectionMap::Resize(int32_t rows, int32_t columns) {
  // Room for one row more than the screen has.
  const size_t cells = static_cast<size_t>(rows + 1) * columns;
  const int32_t oldRows = rows_;
  const int32_t oldColumns = columns_;
  rows_ = rows;
  columns_ = columns;
  if (!any_) {
    marks_.assign(cells, 0);
    return;
  }
  const int32_t keptRows = std::min(rows, oldRows);
  const int32_t keptColumns = std::min(columns, oldColumns);
  uint8_t* map = nullptr;
  if (columns <= oldColumns) {
    map = marks_.data();
    // Narrower rows move toward the start, so they are copied from the top down, before a later
    // row overwrites them. Row 0 is already in place.
    for (int32_t row = 1; row < keptRows; ++row)
      std::memmove(map + size_t(row) * columns, map + size_t(row) * oldColumns, keptColumns);
    marks_.resize(std::max(cells, marks_.size()));
  } else {
    // The block grows before the pointer is taken, as growing may move it. Wider rows move toward
    // the end, so the loop runs from the last row up.
    marks_.resize(std::max(cells, marks_.size()));
    map = marks_.data();
    for (int32_t row = keptRows - 1; row >= 0; --row) {
      std::memmove(map + size_t(row) * columns, map + size_t(row) * oldColumns, keptColumns);
      std::fill_n(map + size_t(row) * columns + keptColumns, columns - keptColumns, uint8_t{0});
    }
  }
  std::fill(marks_.begin() + size_t(keptRows) * columns, marks_.end(), uint8_t{0});
  marks_.resize(cells);
}

}  // namespace ql::vt
