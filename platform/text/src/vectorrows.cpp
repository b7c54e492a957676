// The row operations of text/vectorrows.h that run out of line: the plain
// forms, whose loops have no branch on the units (text whose neighbours
// are often alike would mispredict every other one), and eight a step.
#include "text/vectorrows.h"

#include <bit>
#include <cstring>

namespace ql::vectors {

namespace plain {

// Sixteen units a step from the end while all of them equal the last,
// then one at a time: a step has no branch of its own on the units.
size_t TrailingRunStart(const char16_t* units, size_t count) {
  constexpr size_t kStep = 16;
  const char16_t last = units[count - 1];
  size_t start = count - 1;
  while (start >= kStep) {
    const char16_t* block = units + start - kStep;
    // The bits in which any of the units differs from the last, four
    // units to a 64-bit word.
    uint64_t differing = 0;
    for (size_t i = 0; i < kStep; i += 4) {
      uint64_t four;
      std::memcpy(&four, block + i, sizeof four);
      differing |= four ^ (uint64_t{last} * 0x0001000100010001);
    }
    if (differing != 0) break;
    start -= kStep;
  }
  while (start > 0 && units[start - 1] == last) --start;
  return start;
}

// Whole loops without a branch on the units, so that text whose
// neighbours are often alike costs no mispredicted jumps; what they gather
// is as wide as a unit, so that a compiler that does them several units a
// step keeps as many in a register as it loads. Each unit is read once for
// both questions: the starts, then the text after them.
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
  const auto span = static_cast<uint16_t>(high - low);
  uint16_t coded = 0;
  for (size_t k = 0; k < starts; ++k) {
    const char16_t unit = units[k];
    coded |= uint16_t{static_cast<uint16_t>(unit - low) <= span} |
             (uint16_t{unit == units[k + 1]} & uint16_t{unit == units[k + 2]} & uint16_t{unit == units[k + 3]});
  }
  for (size_t k = starts; k < text; ++k) coded |= uint16_t{static_cast<uint16_t>(units[k] - low) <= span};
  return coded == 0;
}

bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out) {
  std::memcpy(out, units, text * sizeof(char16_t));
  return IsPlainText(units, text, starts, low, high);
}

}  // namespace plain

#if QL_VECTOR_FORMS_128
namespace sse2 {

namespace {

constexpr size_t kStep = 8;

__m128i Load(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

}  // namespace

// From the end, a block a step; the first block, reached last, overlaps
// the one looked at before it.
size_t TrailingRunStart(const char16_t* units, size_t count) {
  if (count < kStep) return plain::TrailingRunStart(units, count);
  const __m128i last = _mm_set1_epi16(static_cast<int16_t>(units[count - 1]));
  for (size_t block = count - kStep;; block = block >= kStep ? block - kStep : 0) {
    // Two bits for each unit that differs from the last.
    const auto differing = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(Load(units + block), last))) & 0xFFFF;
    if (differing != 0) return block + (31 - std::countl_zero(differing)) / 2 + 1;
    if (block == 0) return 0;
  }
}

namespace {

// The starts a block a step, each unit against the three after it; then
// the units after the starts, which are only copied (when `out` is given)
// and looked up in the range. The last block of each ends where its part
// ends, overlapping the block before.
template <bool kCopy>
bool ScanPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out) {
  const __m128i from = _mm_set1_epi16(static_cast<int16_t>(low));
  const __m128i span = _mm_set1_epi16(static_cast<int16_t>(high - low));
  const __m128i zero = _mm_setzero_si128();
  __m128i coded = zero;
  const auto copy = [&](size_t at) {
    const __m128i block = Load(units + at);
    if constexpr (kCopy) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), block);
    coded = _mm_or_si128(coded, _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(block, from), span), zero));
    return block;
  };
  const auto step = [&](size_t at) {
    const __m128i block = copy(at);
    const __m128i run = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi16(block, Load(units + at + 1)),
                                                    _mm_cmpeq_epi16(block, Load(units + at + 2))),
                                      _mm_cmpeq_epi16(block, Load(units + at + 3)));
    coded = _mm_or_si128(coded, run);
  };
  size_t block = 0;
  for (; block + kStep <= starts; block += kStep) step(block);
  if (block < starts) step(starts - kStep);
  block = starts;
  for (; block + kStep <= text; block += kStep) copy(block);
  if (block < text) copy(text - kStep);
  return _mm_movemask_epi8(coded) == 0;
}

}  // namespace

bool CopyPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high, uint16_t* out) {
  if (starts < kStep) return plain::CopyPlainText(units, text, starts, low, high, out);
  return ScanPlainText<true>(units, text, starts, low, high, out);
}

bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
  if (starts < kStep) return plain::IsPlainText(units, text, starts, low, high);
  return ScanPlainText<false>(units, text, starts, low, high, nullptr);
}

}  // namespace sse2
#endif

}  // namespace ql::vectors
