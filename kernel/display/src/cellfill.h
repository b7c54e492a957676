// Filling runs of cell attributes and copying short runs of characters. A
// packed six-byte attribute is filled eight cells at a time from a pattern
// of them, in whole-block copies, rather than one field at a time; a short
// run (a word between two attribute changes) goes in whole machine words,
// without the call of a block copy.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The attribute of four cells as three 64-bit words, in memory order.
struct FourCellAttrs {
  uint64_t words[3];
};

inline FourCellAttrs FourCells(const CellAttr value) {
  const uint64_t cell = uint64_t{value.flags} | uint64_t{value.colour1} << 32 | uint64_t{value.colour2} << 40;
  return {{cell | (cell << 48), (cell >> 16) | (cell << 32), (cell >> 32) | (cell << 16)}};
}

// A short run: four cells at a time, the last four ending at the run's end
// (overlapping the ones before); a run of fewer than four cell by cell.
inline void FillShortAttrs(CellAttr* to, size_t count, const CellAttr value) {
  if (count < 4) {
    for (size_t i = 0; i < count; ++i) to[i] = value;
    return;
  }
  const FourCellAttrs four = FourCells(value);
  for (size_t i = 0; i + 4 < count; i += 4) std::memcpy(to + i, four.words, sizeof four.words);
  std::memcpy(to + count - 4, four.words, sizeof four.words);
}

// A run of 1 to 16 characters as two copies of a whole word each, one from
// the run's start and one ending at its end (overlapping when the run is
// shorter than both), both read before either is stored.
template <size_t kBytes>
inline void CopyBothEnds(char16_t* to, const char16_t* from, size_t count) {
  unsigned char first[kBytes];
  unsigned char last[kBytes];
  const size_t lastAt = count - kBytes / sizeof(char16_t);
  std::memcpy(first, from, kBytes);
  std::memcpy(last, from + lastAt, kBytes);
  std::memcpy(to, first, kBytes);
  std::memcpy(to + lastAt, last, kBytes);
}

inline void CopyShortChars(char16_t* to, const char16_t* from, size_t count) {
  if (count >= 8) {
    CopyBothEnds<16>(to, from, count);
  } else if (count >= 4) {
    CopyBothEnds<8>(to, from, count);
  } else if (count >= 2) {
    CopyBothEnds<4>(to, from, count);
  } else {
    to[0] = from[0];
  }
}

}  // namespace ql
