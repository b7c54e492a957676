// Filling runs of cell attributes. A packed six-byte attribute is filled
// eight cells at a time from a pattern of them, in whole-block copies,
// rather than one field at a time.
#pragma once

#include <cstddef>
#include <cstring>

#include "api/cellattr.h"

namespace ql {

inline void FillAttrs(CellAttr* to, size_t count, const CellAttr value) {
  constexpr size_t kPatternCells = 8;
  CellAttr pattern[kPatternCells];
  for (CellAttr& cell : pattern) cell = value;
  size_t i = 0;
  for (; i + kPatternCells <= count; i += kPatternCells) std::memcpy(to + i, pattern, sizeof pattern);
  std::memcpy(to + i, pattern, (count - i) * sizeof(CellAttr));
}

}  // namespace ql
