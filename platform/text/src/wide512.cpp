// Code cells (text/vectorcells.h) written 32 at a time in 512-bit
// registers. A block's 32 codes are gathered from the cells' second words
// in one permutation and looked up in the table of 256 characters held in
// eight registers (four two-register permutations, then the code's top two
// bits choose among them); the records go out as three registers holding
// the record's six bytes over and over, made once by a byte permutation.
// Compiled for processors with AVX-512 F, BW and VBMI, and run only where
// the library found them when it was loaded.
#include <immintrin.h>

#include <array>

#include "text/vectorcells.h"

namespace ql::vectors::avx512 {

namespace {

#define QL_AVX512 [[gnu::target("avx512f,avx512bw,avx512vbmi")]]

constexpr size_t kBlock = 32;
static_assert(kBlock * kRecordBytes == 3 * 64);

// The byte of the record that each byte of the three registers of a
// block's records takes: byte i of register k is byte (64 k + i) mod 6.
constexpr std::array<uint8_t, 3 * 64> PatternIndex() {
  std::array<uint8_t, 3 * 64> index{};
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<uint8_t>(i % kRecordBytes);
  return index;
}
constexpr std::array<uint8_t, 3 * 64> kPatternIndex = PatternIndex();

// The words of a block's two registers that hold its codes: each cell's
// second.
constexpr std::array<uint16_t, kBlock> CodeWords() {
  std::array<uint16_t, kBlock> words{};
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(2 * i + 1);
  return words;
}
constexpr std::array<uint16_t, kBlock> kCodeWords = CodeWords();

QL_AVX512 inline __m512i Load(const void* from) { return _mm512_loadu_si512(from); }

// What every block of a call uses.
struct Blocks {
  __m512i table[8];
  __m512i pattern[3];
  __m512i notCode;
  __m512i codeWords;
};

// Writes the block of cells from `at` on whole; answers the code cells it
// starts with (all 32: 32).
QL_AVX512 inline size_t WriteBlock(const Blocks& blocks, const uint16_t* cells, size_t at, char16_t* characters,
                                   uint8_t* records) {
  const uint16_t* const block = cells + 2 * at;
  const __m512i first = Load(block);
  const __m512i second = Load(block + kBlock);
  const uint32_t codeCells = _mm512_testn_epi32_mask(first, blocks.notCode) |
                             static_cast<uint32_t>(_mm512_testn_epi32_mask(second, blocks.notCode)) << 16;
  // A permutation of words reads the low six bits of each code: which of
  // its two registers, and which word there.
  const __m512i codes = _mm512_permutex2var_epi16(first, blocks.codeWords, second);
  const __m512i below64 = _mm512_permutex2var_epi16(blocks.table[0], codes, blocks.table[1]);
  const __m512i below128 = _mm512_permutex2var_epi16(blocks.table[2], codes, blocks.table[3]);
  const __m512i below192 = _mm512_permutex2var_epi16(blocks.table[4], codes, blocks.table[5]);
  const __m512i below256 = _mm512_permutex2var_epi16(blocks.table[6], codes, blocks.table[7]);
  const __mmask32 sixth = _mm512_test_epi16_mask(codes, _mm512_set1_epi16(0x40));
  const __mmask32 seventh = _mm512_test_epi16_mask(codes, _mm512_set1_epi16(0x80));
  const __m512i low = _mm512_mask_blend_epi16(sixth, below64, below128);
  const __m512i high = _mm512_mask_blend_epi16(sixth, below192, below256);
  _mm512_storeu_si512(characters + at, _mm512_mask_blend_epi16(seventh, low, high));
  uint8_t* const to = records + kRecordBytes * at;
  _mm512_storeu_si512(to, blocks.pattern[0]);
  _mm512_storeu_si512(to + 64, blocks.pattern[1]);
  _mm512_storeu_si512(to + 128, blocks.pattern[2]);
  return codeCells == ~uint32_t{0} ? kBlock : static_cast<size_t>(__builtin_ctz(~codeCells));
}

}  // namespace

// Whole blocks; the last ends at count, overlapping code cells already
// written. Fewer than 32 cells go by the 128-bit form.
QL_AVX512 size_t WriteCodeCells(const uint16_t* cells, size_t count, uint16_t otherFlags, const char16_t* table,
                                uint64_t record, char16_t* characters, void* records) {
  if (count < kBlock) return sse2::WriteCodeCells(cells, count, otherFlags, table, record, characters, records);
  Blocks blocks;
  for (size_t i = 0; i < 8; ++i) blocks.table[i] = Load(table + kBlock * i);
  const __m512i word = _mm512_set1_epi64(static_cast<long long>(record));
  for (size_t i = 0; i < 3; ++i) blocks.pattern[i] = _mm512_permutexvar_epi8(Load(kPatternIndex.data() + 64 * i), word);
  blocks.notCode = _mm512_set1_epi32(static_cast<int>(otherFlags | 0xFF000000u));
  blocks.codeWords = Load(kCodeWords.data());
  auto* const bytes = static_cast<uint8_t*>(records);
  size_t at = 0;
  for (; at + kBlock <= count; at += kBlock) {
    const size_t written = WriteBlock(blocks, cells, at, characters, bytes);
    if (written < kBlock) return at + written;
  }
  if (at == count) return at;
  return count - kBlock + WriteBlock(blocks, cells, count - kBlock, characters, bytes);
}

#undef QL_AVX512

}  // namespace ql::vectors::avx512
