#include <algorithm>

#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// The first row (or column) of a viewport of `size` re-centred on `at` in a
// space of `extent`: centred, one less for odd sizes above 1, then pulled
// back inside the space.
int32_t CentredStart(int32_t at, int32_t size, int32_t extent) {
  const int32_t half = size / 2;
  int32_t start = at - half;
  if (size % 2 == 1 && size != 1) --start;
  start = std::max(start, 0);
  if (at + half > extent - 1) start += extent - (at + half);
  return std::clamp(start, 0, std::max(extent - size, 0));
}

}  // namespace

void Engine::RecentreViewport(Partition& partition, int32_t row, int32_t column) {
  if (row >= partition.viewportTop && row < partition.viewportTop + partition.viewportRows &&
      column >= partition.viewportLeft && column < partition.viewportLeft + partition.viewportColumns) {
    return;
  }
  partition.viewportTop = CentredStart(row, partition.viewportRows, partition.rows);
  partition.viewportLeft = CentredStart(column, partition.viewportColumns, partition.columns);
  if (profile_.hooks.showPartition) profile_.hooks.showPartition(*this, partition);
}

void Engine::PlaceCursor(int32_t position) {
  if (!HasSpace() || position < 0 || position >= count_ || current_->columns <= 0) return;
  Partition& partition = *current_;
  if (DoubleByteActive() && partition.markers[position] == kSecondHalf) {
    // Onto the first half when coming from the right, else onto the next
    // character.
    position = Wrapped(position == partition.cursor - 1 ? position - 1 : position + 1);
  }
  const int32_t row = position / partition.columns;
  const int32_t column = position % partition.columns;
  RecentreViewport(partition, row, column);
  UpdateInputMode(position);
  screen_.MoveCursor(partition.originRow - partition.viewportTop + row,
                     partition.originColumn - partition.viewportLeft + column);
  MarkOperatorLineChanged();
}

}  // namespace ql::ibm3270
