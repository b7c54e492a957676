// Printable ASCII taken sixteen bytes at a time: most host text is plain
// ASCII, and a run of it is widened a block at a time instead of being
// looked up byte by byte.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ql {

// Widens the bytes from p on into out while they lie in 0x20 to 0x7E, in
// whole blocks of sixteen that end no later than `end` (the rest, and
// whatever follows the first other byte, is left to the caller); advances
// out past what it widened and answers where it stopped. The block that
// holds the first other byte is widened whole into out, which must have
// room for sixteen more units whenever sixteen bytes remain.
inline const uint8_t* TakeAsciiBlocks(const uint8_t* p, const uint8_t* end, char16_t*& out) {
#if defined(__SSE2__)
  const __m128i belowSpace = _mm_set1_epi8(0x1F);
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed compares: bytes from 0x80 on count as negative, below space.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(bytes, belowSpace), _mm_cmplt_epi8(bytes, del));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(printable));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    const int taken = mask == 0xFFFF ? 16 : __builtin_ctz(~mask);
    p += taken;
    out += taken;
    if (taken < 16) break;
  }
#else
  (void)end;
  (void)out;
#endif
  return p;
}

}  // namespace ql
