// The block moves of a memory's three parallel cell arrays: a run of cells
// moved within each array as one memory move, so overlapping ranges behave.
// Every build of the block-mode store keeps its cells this way.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ql::block {

// `count` cells from index `from` to index `to` of one array.
template <typename T>
void MoveBlock(std::vector<T>& cells, int64_t from, int64_t to, int64_t count) {
  if (count > 0) std::memmove(cells.data() + to, cells.data() + from, static_cast<size_t>(count) * sizeof(T));
}

// Eight flag words as the two machine words a scan tests at once, and a
// flag word repeated in each quarter of a machine word.
struct FlagStep {
  uint64_t low;
  uint64_t high;
};
inline FlagStep ReadFlagStep(const uint16_t* flags) {
  FlagStep step;
  std::memcpy(&step.low, flags, sizeof step.low);
  std::memcpy(&step.high, flags + 4, sizeof step.high);
  return step;
}
constexpr uint64_t FourWords(uint16_t word) { return uint64_t{word} * 0x0001000100010001u; }

// The first of the flag words from..end-1 that holds any of the bits, end
// when none does: eight words (two machine words) are tested at once while
// none of them does.
inline int64_t FirstWithBits(const uint16_t* flags, int64_t from, int64_t end, uint16_t bits) {
  const uint64_t fourBits = FourWords(bits);
  int64_t i = from;
  for (; i + 8 <= end; i += 8) {
    const FlagStep step = ReadFlagStep(flags + i);
    if ((step.low | step.high) & fourBits) break;
  }
  while (i < end && !(flags[i] & bits)) ++i;
  return i;
}

// FirstWithBits for scans that most often pass a row or more before the
// bits: the step of eight words that meets them names the first of them
// from the bits themselves (each word sixteen bits of the step's two
// machine words) rather than looking at its words one by one.
inline int64_t FirstWithBitsAfterLongRun(const uint16_t* flags, int64_t from, int64_t end, uint16_t bits) {
  // The first word in memory is the low sixteen bits of the machine word.
  static_assert(std::endian::native == std::endian::little, "the scan counts words from the low bits");
  const uint64_t fourBits = FourWords(bits);
  constexpr int kWordBits = 16;
  int64_t i = from;
  for (; i + 8 <= end; i += 8) {
    const FlagStep step = ReadFlagStep(flags + i);
    if (const uint64_t found = step.low & fourBits) return i + std::countr_zero(found) / kWordBits;
    if (const uint64_t found = step.high & fourBits) return i + 4 + std::countr_zero(found) / kWordBits;
  }
  while (i < end && !(flags[i] & bits)) ++i;
  return i;
}

// The same run moved in each of the arrays.
template <typename... Arrays>
void MoveCellBlocks(int64_t from, int64_t to, int64_t count, Arrays&... arrays) {
  (MoveBlock(arrays, from, to, count), ...);
}

}  // namespace ql::block
