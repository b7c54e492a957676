#include "historyplainrow.h"

#include <bit>
#include <cstring>

#include "display/historyrecord.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define QL_HISTORY_PLAIN_ROWS 1
#include <immintrin.h>
#endif

namespace ql::history {

#if QL_HISTORY_PLAIN_ROWS

namespace {

constexpr int32_t kStep = 16;

#define QL_AVX2 __attribute__((target("avx2")))

QL_AVX2 inline __m256i Load(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
QL_AVX2 inline void Store(void* at, __m256i units) { _mm256_storeu_si256(static_cast<__m256i*>(at), units); }
QL_AVX2 inline __m256i Both(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
QL_AVX2 inline __m256i SameBytes(__m256i a, __m256i b) { return _mm256_cmpeq_epi8(a, b); }

// The attributes of the first sixteen cells fill three vectors exactly
// (96 bytes); a vector anywhere in a row in one attribute equals the one of
// those three that starts at the same byte of a cell.
static_assert(sizeof(CellAttr) == 6 && 96 % sizeof(CellAttr) == 0);
// The vector that ends a row starts 32 bytes before a cell boundary: at the
// same place in a cell as the third.
static_assert((sizeof(CellAttr) - 32 % sizeof(CellAttr)) % sizeof(CellAttr) == 64 % sizeof(CellAttr));

// The lanes of the 96 bytes from `at` on that equal those of the first
// sixteen cells.
QL_AVX2 inline __m256i SameCells(const uint8_t* at, __m256i first, __m256i second, __m256i third) {
  return Both(Both(SameBytes(Load(at), first), SameBytes(Load(at + 32), second)), SameBytes(Load(at + 64), third));
}

// Whether every cell of the row (at least kPlainRowCells) has the first
// cell's attribute: the first sixteen cells compared with themselves a cell
// further on, every vector after them with the vector of the first sixteen
// at the same place in a cell.
QL_AVX2 bool IsOneAttributeByVectors(const CellAttr* attrs, int32_t cols) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(attrs);
  const int32_t length = static_cast<int32_t>(sizeof(CellAttr)) * cols;
  const __m256i first = Load(bytes);
  const __m256i second = Load(bytes + 32);
  const __m256i third = Load(bytes + 64);
  __m256i all = Both(Both(SameBytes(first, Load(bytes + 6)), SameBytes(second, Load(bytes + 38))),
                     SameBytes(Load(bytes + 58), third));
  int32_t at = 96;
  for (; at + 192 <= length; at += 192)
    all = Both(all, Both(SameCells(bytes + at, first, second, third), SameCells(bytes + at + 96, first, second, third)));
  if (at + 96 <= length) {
    all = Both(all, SameCells(bytes + at, first, second, third));
    at += 96;
  }
  if (at + 32 <= length) {
    all = Both(all, SameBytes(Load(bytes + at), first));
    if (at + 64 <= length) all = Both(all, SameBytes(Load(bytes + at + 32), second));
  }
  all = Both(all, SameBytes(Load(bytes + length - 32), third));
  return static_cast<uint32_t>(_mm256_movemask_epi8(all)) == 0xFFFFFFFF;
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

// The characters less 1, for the lowest of them to tell whether any is
// taken literally (1 to 8): 0 less 1 is the highest.
QL_AVX2 inline __m256i LessOne(__m256i units) { return _mm256_sub_epi16(units, _mm256_set1_epi16(1)); }

// Copies the sixteen characters from `block` on; the lowest of them less 1
// goes into `lowest`.
QL_AVX2 inline void CopyBlock(const char16_t* chars, int32_t block, uint16_t* out, __m256i& lowest) {
  const __m256i units = Load(chars + block);
  Store(out + block, units);
  lowest = _mm256_min_epu16(lowest, LessOne(units));
}

// The same, and the lanes of those that equal the three cells after them
// into `runs` (chars[block + 18] is read).
QL_AVX2 inline void CopyStep(const char16_t* chars, int32_t block, uint16_t* out, __m256i& lowest, __m256i& runs) {
  const char16_t* c = chars + block;
  const __m256i units = Load(c);
  Store(out + block, units);
  lowest = _mm256_min_epu16(lowest, LessOne(units));
  runs = _mm256_or_si256(
      runs, Both(Both(_mm256_cmpeq_epi16(units, Load(c + 1)), _mm256_cmpeq_epi16(units, Load(c + 2))),
                 _mm256_cmpeq_epi16(units, Load(c + 3))));
}

// Copies the text of `text` cells to `out`, sixteen cells a step, and
// answers whether it needs no code: no run of four starting at one of its
// first `starts` cells (the others cannot start one) and no character taken
// literally. Only the first `text` words of `out` are written, and of a
// text shorter than a block the first sixteen. The row has at least
// kPlainRowCells cells and three after the first `starts`.
QL_AVX2 bool CopyCodeFreeText(const char16_t* chars, int32_t text, int32_t starts, uint16_t* out) {
  __m256i lowest = _mm256_set1_epi16(-1);
  __m256i runs = _mm256_setzero_si256();
  if (text >= kStep) {
    int32_t block = 0;
    for (; block + kStep <= starts; block += kStep) CopyStep(chars, block, out, lowest, runs);
    // The last starts, in a block that overlaps the one before; then the
    // cells after them, which can only be taken literally.
    if (block < starts) CopyStep(chars, starts - kStep, out, lowest, runs);
    if (text > starts) CopyBlock(chars, text - kStep, out, lowest);
  } else if (text > 0) {
    // A text shorter than a block (its starts are all its cells): its
    // cells' lanes of the first block, whose reads stay inside the row.
    const __m256i lanes = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<int16_t>(text)),
                                             _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    CopyStep(chars, 0, out, lowest, runs);
    runs = Both(runs, lanes);
    lowest = _mm256_or_si256(lowest, _mm256_andnot_si256(lanes, _mm256_set1_epi16(-1)));
  }
  // Any lowest character less 1 below 8 is one taken literally.
  const __m256i literals = _mm256_cmpeq_epi16(_mm256_subs_epu16(lowest, _mm256_set1_epi16(7)), _mm256_setzero_si256());
  const __m256i coded = _mm256_or_si256(runs, literals);
  return _mm256_testz_si256(coded, coded) != 0;
}

constexpr bool IsLiteral(char16_t c) { return static_cast<uint16_t>(c - 1) < 8; }

// Asked once, when the library is loaded, so that asking costs one load.
const bool hasPlainRowForms = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

bool HasPlainRowForms() { return hasPlainRowForms; }

QL_AVX2 size_t EncodePlainRow(const char16_t* chars, const CellAttr* attrs, int32_t cols, uint8_t lineAttr,
                              bool keepAttrs, uint16_t* out, bool& oneAttribute) {
  oneAttribute = IsOneAttributeByVectors(attrs, cols);
  if (!oneAttribute || (attrs[0].flags & kTextFlags)) return 0;
  // A run of four or more that ends the row is folded; the cells before it
  // (or the whole row) must need no code.
  const int32_t runStart = TrailingRunStart(chars, cols);
  const int32_t text = cols - runStart >= 4 ? runStart : cols;
  // Cells that could start a run of four within the text: the last three
  // of a whole row cannot, nor can a cell whose run would reach the folded
  // one (the cell before the fold differs from it).
  const int32_t starts = text == cols ? cols - 3 : text;
  out[1] = kRecordMark;
  out[2] = RecordFlags(lineAttr, keepAttrs);
  if (!CopyCodeFreeText(chars, text, starts, out + 3)) return 0;
  size_t n = 3 + static_cast<size_t>(text);
  if (text < cols) {
    const char16_t repeated = chars[cols - 1];
    if (IsLiteral(repeated)) out[n++] = kCodeLiteral;
    out[n++] = repeated;
    out[n++] = kCodeRepeat;
    out[n++] = static_cast<uint16_t>(cols - text);
  }
  out[n++] = kCodeEndOfText;
  if (keepAttrs) {
    out[n++] = kCodeAttributes;
    PutAttributeRun(out + n, attrs[0], cols);
    n += 4;
  }
  const auto length = static_cast<uint16_t>((n + 1) * 2);
  out[0] = length;
  out[n++] = length;
  return n;
}

#else

bool HasPlainRowForms() { return false; }
size_t EncodePlainRow(const char16_t*, const CellAttr*, int32_t, uint8_t, bool, uint16_t*, bool& oneAttribute) {
  oneAttribute = false;
  return 0;
}

#endif

}  // namespace ql::history
