// Filling runs of cell attributes and copying short runs of characters, for
// the display model and the modules' own cell stores alike. A
// packed six-byte attribute is filled eight cells at a time from a pattern
// of them, in whole-block copies, rather than one field at a time; a short
// run (a word between two attribute changes) goes in whole machine words,
// without the call of a block copy. The words are laid out for a
// little-endian machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/cellattr.h"

namespace ql {

static_assert(std::endian::native == std::endian::little, "the short runs' words are laid out little-endian");

inline void FillAttrs(CellAttr* to, size_t count, const CellAttr value) {
  constexpr size_t kPatternCells = 8;
  CellAttr pattern[kPatternCells];
  for (CellAttr& cell : pattern) cell = value;
  size_t i = 0;
  for (; i + kPatternCells <= count; i += kPatternCells) std::memcpy(to + i, pattern, sizeof pattern);
  std::memcpy(to + i, pattern, (count - i) * sizeof(CellAttr));
}

// A cell's attribute as the low 48 bits of a word, in memory order.
inline uint64_t CellWord(const CellAttr& value) {
  uint16_t colours;
  std::memcpy(&colours, reinterpret_cast<const unsigned char*>(&value) + offsetof(CellAttr, colour1), sizeof colours);
  return uint64_t{value.flags} | uint64_t{colours} << 32;
}

inline void StoreWord(unsigned char* to, uint64_t word) { std::memcpy(to, &word, sizeof word); }

// A short run of 1 to 16 cells of the attribute whose CellWord is `cell`,
// in whole 64-bit words, without a pattern in memory or a loop. The run's
// bytes repeat every four cells, which is three words (first, second,
// third), so words stored from the run's start go in that order, and words
// stored back from its end go third, second, first (the last word ends at
// a cell's end). Up to 8 cells, three from each end cover the run
// (overlapping); up to 16, six from each end. A single cell takes its six
// bytes.
inline void FillShortAttrs(CellAttr* to, size_t count, const uint64_t cell) {
  auto* bytes = reinterpret_cast<unsigned char*>(to);
  if (count == 1) {
    const auto flags = static_cast<uint32_t>(cell);
    const auto colours = static_cast<uint16_t>(cell >> 32);
    std::memcpy(bytes, &flags, sizeof flags);
    std::memcpy(bytes + sizeof flags, &colours, sizeof colours);
    return;
  }
  constexpr size_t kWord = sizeof(uint64_t);
  const uint64_t first = cell | cell << 48;
  const uint64_t second = cell >> 16 | cell << 32;
  const uint64_t third = cell >> 32 | cell << 16;
  unsigned char* const last = bytes + count * sizeof(CellAttr) - kWord;
  StoreWord(bytes, first);
  StoreWord(last, third);
  if (count == 2) return;
  StoreWord(last - kWord, second);
  if (count == 3) return;
  StoreWord(bytes + kWord, second);
  StoreWord(bytes + 2 * kWord, third);
  StoreWord(last - 2 * kWord, first);
  if (count <= 8) return;
  StoreWord(bytes + 3 * kWord, first);
  StoreWord(bytes + 4 * kWord, second);
  StoreWord(bytes + 5 * kWord, third);
  StoreWord(last - 3 * kWord, third);
  StoreWord(last - 4 * kWord, second);
  StoreWord(last - 5 * kWord, first);
}

// A run of any length. Up to 16 cells as FillShortAttrs writes them; up to
// a few rows four cells (three words) at a time from registers, the last
// cells short, since the pattern FillAttrs copies from is read back before
// its stores have landed; longer runs from the pattern. The attribute comes
// by reference and is read once, whole, before any cell is stored (it may
// be one of the cells): a packed six-byte value handed over in a register
// is put together a byte at a time by the caller and taken apart again
// here.
inline void FillCellAttrs(CellAttr* to, size_t count, const CellAttr& value) {
  constexpr size_t kPatternRun = 256;
  if (count == 0) return;
  if (count >= kPatternRun) {
    FillAttrs(to, count, value);
    return;
  }
  const uint64_t cell = CellWord(value);
  if (count > 16) {
    constexpr size_t kWord = sizeof(uint64_t);
    const uint64_t first = cell | cell << 48;
    const uint64_t second = cell >> 16 | cell << 32;
    const uint64_t third = cell >> 32 | cell << 16;
    const size_t whole = count / 4 * 4;
    auto* bytes = reinterpret_cast<unsigned char*>(to);
    for (size_t i = 0; i < whole; i += 4, bytes += 4 * sizeof(CellAttr)) {
      StoreWord(bytes, first);
      StoreWord(bytes + kWord, second);
      StoreWord(bytes + 2 * kWord, third);
    }
    to += whole;
    count -= whole;
    if (count == 0) return;
  }
  FillShortAttrs(to, count, cell);
}

inline uint64_t LoadWord(const unsigned char* from) {
  uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// A run of cells keeps the bits of each cell's flags under `keep` and takes
// the rest from `value` (whose flags hold none of those bits) and its
// colours: four cells (three words, laid out as FillShortAttrs lays them)
// at a time, the last few a cell at a time.
inline void MaskCellAttrs(CellAttr* to, size_t count, const CellAttr value, uint32_t keep) {
  constexpr size_t kWord = sizeof(uint64_t);
  const uint64_t cell = CellWord(value);
  const uint64_t kept = keep;  // a cell's word with the flags' bits alone
  const uint64_t values[3] = {cell | cell << 48, cell >> 16 | cell << 32, cell >> 32 | cell << 16};
  const uint64_t keeps[3] = {kept | kept << 48, kept >> 16 | kept << 32, kept << 16};
  auto* bytes = reinterpret_cast<unsigned char*>(to);
  size_t i = 0;
  for (; i + 4 <= count; i += 4, bytes += 4 * sizeof(CellAttr))
    for (size_t w = 0; w < 3; ++w)
      StoreWord(bytes + w * kWord, (LoadWord(bytes + w * kWord) & keeps[w]) | values[w]);
  for (; i < count; ++i) to[i] = {(to[i].flags & keep) | value.flags, value.colour1, value.colour2};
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

// A run of 1 to 32 characters; two tests for every length up to 16.
inline void CopyShortChars(char16_t* to, const char16_t* from, size_t count) {
  if (count < 4) {
    if (count == 1)
      to[0] = from[0];
    else
      CopyBothEnds<4>(to, from, count);
  } else if (count < 8) {
    CopyBothEnds<8>(to, from, count);
  } else if (count <= 16) {
    CopyBothEnds<16>(to, from, count);
  } else {
    CopyBothEnds<32>(to, from, count);
  }
}

}  // namespace ql
