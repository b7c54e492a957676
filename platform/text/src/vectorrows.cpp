// The row operations of text/vectorrows.h that run out of line: the plain
// forms, whose loops have no branch on the units (text whose neighbours
// are often alike would mispredict every other one), and eight a step.
#include "text/vectorrows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ql::vectors {

namespace plain {

// Sixteen units a step from the end while all of them equal the last, the
// first step (reached last) overlapping the one looked at before it, whose
// units all equal the last; in the step that holds another unit, the last
// such is found from the bits in which the units differ from the last,
// four units to a 64-bit word: no step has a branch of its own on the
// units. Fewer than sixteen units go one at a time.
size_t TrailingRunStart(const char16_t* units, size_t count) {
  constexpr size_t kStep = 16;
  constexpr size_t kWords = kStep / 4;
  const char16_t last = units[count - 1];
  if (count < kStep) {
    size_t start = count - 1;
    while (start > 0 && units[start - 1] == last) --start;
    return start;
  }
  const uint64_t lasts = uint64_t{last} * 0x0001000100010001;
  // The bits in which the four units of a word of the step from `block`
  // on differ from the last.
  const auto differing = [&](size_t block, size_t word) {
    uint64_t four;
    std::memcpy(&four, units + block + 4 * word, sizeof four);
    return four ^ lasts;
  };
  const auto differs = [&](size_t block) {
    uint64_t any = 0;
    for (size_t word = 0; word < kWords; ++word) any |= differing(block, word);
    return any != 0;
  };
  // The unit after the last that differs in the step from `block` on.
  const auto after = [&](size_t block) {
    size_t word = kWords - 1;
    while (differing(block, word) == 0) --word;
    return block + 4 * word + static_cast<size_t>(63 - std::countl_zero(differing(block, word))) / 16 + 1;
  };
  size_t block = count - 1;
  while (block >= kStep) {
    block -= kStep;
    if (differs(block)) return after(block);
  }
  return differs(0) ? after(0) : 0;
}

namespace {

// The units a step of the loops below make: their parts are taken a whole
// number of steps at a time, a rest of less than a step as one step that
// ends where the part ends (looking again at units before it, which gives
// the same answer), so that no loop ends a unit at a time.
constexpr size_t kTextStep = 8;

// Whether any of the count units from units on lies in the range (span
// above low), or starts a run of four equal units.
uint16_t RunsOrRange(const char16_t* units, size_t count, uint16_t low, uint16_t span) {
  uint16_t coded = 0;
  for (size_t k = 0; k < count; ++k) {
    const char16_t unit = units[k];
    coded |= uint16_t{static_cast<uint16_t>(unit - low) <= span} |
             (uint16_t{unit == units[k + 1]} & uint16_t{unit == units[k + 2]} & uint16_t{unit == units[k + 3]});
  }
  return coded;
}
uint16_t InRange(const char16_t* units, size_t count, uint16_t low, uint16_t span) {
  uint16_t coded = 0;
  for (size_t k = 0; k < count; ++k) coded |= uint16_t{static_cast<uint16_t>(units[k] - low) <= span};
  return coded;
}

// The part from `from` to `to` of the units, by `scan`, in whole steps.
template <typename Scan>
uint16_t InSteps(Scan scan, const char16_t* units, size_t from, size_t to, uint16_t low, uint16_t span) {
  const size_t count = to - from;
  if (count < kTextStep) return scan(units + from, count, low, span);
  const size_t whole = count - count % kTextStep;
  uint16_t coded = scan(units + from, whole, low, span);
  if (whole < count) coded |= scan(units + to - kTextStep, kTextStep, low, span);
  return coded;
}

}  // namespace

// Whole loops without a branch on the units, so that text whose
// neighbours are often alike costs no mispredicted jumps; what they gather
// is as wide as a unit, so that a compiler that does them several units a
// step keeps as many in a register as it loads. Each unit is read once for
// both questions: the starts, then the text after them.
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
  const auto span = static_cast<uint16_t>(high - low);
  const uint16_t runs = InSteps(RunsOrRange, units, 0, starts, low, span);
  // The last step of the text may look again at units of the starts.
  const size_t rest = starts < text && text >= kTextStep ? std::min(starts, text - kTextStep) : starts;
  return (runs | InSteps(InRange, units, rest, std::max(text, rest), low, span)) == 0;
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
