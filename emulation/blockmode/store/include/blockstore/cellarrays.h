// The block moves of a memory's three parallel cell arrays: a run of cells
// moved within each array as one memory move, so overlapping ranges behave.
// Every build of the block-mode store keeps its cells this way.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace ql::block {

// `count` cells from index `from` to index `to` of one array.
template <typename T>
void MoveBlock(std::vector<T>& cells, int64_t from, int64_t to, int64_t count) {
  if (count > 0) std::memmove(cells.data() + to, cells.data() + from, static_cast<size_t>(count) * sizeof(T));
}

// The same run moved in each of the arrays.
template <typename... Arrays>
void MoveCellBlocks(int64_t from, int64_t to, int64_t count, Arrays&... arrays) {
  (MoveBlock(arrays, from, to, count), ...);
}

}  // namespace ql::block
