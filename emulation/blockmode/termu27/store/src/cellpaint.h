// Runs of the memory's packed six-byte attributes painted four cells
// (three machine words, laid out as api/cellfill.h lays them) at a time,
// the last few a cell at a time: a colour taken whole, or flags ORed in.
// Three stores of a word for four cells, where a cell at a time takes two
// stores a cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/cellattr.h"
#include "api/cellfill.h"

namespace ql::t27 {

inline void PaintWhole(CellAttr* cells, size_t count, const CellAttr paint) {
  const uint64_t cell = CellWord(paint);
  const uint64_t words[3] = {cell | cell << 48, cell >> 16 | cell << 32, cell >> 32 | cell << 16};
  size_t i = 0;
  for (auto* bytes = reinterpret_cast<unsigned char*>(cells); i + 4 <= count; i += 4, bytes += 4 * sizeof(CellAttr))
    for (size_t w = 0; w < 3; ++w) StoreWord(bytes + w * sizeof(uint64_t), words[w]);
  for (; i < count; ++i) cells[i] = paint;
}

inline void PaintFlags(CellAttr* cells, size_t count, uint32_t flags) {
  const uint64_t bits = flags;
  const uint64_t words[3] = {bits | bits << 48, bits >> 16 | bits << 32, bits << 16};
  size_t i = 0;
  for (auto* bytes = reinterpret_cast<unsigned char*>(cells); i + 4 <= count; i += 4, bytes += 4 * sizeof(CellAttr))
    for (size_t w = 0; w < 3; ++w)
      StoreWord(bytes + w * sizeof(uint64_t), LoadWord(bytes + w * sizeof(uint64_t)) | words[w]);
  for (; i < count; ++i) cells[i].flags |= flags;
}

}  // namespace ql::t27
