// Cells of two words (a word of flags, then the cell's code) in bulk:
// units stored as cells, and code cells written out as display characters
// with a six-byte record each. Most cells of a host's screen hold a
// single-byte code and no flag, so these run eight cells a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/vectorforms.h"

namespace ql::vectors {

// The bytes of a record that WriteCodeCells writes for each cell.
inline constexpr size_t kRecordBytes = 6;

namespace plain {

// Stores the leading units of count that are at least lowest and not
// excluded, each as a cell with clear flags; answers how many.
inline size_t StoreUnitsAsCells(const uint16_t* units, uint16_t* cells, size_t count, uint16_t lowest,
                                uint16_t excluded) {
  size_t k = 0;
  for (; k < count && units[k] >= lowest && units[k] != excluded; ++k) {
    cells[2 * k] = 0;
    cells[2 * k + 1] = units[k];
  }
  return k;
}

// Writes the leading code cells of count (cells with none of otherFlags
// whose code is below 256): the code's entry of table (256 characters) to
// characters, the low six bytes of record to records; answers how many.
// The characters and records after those, up to count, may be
// overwritten; none from count on is.
inline size_t WriteCodeCells(const uint16_t* cells, size_t count, uint16_t otherFlags, const char16_t* table,
                             uint64_t record, char16_t* characters, void* records) {
  auto* const bytes = static_cast<uint8_t*>(records);
  // The record's parts held apart from the bytes written, so that no write
  // makes them be read again.
  const auto front = static_cast<uint32_t>(record);
  const auto back = static_cast<uint16_t>(record >> 32);
  size_t k = 0;
  for (; k < count; ++k) {
    const uint16_t* const cell = cells + 2 * k;
    if ((cell[0] & otherFlags) || cell[1] > 0xFF) break;
    characters[k] = table[cell[1]];
    std::memcpy(bytes + kRecordBytes * k, &front, sizeof front);
    std::memcpy(bytes + kRecordBytes * k + sizeof front, &back, sizeof back);
  }
  return k;
}

}  // namespace plain

#if QL_VECTOR_FORMS_128
namespace sse2 {

// Eight units a step; a block that ends the run has its leading units
// stored and the cells from the first other one on written back as they
// were.
inline size_t StoreUnitsAsCells(const uint16_t* units, uint16_t* cells, size_t count, uint16_t lowest,
                                uint16_t excluded) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_set1_epi16(static_cast<int16_t>(lowest));
  const __m128i other = _mm_set1_epi16(static_cast<int16_t>(excluded));
  size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + k));
    auto* const to = reinterpret_cast<__m128i*>(cells + 2 * k);
    // Saturating subtraction leaves zero exactly for the units from lowest
    // on: two mask bits for each unit taken.
    const __m128i taken = _mm_andnot_si128(_mm_cmpeq_epi16(block, other),
                                           _mm_cmpeq_epi16(_mm_subs_epu16(low, block), zero));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(taken));
    if (mask != 0xFFFF) {
      const __m128i first = _mm_loadu_si128(to);
      const __m128i second = _mm_loadu_si128(to + 1);
      const auto stored = static_cast<int32_t>(__builtin_ctz(~mask) / 2);
      const __m128i storedLanes = _mm_set1_epi32(stored);
      const __m128i takeFirst = _mm_cmpgt_epi32(storedLanes, _mm_setr_epi32(0, 1, 2, 3));
      const __m128i takeSecond = _mm_cmpgt_epi32(storedLanes, _mm_setr_epi32(4, 5, 6, 7));
      _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(takeFirst, _mm_unpacklo_epi16(zero, block)),
                                        _mm_andnot_si128(takeFirst, first)));
      _mm_storeu_si128(to + 1, _mm_or_si128(_mm_and_si128(takeSecond, _mm_unpackhi_epi16(zero, block)),
                                            _mm_andnot_si128(takeSecond, second)));
      return k + static_cast<size_t>(stored);
    }
    _mm_storeu_si128(to, _mm_unpacklo_epi16(zero, block));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(zero, block));
  }
  return k + plain::StoreUnitsAsCells(units + k, cells + 2 * k, count - k, lowest, excluded);
}

