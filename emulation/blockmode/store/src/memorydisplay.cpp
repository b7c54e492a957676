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
  const int32_t lastRow = std::min(endRow, rows_ - 1);
  const int32_t firstRow = std::max(row, 0);
  if (lastRow < firstRow) return;
  const int32_t shownColumn = displayColumn + (firstColumn - column);
  // Whole rows join the cells held shown. The held spread settles as a
  // write settles it; a held fill over them stays held until they are
  // shown (or written), so a clear's rows are filled as the text after it
  // reaches them.
  if (firstColumn == 0 && lastColumn == columns_ - 1 && shownColumn + lastColumn < owner_.Display().Columns() &&
      HoldsShownCells()) {
    BlockMemory& memory = const_cast<BlockMemory&>(*this);
    const int64_t last = Index(lastRow, lastColumn);
    memory.SettleSpreadThrough(last);
    memory.HoldShown(Index(firstRow, 0), last + 1, {displayRow - row, shownColumn}, true);
    return;
  }
  SettleThrough(Index(lastRow, lastColumn));
  const ScreenOperations& screen = owner_.Display();
  for (int32_t r = firstRow; r <= lastRow; ++r) {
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
  const int64_t at = Index(row, column);
  const int64_t shown = std::min<int64_t>(count, Cells() - at);
  if (shown <= 0) return;
  SettleThrough(at + shown - 1);
  ShowAttributeRange({displayRow - row, displayColumn - column}, at, shown);
}

void BlockMemory::ShowCellAttribute(int32_t row, int32_t column, int32_t displayRow, int32_t displayColumn) const {
  if (!Allocated() || row < 0 || column < 0 || row >= rows_ || column >= columns_) return;
  SettleThrough(Index(row, column));
  owner_.Display().WriteCells({displayRow, displayColumn}, {displayRow, displayColumn}, nullptr,
                              attributes_.data() + Index(row, column));
}

}  // namespace ql::block
