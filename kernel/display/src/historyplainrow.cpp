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

// Lanes of the sixteen characters that are taken literally (1 to 8): those
// that taking 1 and then 7, saturating, leaves 0.
QL_AVX2 inline __m256i Literals(__m256i units) {
  return _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(units, _mm256_set1_epi16(1)), _mm256_set1_epi16(7)),
                            _mm256_setzero_si256());
}

// Lanes of the sixteen cells from c[0] on that equal the three cells after
// them (c[18] is read).
QL_AVX2 inline __m256i RunStarts(const char16_t* c, __m256i units) {
  return _mm256_and_si256(
      _mm256_and_si256(_mm256_cmpeq_epi16(units, Load(c + 1)), _mm256_cmpeq_epi16(units, Load(c + 2))),
      _mm256_cmpeq_epi16(units, Load(c + 3)));
}

// Copies the sixteen characters from `block` on; the lanes of those taken
// literally.
QL_AVX2 inline __m256i CopyLiterals(const char16_t* chars, int32_t block, uint16_t* out) {
  const __m256i units = Load(chars + block);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + block), units);
  return Literals(units);
}

// The same, and the lanes of those that start a run of four.
QL_AVX2 inline __m256i CopyStep(const char16_t* chars, int32_t block, uint16_t* out) {
  const __m256i units = Load(chars + block);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + block), units);
  return _mm256_or_si256(Literals(units), RunStarts(chars + block, units));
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

QL_AVX2 bool IsOneAttributeQuick(const CellAttr* attrs, int32_t cols) {
  // The row in one attribute is the row equal to itself a cell further on.
  const auto* bytes = reinterpret_cast<const uint8_t*>(attrs);
  const int32_t length = static_cast<int32_t>(sizeof(CellAttr)) * (cols - 1);
  // Four vectors a step, the last one overlapping those before it.
  __m256i all = SameAsNextCell(bytes, length - 32);
  int32_t at = 0;
  for (; at + 128 <= length; at += 128)
    all = _mm256_and_si256(
        _mm256_and_si256(all, _mm256_and_si256(SameAsNextCell(bytes, at), SameAsNextCell(bytes, at + 32))),
        _mm256_and_si256(SameAsNextCell(bytes, at + 64), SameAsNextCell(bytes, at + 96)));
  for (; at + 32 <= length; at += 32) all = _mm256_and_si256(all, SameAsNextCell(bytes, at));
  return static_cast<uint32_t>(_mm256_movemask_epi8(all)) == 0xFFFFFFFF;
}

QL_AVX2 size_t EncodePlainTextQuick(const char16_t* chars, int32_t cols, uint16_t* out) {
  // A run of four or more that ends the row is folded; the cells before it
  // (or the whole row) must need no code: no run of four starts among them
  // and none is taken literally.
  const int32_t runStart = TrailingRunStart(chars, cols);
  const int32_t text = cols - runStart >= 4 ? runStart : cols;
  // Cells that could start a run of four within the text.
  const int32_t starts = text == cols ? cols - 3 : text;
  __m256i coded = _mm256_setzero_si256();
  if (starts >= kStep) {
    int32_t block = 0;
    for (; block + kStep <= starts; block += kStep) coded = _mm256_or_si256(coded, CopyStep(chars, block, out));
    // The last cells, in a block that overlaps the one before; and the
    // three at the end of the row, which cannot start a run.
    if (block < starts) coded = _mm256_or_si256(coded, CopyStep(chars, starts - kStep, out));
    if (text > starts) coded = _mm256_or_si256(coded, CopyLiterals(chars, text - kStep, out));
  } else if (text > 0) {
    // A text shorter than a block: its cells' lanes of the first block,
    // whose reads stay inside the row.
    const __m256i lanes = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<int16_t>(text)),
                                             _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    coded = _mm256_and_si256(lanes, CopyStep(chars, 0, out));
  }
  if (!_mm256_testz_si256(coded, coded)) return 0;
  size_t n = static_cast<size_t>(text);
  if (text < cols) {
    const char16_t repeated = chars[cols - 1];
    if (static_cast<uint16_t>(repeated - 1) < 8) out[n++] = kCodeLiteral;
    out[n++] = repeated;
    out[n++] = kCodeRepeat;
    out[n++] = static_cast<uint16_t>(cols - text);
  }
  return n;
}

#else

bool HasQuickRowForms() { return false; }
bool IsOneAttributeQuick(const CellAttr*, int32_t) { return false; }
size_t EncodePlainTextQuick(const char16_t*, int32_t, uint16_t*) { return 0; }

#endif

}  // namespace ql::history