// Eight cells a step, tested in one mask; the records of a block are three
// registers made once from the record by shifts (never through memory: a
// load of what narrower stores have just written waits for them). A block
// that is not all code cells is written whole, each code read within the
// table. The last block ends at count, overlapping code cells already
// written; fewer than eight cells go one by one.
inline size_t WriteCodeCells(const uint16_t* cells, size_t count, uint16_t otherFlags, const char16_t* table,
                             uint64_t record, char16_t* characters, void* records) {
  if (count < 8) return plain::WriteCodeCells(cells, count, otherFlags, table, record, characters, records);
  static_assert(8 * kRecordBytes == 48);
  // Cells read as one word each, flags low and code high.
  const __m128i notCode = _mm_set1_epi32(static_cast<int32_t>(otherFlags | 0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_cvtsi64_si128(static_cast<int64_t>(record & 0xFFFFFFFFFFFFull));
  // Bytes 0-15: records 0, 1 and the first four bytes of record 2. Each
  // next sixteen go on four bytes further in the pattern: bytes 16-31 end
  // record 2, hold records 3 and 4 and start record 5; bytes 32-47 end
  // record 5 and hold records 6 and 7.
  const __m128i first = _mm_or_si128(_mm_or_si128(one, _mm_slli_si128(one, 6)), _mm_slli_si128(one, 12));
  const __m128i afterFirst = _mm_srli_si128(first, 4);
  const __m128i second = _mm_or_si128(afterFirst, _mm_slli_si128(afterFirst, 12));
  const __m128i afterSecond = _mm_srli_si128(second, 4);
  const __m128i third = _mm_or_si128(afterSecond, _mm_slli_si128(afterSecond, 12));
  auto* const bytes = static_cast<uint8_t*>(records);
  // The code cells the block at `at` starts with (all eight: 8).
  const auto block = [&](size_t at) {
    const uint16_t* const from = cells + 2 * at;
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
    // All ones for each code cell, two mask bits a cell once packed.
    const __m128i codes = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(low, notCode), zero),
                                          _mm_cmpeq_epi32(_mm_and_si128(high, notCode), zero));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(codes));
    if (mask == 0xFFFF) {
      for (size_t k = 0; k < 8; ++k) characters[at + k] = table[from[2 * k + 1]];
    } else {
      for (size_t k = 0; k < 8; ++k) characters[at + k] = table[from[2 * k + 1] & 0xFF];
    }
    auto* const to = reinterpret_cast<__m128i*>(bytes + kRecordBytes * at);
    _mm_storeu_si128(to, first);
    _mm_storeu_si128(to + 1, second);
    _mm_storeu_si128(to + 2, third);
    return mask == 0xFFFF ? size_t{8} : static_cast<size_t>(__builtin_ctz(~mask) / 2);
  };
  size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const size_t written = block(k);
    if (written < 8) return k + written;
  }
  if (k == count) return k;
  return count - 8 + block(count - 8);
}

}  // namespace sse2
#endif

#if QL_VECTOR_FORMS_WIDE
namespace avx512 {

// Thirty-two cells a step in 512-bit registers (src/wide512.cpp); only
// where MachineLevel() reaches Level::kAvx512.
size_t WriteCodeCells(const uint16_t* cells, size_t count, uint16_t otherFlags, const char16_t* table,
                      uint64_t record, char16_t* characters, void* records);

}  // namespace avx512
#endif

// The chosen forms.

inline size_t StoreUnitsAsCells(const uint16_t* units, uint16_t* cells, size_t count, uint16_t lowest,
                                uint16_t excluded) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::StoreUnitsAsCells(units, cells, count, lowest, excluded);
#endif
  return plain::StoreUnitsAsCells(units, cells, count, lowest, excluded);
}

inline size_t WriteCodeCells(const uint16_t* cells, size_t count, uint16_t otherFlags, const char16_t* table,
                             uint64_t record, char16_t* characters, void* records) {
#if QL_VECTOR_FORMS_WIDE
  if (Uses(Level::kAvx512)) return avx512::WriteCodeCells(cells, count, otherFlags, table, record, characters, records);
#endif
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::WriteCodeCells(cells, count, otherFlags, table, record, characters, records);
#endif
  return plain::WriteCodeCells(cells, count, otherFlags, table, record, characters, records);
}

}  // namespace ql::vectors
