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

// The units a step of the loops below make. A part of at least a step is
// taken in steps of eight lanes gathered apart, the last step ending where
// the part ends (looking again at units before it, which gives the same
// answer): one loop with one jump, its lanes folded once at its end, where
// a loop over the whole steps, one over the rest and the folding of each
// would each jump on the part's length. In the window each row comes after
// the emulator's own work, and such jumps are then often mispredicted.
// Shorter parts go a unit at a time.
constexpr size_t kTextStep = 8;

// Whether any of the count units from units on lies in the range (span
// above low), or starts a run of four equal units (reading three units past
// them); the same for the range alone.
uint16_t RunsOrRange(const char16_t* units, size_t count, uint16_t low, uint16_t span) {
  if (count < kTextStep) {
    uint16_t found = 0;
    for (size_t k = 0; k < count; ++k) {
      const char16_t unit = units[k];
      found |= uint16_t(static_cast<uint16_t>(unit - low) <= span) |
               (uint16_t(unit == units[k + 1]) & uint16_t(unit == units[k + 2]) & uint16_t(unit == units[k + 3]));
    }
    return found;
  }
  uint16_t lanes[kTextStep] = {};
  for (size_t at = 0;; at += kTextStep) {
    const size_t from = std::min(at, count - kTextStep);
    const char16_t* step = units + from;
    for (size_t lane = 0; lane < kTextStep; ++lane) {
      const char16_t unit = step[lane];
      lanes[lane] |= uint16_t(static_cast<uint16_t>(unit - low) <= span) |
                     (uint16_t(unit == step[lane + 1]) & uint16_t(unit == step[lane + 2]) &
                      uint16_t(unit == step[lane + 3]));
    }
    if (from == count - kTextStep) break;
  }
  uint16_t found = 0;
  for (const uint16_t lane : lanes) found |= lane;
  return found;
}
uint16_t InRange(const char16_t* units, size_t count, uint16_t low, uint16_t span) {
  if (count < kTextStep) {
    uint16_t found = 0;
    for (size_t k = 0; k < count; ++k) found |= uint16_t(static_cast<uint16_t>(units[k] - low) <= span);
    return found;
  }
  uint16_t lanes[kTextStep] = {};
  for (size_t at = 0;; at += kTextStep) {
    const size_t from = std::min(at, count - kTextStep);
    for (size_t lane = 0; lane < kTextStep; ++lane)
      lanes[lane] |= uint16_t(static_cast<uint16_t>(units[from + lane] - low) <= span);
    if (from == count - kTextStep) break;
  }
  uint16_t found = 0;
  for (const uint16_t lane : lanes) found |= lane;
  return found;
}

}  // namespace

// Loops without a branch on the units, so that text whose neighbours are
// often alike costs no mispredicted jumps; what they gather is as wide as a
// unit, so that each step's eight lanes stay in one register. The starts
// are looked at for both questions, the text after them for the range
// only, in a step that may look again at units of the starts.
bool IsPlainText(const char16_t* units, size_t text, size_t starts, char16_t low, char16_t high) {
  const auto span = static_cast<uint16_t>(high - low);
  uint16_t coded = RunsOrRange(units, starts, low, span);
  if (starts < text) {
    const size_t from = text - starts >= kTextStep || text < kTextStep ? starts : text - kTextStep;
    coded |= InRange(units + from, text - from, low, span);
  }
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
