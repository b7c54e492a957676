// Runs of plain data in a record: units from 0x40 on, except 0xFF, which
// the order and data state writes as they come. Records are mostly such
// runs between short orders, so a run is measured eight units at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

inline bool IsPlainDataUnit(uint16_t unit) { return unit >= kSpace && unit != kOrderEightOnes; }

// The number of plain units the count units from units on start with.
inline size_t PlainDataLength(const uint16_t* units, size_t count) {
  size_t length = 0;
#if defined(__SSE2__)
  const __m128i belowSpace = _mm_set1_epi16(kSpace - 1);
  const __m128i eightOnes = _mm_set1_epi16(kOrderEightOnes);
  const __m128i zero = _mm_setzero_si128();
  while (count - length >= 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + length));
    // Saturating subtraction leaves zero exactly for the units below space.
    const __m128i below = _mm_cmpeq_epi16(_mm_subs_epu16(block, belowSpace), zero);
    const __m128i other = _mm_or_si128(below, _mm_cmpeq_epi16(block, eightOnes));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(other));
    if (mask != 0) return length + static_cast<size_t>(__builtin_ctz(mask)) / 2;
    length += 8;
  }
#endif
  while (length < count && IsPlainDataUnit(units[length])) ++length;
  return length;
}

}  // namespace ql::ibm3270
