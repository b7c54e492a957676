// Rows of units with a six-byte record a cell, read in bulk for their
// compact encoding: masks of sixteen units (which equal the next, which
// lie in a range), whether a row's records are all one, where the run of
// equal units that ends a row starts, and whether a row's text holds
// anything but plain characters (told while it is copied, or alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/vectorforms.h"

namespace ql::vectors {

namespace plain {

// Sixteen bytes of 0 or 1 as sixteen bits, byte i giving bit i: each
// eight by one multiplication, which moves byte i's bit to bit 56 + i with
// no two partial products meeting.
inline uint32_t PackedBytes(const uint8_t* bytes) {
  constexpr uint64_t kGather = 0x0102040810204080;
  uint64_t low;
  uint64_t high;
  std::memcpy(&low, bytes, sizeof low);
  std::memcpy(&high, bytes + 8, sizeof high);
  return static_cast<uint32_t>((low * kGather) >> 56) | static_cast<uint32_t>((high * kGather) >> 56) << 8;
}

// Bit i of equalNext is set when units[i] equals units[i + 1], bit i of
// inRange when units[i] lies in low to high, for the sixteen units from
// units[0] on (units[16] is read too). The answers are gathered a byte a
// unit, in a loop a compiler does several units a step, and packed after.
inline void SixteenUnitMasks(const char16_t* units, char16_t low, char16_t high, uint32_t& equalNext,
                             uint32_t& inRange) {
  uint8_t equal[16];
  uint8_t inside[16];
  const auto span = static_cast<char16_t>(high - low);
  for (int i = 0; i < 16; ++i) {
    equal[i] = uint8_t{units[i] == units[i + 1]};
    inside[i] = uint8_t{static_cast<char16_t>(units[i] - low) <= span};
  }
  equalNext = PackedBytes(equal);
  inRange = PackedBytes(inside);
}

// Whether the count records of six bytes from records on all equal the
// first.
inline bool SameRecords(const void* records, size_t count) {
  const auto* const bytes = static_cast<const uint8_t*>(records);
  return count <= 1 || std::memcmp(bytes, bytes + 6, (count - 1) * 6) == 0;
}

// The first unit of the run of units equal to the last that ends the
// count (at least 1) units: 0 when every unit is.
size_t TrailingRunStart(const char16_t* units, size_t count);

// Copies text units to out and answers whether they are plain text: no
// run of four equal units starts at one of the first starts (at most
// text), and no unit lies in low to high. units is read up to the greater
// of text and starts + 3.
bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out);
// The same answer without the copy: for a caller that must know it before
// it may write anywhere.
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high);

}  // namespace plain

#if QL_VECTOR_FORMS_128
namespace sse2 {

// The bits of sixteen units from two registers of eight: c - low lies
// within high - low exactly when taking high - low from it, saturating,
// leaves 0.
inline void SixteenUnitMasks(const char16_t* units, char16_t low, char16_t high, uint32_t& equalNext,
                             uint32_t& inRange) {
  const auto load = [units](int offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + offset)); };
  const __m128i first = load(0);
  const __m128i second = load(8);
  equalNext = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(first, load(1)), _mm_cmpeq_epi16(second, load(9)))));
  const __m128i from = _mm_set1_epi16(static_cast<int16_t>(low));
  const __m128i span = _mm_set1_epi16(static_cast<int16_t>(high - low));
  const auto inside = [&](__m128i block) {
    return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(block, from), span), _mm_setzero_si128());
  };
  inRange = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(inside(first), inside(second))));
}

// Eight units a step (src/vectorrows.cpp).
size_t TrailingRunStart(const char16_t* units, size_t count);
bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out);
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high);

}  // namespace sse2
#endif

#if QL_VECTOR_FORMS_WIDE
namespace avx2 {

// Sixteen units (or 96 bytes of records) a step in 256-bit registers
// (src/wide256.cpp); only where MachineLevel() reaches Level::kAvx2.
bool SameRecords(const void* records, size_t count);
size_t TrailingRunStart(const char16_t* units, size_t count);
bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out);
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high);

}  // namespace avx2
#endif

// The chosen forms.

inline void SixteenUnitMasks(const char16_t* units, char16_t low, char16_t high, uint32_t& equalNext,
                             uint32_t& inRange) {
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::SixteenUnitMasks(units, low, high, equalNext, inRange);
#endif
  plain::SixteenUnitMasks(units, low, high, equalNext, inRange);
}

// No 128-bit form: the C library's comparison is one already.
inline bool SameRecords(const void* records, size_t count) {
#if QL_VECTOR_FORMS_WIDE
  if (Uses(Level::kAvx2)) return avx2::SameRecords(records, count);
#endif
  return plain::SameRecords(records, count);
}

inline size_t TrailingRunStart(const char16_t* units, size_t count) {
#if QL_VECTOR_FORMS_WIDE
  if (Uses(Level::kAvx2)) return avx2::TrailingRunStart(units, count);
#endif
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::TrailingRunStart(units, count);
#endif
  return plain::TrailingRunStart(units, count);
}

inline bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high,
                          uint16_t* out) {
#if QL_VECTOR_FORMS_WIDE
  if (Uses(Level::kAvx2)) return avx2::CopyPlainText(units, text, starts, low, high, out);
#endif
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::CopyPlainText(units, text, starts, low, high, out);
#endif
  return plain::CopyPlainText(units, text, starts, low, high, out);
}

inline bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
#if QL_VECTOR_FORMS_WIDE
  if (Uses(Level::kAvx2)) return avx2::IsPlainText(units, text, starts, low, high);
#endif
#if QL_VECTOR_FORMS_128
  if (Uses(Level::kSse2)) return sse2::IsPlainText(units, text, starts, low, high);
#endif
  return plain::IsPlainText(units, text, starts, low, high);
}

}  // namespace ql::vectors
