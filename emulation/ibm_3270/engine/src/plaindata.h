// Plain data in a record: units from 0x40 on, except 0xFF, which the order
// and data state writes as they come. Records are mostly runs of it
// between short orders, so a run is taken eight units at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

inline bool IsPlainDataUnit(uint16_t unit) { return unit >= kSpace && unit != kOrderEightOnes; }

// Units taken at a time.
inline constexpr size_t kPlainBlockUnits = 8;

#if defined(__SSE2__)
// Two mask bits for each of the eight units that is not plain data.
inline uint32_t NotPlainDataMask(__m128i units) {
  // Saturating subtraction leaves zero exactly for the units below space.
  const __m128i below = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(kSpace - 1)), _mm_setzero_si128());
  const __m128i eightOnes = _mm_cmpeq_epi16(units, _mm_set1_epi16(kOrderEightOnes));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(below, eightOnes)));
}
#endif

}  // namespace ql::ibm3270
