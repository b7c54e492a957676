// Bytes and units in bulk: bytes widened to units, the printable ASCII
// that starts a run of bytes, whether units all lie in a range, and the
// places where a pair of bytes lies a given distance apart. Most host text
// is plain ASCII, so these run sixteen bytes (or eight units) a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/vectorforms.h"

namespace ql::vectors {

namespace plain {

// Each of count bytes as the unit of the same value. As many as readable
// bytes (at least count) may be read, and the units of out from count up
// to the next multiple of sixteen, no further than readable, written.
inline void WidenBytes(const uint8_t* bytes, size_t count, size_t readable, char16_t* out) {
  static_cast<void>(readable);
  for (size_t k = 0; k < count; ++k) out[k] = bytes[k];
}

// Widens the bytes from p on into out while they lie in 0x20 to 0x7E, up
// to end; answers where it stopped (the first other byte, or end), out
// advanced as far. The units of out after those, up to as many as the
// bytes left to end, may be overwritten.
inline const uint8_t* TakePrintableAscii(const uint8_t* p, const uint8_t* end, char16_t*& out) {
  while (p < end && static_cast<uint8_t>(*p - 0x20) < 0x5F) *out++ = *p++;
  return p;
}

// Whether every one of count units lies in low to high.
inline bool AllUnitsBetween(const char16_t* units, size_t count, char16_t low, char16_t high) {
  bool inside = true;
  for (size_t k = 0; k < count; ++k) inside &= static_cast<char16_t>(units[k] - low) <= high - low;
  return inside;
}

// The starts below starts at which data holds first, and last gap bytes
// further on, in order, each handed to check until it answers true;
// answers whether one did. data is read up to starts - 1 + gap.
template <typename Check>
bool AnyBytePair(const uint8_t* data, size_t starts, size_t gap, uint8_t first, uint8_t last, Check&& check) {
  for (size_t start = 0; start < starts; ++start)
    if (data[start] == first && data[start + gap] == last && check(start)) return true;
  return false;
}

}  // namespace plain

#if QL_VECTOR_FORMS_128
namespace sse2 {

// Sixteen bytes widened at a time while sixteen can be read, so that a
// short count is one block; the rest one by one.
inline void WidenBytes(const uint8_t* bytes, size_t count, size_t readable, char16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  size_t k = 0;
  for (; k < count && k + 16 <= readable; k += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), _mm_unpackhi_epi8(block, zero));
  }
  for (; k < count; ++k) out[k] = bytes[k];
}

// Sixteen bytes a step: each block is widened whole and the printable ones
// at its start are taken. The last block ends at end, overlapping bytes
// already taken, which are printable; a run of fewer than sixteen goes
// byte by byte.
inline const uint8_t* TakePrintableAscii(const uint8_t* p, const uint8_t* end, char16_t*& out) {
  const __m128i belowSpace = _mm_set1_epi8(0x1F);
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i zero = _mm_setzero_si128();
  // The printable bytes at the start of the block at `at`, widened whole
  // into out at the same place.
  const auto take = [&](const uint8_t* at, char16_t* to) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Signed compares: bytes from 0x80 on count as negative, below space.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(bytes, belowSpace), _mm_cmplt_epi8(bytes, del));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(printable));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
    return mask == 0xFFFF ? 16 : __builtin_ctz(~mask);
  };
  const uint8_t* const start = p;
  while (end - p >= 16) {
    const int taken = take(p, out);
    p += taken;
    out += taken;
    if (taken < 16) return p;
  }
  if (p == end) return p;
  const ptrdiff_t back = 16 - (end - p);
  if (p - start < back) return plain::TakePrintableAscii(p, end, out);
  const ptrdiff_t taken = take(p - back, out - back) - back;
  out += taken;
  return p + taken;
}

// Eight units a step: a unit lies in the range when its distance from low,
// less the range's width with saturation, is 0. The last block is read
// ending at the end (overlapping the one before it), and four to eight
// units as two blocks of four side by side, tested at once; fewer than
// four go one by one.
[[gnu::always_inline]] inline bool AllUnitsBetween(const char16_t* units, size_t count, char16_t low,
                                                   char16_t high) {
  if (count < 4) return plain::AllUnitsBetween(units, count, low, high);
  const __m128i from = _mm_set1_epi16(static_cast<int16_t>(low));
  const __m128i span = _mm_set1_epi16(static_cast<int16_t>(high - low));
  const auto beyond = [&](__m128i block) { return _mm_subs_epu16(_mm_sub_epi16(block, from), span); };
  const auto load8 = [](const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  const auto load4 = [](const char16_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
  __m128i outside;
  if (count > 8) {
    outside = beyond(load8(units + count - 8));
    for (size_t k = 0; k + 8 < count; k += 8) outside = _mm_or_si128(outside, beyond(load8(units + k)));
  } else {
    // A four-unit load fills the lower half of its register: the two lower
    // halves side by side are the units tested.
    outside = beyond(_mm_unpacklo_epi64(load4(units), load4(units + count - 4)));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF;
}

// Sixteen starts a step, those whose first and last bytes both fit taken
// from one mask; the starts after the last whole step one by one.
template <typename Check>
bool AnyBytePair(const uint8_t* data, size_t starts, size_t gap, uint8_t first, uint8_t last, Check&& check) {
  const __m128i firsts = _mm_set1_epi8(static_cast<char>(first));
  const __m128i lasts = _mm_set1_epi8(static_cast<char>(last));
  size_t start = 0;
  for (; start + 16 <= starts; start += 16) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + gap));
    auto candidates = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, firsts), _mm_cmpeq_epi8(tails, lasts))));
    for (; candidates != 0; candidates &= candidates - 1)
      if (check(start + static_cast<size_t>(__builtin_ctz(candidates)))) return true;
  }
  const auto rest = [&](size_t at) { return check(start + at); };
  return plain::AnyBytePair(data + start, starts - start, gap, first, last, rest);
}

}  // namespace sse2
#endif

// The chosen forms.

inline void WidenBytes(const uint8_t* bytes, size_t count, size_t readable, char16_t* out) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::WidenBytes(bytes, count, readable, out);
#endif
  plain::WidenBytes(bytes, count, readable, out);
}

inline const uint8_t* TakePrintableAscii(const uint8_t* p, const uint8_t* end, char16_t*& out) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::TakePrintableAscii(p, end, out);
#endif
  return plain::TakePrintableAscii(p, end, out);
}

[[gnu::always_inline]] inline bool AllUnitsBetween(const char16_t* units, size_t count, char16_t low,
                                                   char16_t high) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::AllUnitsBetween(units, count, low, high);
#endif
  return plain::AllUnitsBetween(units, count, low, high);
}

template <typename Check>
bool AnyBytePair(const uint8_t* data, size_t starts, size_t gap, uint8_t first, uint8_t last, Check&& check) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::AnyBytePair(data, starts, gap, first, last, check);
#endif
  return plain::AnyBytePair(data, starts, gap, first, last, check);
}

}  // namespace ql::vectors
