// The row operations of text/vectorrows.h in 256-bit registers, sixteen
// units (or 96 bytes of records) a step. They are compiled for processors
// with AVX2 and run only where the library found it when it was loaded.
#include <immintrin.h>

#include <bit>

#include "text/vectorrows.h"

namespace ql::vectors::avx2 {

namespace {

#define QL_AVX2 [[gnu::target("avx2")]]

constexpr size_t kStep = 16;
constexpr size_t kRecord = 6;

QL_AVX2 inline __m256i Load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
QL_AVX2 inline void Store(void* at, __m256i units) { _mm256_storeu_si256(static_cast<__m256i*>(at), units); }
QL_AVX2 inline __m256i Both(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
QL_AVX2 inline __m256i SameBytes(__m256i a, __m256i b) { return _mm256_cmpeq_epi8(a, b); }

// The records of the first sixteen cells fill three vectors exactly (96
// bytes); a vector anywhere in a row of equal records equals the one of
// those three that starts at the same byte of a record.
static_assert(96 % kRecord == 0);
// The vector that ends a row starts 32 bytes before a record's end: at the
// same place in a record as the third.
static_assert((kRecord - 32 % kRecord) % kRecord == 64 % kRecord);

// The lanes of the 96 bytes from `at` on that equal those of the first
// sixteen records.
QL_AVX2 inline __m256i SameAsFirst(const uint8_t* at, __m256i first, __m256i second, __m256i third) {
  return Both(Both(SameBytes(Load(at), first), SameBytes(Load(at + 32), second)), SameBytes(Load(at + 64), third));
}

}  // namespace

// The first sixteen records against themselves a record further on, every
// vector after them against the vector of the first sixteen at the same
// place in a record.
QL_AVX2 bool SameRecords(const void* records, size_t count) {
  if (count < kStep) return plain::SameRecords(records, count);
  const auto* const bytes = static_cast<const uint8_t*>(records);
  const size_t length = kRecord * count;
  const __m256i first = Load(bytes);
  const __m256i second = Load(bytes + 32);
  const __m256i third = Load(bytes + 64);
  __m256i all = Both(Both(SameBytes(first, Load(bytes + 6)), SameBytes(second, Load(bytes + 38))),
                     SameBytes(Load(bytes + 58), third));
  size_t at = 96;
  for (; at + 192 <= length; at += 192)
    all = Both(all, Both(SameAsFirst(bytes + at, first, second, third), SameAsFirst(bytes + at + 96, first, second, third)));
  if (at + 96 <= length) {
    all = Both(all, SameAsFirst(bytes + at, first, second, third));
    at += 96;
  }
  if (at + 32 <= length) {
    all = Both(all, SameBytes(Load(bytes + at), first));
    if (at + 64 <= length) all = Both(all, SameBytes(Load(bytes + at + 32), second));
  }
  all = Both(all, SameBytes(Load(bytes + length - 32), third));
  return static_cast<uint32_t>(_mm256_movemask_epi8(all)) == 0xFFFFFFFF;
}

// From the end, a block a step; the first block, reached last, overlaps
// the one looked at before it.
QL_AVX2 size_t TrailingRunStart(const char16_t* units, size_t count) {
  if (count < kStep) return sse2::TrailingRunStart(units, count);
  const __m256i last = _mm256_set1_epi16(static_cast<int16_t>(units[count - 1]));
  for (size_t block = count - kStep;; block = block >= kStep ? block - kStep : 0) {
    const auto equal = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(Load(units + block), last)));
    if (equal != 0xFFFFFFFF) return block + (31 - std::countl_zero(~equal)) / 2 + 1;
    if (block == 0) return 0;
  }
}

// What CopyPlainText has found so far: the lowest distance of a unit from
// low (a unit below low makes it the highest), and the lanes of units
// equal to the three after them.
struct Coded {
  __m256i lowest;
  __m256i runs;
};

// The block from `at` on, copied to `out` when it is given.
QL_AVX2 inline __m256i CopyBlock(const char16_t* units, size_t at, __m256i from, uint16_t* out, Coded& coded) {
  const __m256i block = Load(units + at);
  if (out) Store(out + at, block);
  coded.lowest = _mm256_min_epu16(coded.lowest, _mm256_sub_epi16(block, from));
  return block;
}

QL_AVX2 inline void CopyStep(const char16_t* units, size_t at, __m256i from, uint16_t* out, Coded& coded) {
  const char16_t* const c = units + at;
  const __m256i block = CopyBlock(units, at, from, out, coded);
  coded.runs = _mm256_or_si256(
      coded.runs, Both(Both(_mm256_cmpeq_epi16(block, Load(c + 1)), _mm256_cmpeq_epi16(block, Load(c + 2))),
                       _mm256_cmpeq_epi16(block, Load(c + 3))));
}

// As the 128-bit form, sixteen units a step; `out` may be null (always
// inlined, so that the test of it is made once).
QL_AVX2 [[gnu::always_inline]] inline bool ScanPlainText(const char16_t* units, size_t text, size_t starts, char16_t low,
                                                         char16_t high, uint16_t* out) {
  const __m256i from = _mm256_set1_epi16(static_cast<int16_t>(low));
  Coded coded{_mm256_set1_epi16(-1), _mm256_setzero_si256()};
  size_t block = 0;
  for (; block + kStep <= starts; block += kStep) CopyStep(units, block, from, out, coded);
  if (block < starts) CopyStep(units, starts - kStep, from, out, coded);
  block = starts;
  for (; block + kStep <= text; block += kStep) CopyBlock(units, block, from, out, coded);
  if (block < text) CopyBlock(units, text - kStep, from, out, coded);
  const __m256i span = _mm256_set1_epi16(static_cast<int16_t>(high - low));
  const __m256i inside = _mm256_cmpeq_epi16(_mm256_subs_epu16(coded.lowest, span), _mm256_setzero_si256());
  const __m256i any = _mm256_or_si256(coded.runs, inside);
  return _mm256_testz_si256(any, any) != 0;
}

QL_AVX2 bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high,
                           uint16_t* out) {
  if (starts < kStep) return sse2::CopyPlainText(units, text, starts, low, high, out);
  return ScanPlainText(units, text, starts, low, high, out);
}

QL_AVX2 bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
  if (starts < kStep) return sse2::IsPlainText(units, text, starts, low, high);
  return ScanPlainText(units, text, starts, low, high, nullptr);
}

#undef QL_AVX2

}  // namespace ql::vectors::avx2
