#include "historyplainrow.h"

#include <bit>

#include "display/historyrecord.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define QL_HISTORY_QUICK_ROWS 1
#include <immintrin.h>
#endif

namespace ql::history {

#if QL_HISTORY_QUICK_ROWS

namespace {

constexpr int32_t kStep = 16;

#define QL_AVX2 __attribute__((target("avx2")))

QL_AVX2 inline __m256i Load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }

// The characters less 1, for the lowest of them to tell whether any is
// taken literally (1 to 8): 0 less 1 is the highest.
QL_AVX2 inline __m256i LessOne(__m256i units) { return _mm256_sub_epi16(units, _mm256_set1_epi16(1)); }

// Lanes of the sixteen cells from c[0] on that equal the three cells after
// them (c[18] is read).
QL_AVX2 inline __m256i RunStarts(const char16_t* c, __m256i units) {
  return _mm256_and_si256(
      _mm256_and_si256(_mm256_cmpeq_epi16(units, Load(c + 1)), _mm256_cmpeq_epi16(units, Load(c + 2))),
      _mm256_cmpeq_epi16(units, Load(c + 3)));
}

// Copies the sixteen characters from `block` on; the lowest of them less 1
// goes into `lowest`.
QL_AVX2 inline void CopyBlock(const char16_t* chars, int32_t block, uint16_t* out, __m256i& lowest) {
  const __m256i units = Load(chars + block);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + block), units);
  lowest = _mm256_min_epu16(lowest, LessOne(units));
}

// The same, and the lanes of those that start a run of four into `runs`.
QL_AVX2 inline void CopyStep(const char16_t* chars, int32_t block, uint16_t* out, __m256i& lowest, __m256i& runs) {
  const __m256i units = Load(chars + block);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + block), units);
  lowest = _mm256_min_epu16(lowest, LessOne(units));
  runs = _mm256_or_si256(runs, RunStarts(chars + block, units));
}

// Lanes of the 32 attribute bytes from `at` on that equal the byte a cell
// further on.
QL_AVX2 inline __m256i SameAsNextCell(const uint8_t* bytes, int32_t at) {
  return _mm256_cmpeq_epi8(Load(bytes + at), Load(bytes + at + sizeof(CellAttr)));
}

// The first cell of the run of cells equal to the last one that ends the
// row (0 when every cell is).
QL_AVX2 int32_t TrailingRunStart(const char16_t* chars, int32_t cols) {
  const __m256i last = _mm256_set1_epi16(static_cast<int16_t>(chars[cols - 1]));
  for (int32_t block = cols - kStep;; block -= kStep) {
    // The first block, reached last, overlaps the one checked before it.
    if (block < 0) block = 0;
    const auto equal = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(Load(chars + block), last)));
    if (equal != 0xFFFFFFFF) return block + (31 - std::countl_zero(~equal)) / 2 + 1;
    if (block == 0) return 0;
  }
}

}  // namespace

bool HasQuickRowForms() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

QL_AVX2 QuickRow EncodeQuickRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint32_t textFlags,
                                uint16_t* out) {
  // The row in one attribute is the row equal to itself a cell further on:
  // four vectors a step, the last one overlapping those before it.
  const auto* bytes = reinterpret_cast<const uint8_t*>(attrs);
  const int32_t length = static_cast<int32_t>(sizeof(CellAttr)) * (cols - 1);
  __m256i all = SameAsNextCell(bytes, length - 32);
  int32_t at = 0;
  for (; at + 128 <= length; at += 128)
    all = _mm256_and_si256(
        _mm256_and_si256(all, _mm256_and_si256(SameAsNextCell(bytes, at), SameAsNextCell(bytes, at + 32))),
        _mm256_and_si256(SameAsNextCell(bytes, at + 64), SameAsNextCell(bytes, at + 96)));
  for (; at + 32 <= length; at += 32) all = _mm256_and_si256(all, SameAsNextCell(bytes, at));
  if (static_cast<uint32_t>(_mm256_movemask_epi8(all)) != 0xFFFFFFFF) return {false, 0};
  if (attrs[0].flags & textFlags) return {true, 0};

  // A run of four or more that ends the row is folded; the cells before it
  // (or the whole row) must need no code: no run of four starts among them
  // and none is taken literally.
  const int32_t runStart = TrailingRunStart(chars, cols);
  const int32_t text = cols - runStart >= 4 ? runStart : cols;
  // Cells that could start a run of four within the text.
  const int32_t starts = text == cols ? cols - 3 : text;
  __m256i lowest = _mm256_set1_epi16(-1);
  __m256i runs = _mm256_setzero_si256();
  if (starts >= kStep) {
    int32_t block = 0;
    for (; block + kStep <= starts; block += kStep) CopyStep(chars, block, out, lowest, runs);
    // The last cells, in a block that overlaps the one before; and the
    // three at the end of the row, which cannot start a run.
    if (block < starts) CopyStep(chars, starts - kStep, out, lowest, runs);
    if (text > starts) CopyBlock(chars, text - kStep, out, lowest);
  } else if (text > 0) {
    // A text shorter than a block: its cells' lanes of the first block,
    // whose reads stay inside the row.
    const __m256i lanes = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<int16_t>(text)),
                                             _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    CopyStep(chars, 0, out, lowest, runs);
    runs = _mm256_and_si256(runs, lanes);
    lowest = _mm256_or_si256(lowest, _mm256_andnot_si256(lanes, _mm256_set1_epi16(-1)));
  }
  // Any lowest character less 1 below 8 is one taken literally.
  const __m256i literals = _mm256_cmpeq_epi16(_mm256_subs_epu16(lowest, _mm256_set1_epi16(7)), _mm256_setzero_si256());
  const __m256i coded = _mm256_or_si256(runs, literals);
  if (!_mm256_testz_si256(coded, coded)) return {true, 0};
  size_t n = static_cast<size_t>(text);
  if (text < cols) {
    const char16_t repeated = chars[cols - 1];
    if (static_cast<uint16_t>(repeated - 1) < 8) out[n++] = kCodeLiteral;
    out[n++] = repeated;
    out[n++] = kCodeRepeat;
    out[n++] = static_cast<uint16_t>(cols - text);
  }
  return {true, n};
}

#else

bool HasQuickRowForms() { return false; }
QuickRow EncodeQuickRow(const char16_t*, const CellAttr*, int32_t, uint32_t, uint16_t*) { return {false, 0}; }

#endif

}  // namespace ql::history
