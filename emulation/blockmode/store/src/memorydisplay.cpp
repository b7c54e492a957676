// Cells of the memory pushed to the kernel's display, always with their
// whole attribute (a mask whose flag word is 0).
#include <algorithm>

#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {

void BlockMemory::ShowRect(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t endRow,
                           int32_t endColumn) const {
  if (!Allocated()) return;
  const int32_t firstColumn = std::max(column, 0);
  const int32_t lastColumn = std::min(endColumn, columns_ - 1);
  if (lastColumn < firstColumn) return;
  const ScreenOperations& screen = owner_.Screen();
  const int32_t shownColumn = displayColumn + (firstColumn - column);
  for (int32_t r = std::max(row, 0); r <= std::min(endRow, rows_ - 1); ++r) {
    const int32_t shownRow = displayRow + (r - row);
    const int64_t at = Index(r, firstColumn);
    screen.WriteCells({shownRow, shownColumn}, {shownRow, shownColumn + lastColumn - firstColumn},
                      characters_.data() + at, attributes_.data() + at);
  }
}

// Row by row: the memory's rows start at the display column of memory
// column 0, and each piece stops at the display's last column, so a display
// of another width than the memory (a format change under way) never takes
// more attributes than the memory holds.
void BlockMemory::ShowAttributes(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column,
                                 int32_t count) const {
  if (!Allocated() || row < 0 || column < 0 || row >= rows_ || column >= columns_) return;
  const ScreenOperations& screen = owner_.Screen();
  const int32_t firstDisplayColumn = displayColumn - column;
  int64_t at = Index(row, column);
  int64_t left = std::min<int64_t>(count, Cells() - at);
  for (int32_t r = row, c = column; left > 0; ++r, c = 0) {
    const auto piece = static_cast<int32_t>(std::min<int64_t>(left, columns_ - c));
    const int32_t shownFirst = firstDisplayColumn + c;
    const int32_t shownLast = std::min(shownFirst + piece - 1, screen.Columns() - 1);
    if (shownFirst >= 0 && shownLast >= shownFirst)
      screen.WriteCells({displayRow + (r - row), shownFirst}, {displayRow + (r - row), shownLast}, nullptr,
                        attributes_.data() + at);
    at += piece;
    left -= piece;
  }
}

void BlockMemory::ShowCellAttribute(int32_t row, int32_t column, int32_t displayRow, int32_t displayColumn) const {
  if (!Allocated() || row < 0 || column < 0 || row >= rows_ || column >= columns_) return;
  owner_.Screen().WriteCells({displayRow, displayColumn}, {displayRow, displayColumn}, nullptr,
                             attributes_.data() + Index(row, column));
}

}  // namespace ql::block
