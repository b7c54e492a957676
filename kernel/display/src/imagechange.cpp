/*
 * Folds two image changes into the one stretch of cells, counted row by row, that covers both and
 * any gap between them.
 */
#include <algorithm>

#include "display/displaysession.h"

namespace ql {

bool MergeImageChange(ImageChangeInfo& queued, const ImageChangeInfo& next, int32_t cols) {
  if (cols <= 0) return false;
  const auto start = [cols](const ImageChangeInfo& change) {
    return int64_t{change.startRow} * cols + change.startColumn;
  };
  // At 80 columns, cells 70-74 and 160-169 become row 0, column 70, 100 cells.
  const int64_t first = std::min(start(queued), start(next));
  const int64_t last = std::max(start(queued) + queued.cellCount, start(next) + next.cellCount) - 1;
  queued.startRow = static_cast<int32_t>(first / cols);
  queued.startColumn = static_cast<int32_t>(first % cols);
  queued.cellCount = static_cast<int32_t>(last - first + 1);
  return true;
}

}  // namespace ql
