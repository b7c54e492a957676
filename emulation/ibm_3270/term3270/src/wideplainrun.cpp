// The wide plain-run writer: 32 cells a block in 512-bit registers. The
// block's codes are gathered from the cells' second words in one
// permutation, looked up in the table of 256 characters held in eight
// registers (four two-register permutations, then the code's top two bits
// choose among them), and stored whole; the run's attribute goes out as
// three registers holding its six bytes over and over.
#include "term3270/wideplainrun.h"

#include <array>
#include <cstddef>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ql::ibm3270 {

#if defined(__x86_64__)

namespace {

#define QL_WIDE_TARGET [[gnu::target("avx512f,avx512bw,avx512vbmi")]]

static_assert(sizeof(CellAttr) == 6 && kWidePlainCells * sizeof(CellAttr) == 3 * 64);

// The byte of the attribute word that each byte of the three registers of
// a block's attributes takes: byte i of register k is byte (64 k + i) mod 6
// of the attribute.
constexpr std::array<uint8_t, 3 * 64> PatternIndex() {
  std::array<uint8_t, 3 * 64> index{};
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<uint8_t>(i % sizeof(CellAttr));
  return index;
}
constexpr std::array<uint8_t, 3 * 64> kPatternIndex = PatternIndex();

// The words of a block's two registers that hold its codes: each cell's
// second.
constexpr std::array<uint16_t, kWidePlainCells> CodeWords() {
  std::array<uint16_t, kWidePlainCells> words{};
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(2 * i + 1);
  return words;
}
constexpr std::array<uint16_t, kWidePlainCells> kCodeWords = CodeWords();

QL_WIDE_TARGET inline __m512i Load(const void* from) { return _mm512_loadu_si512(from); }

QL_WIDE_TARGET int32_t WriteBlocks(const uint16_t* cells, const char16_t* shown, uint64_t attribute,
                                   char16_t* characters, CellAttr* attributes, int32_t column, int32_t runEnd,
                                   int32_t blockEnd, bool& stopped) {
  __m512i table[8];
  for (size_t i = 0; i < 8; ++i) table[i] = Load(shown + kWidePlainCells * i);
  const __m512i word = _mm512_set1_epi64(static_cast<long long>(attribute));
  const __m512i pattern0 = _mm512_permutexvar_epi8(Load(kPatternIndex.data()), word);
  const __m512i pattern1 = _mm512_permutexvar_epi8(Load(kPatternIndex.data() + 64), word);
  const __m512i pattern2 = _mm512_permutexvar_epi8(Load(kPatternIndex.data() + 128), word);
  const __m512i notPlain = _mm512_set1_epi32(static_cast<int>(kNotPlainCell));
  const __m512i codeWords = Load(kCodeWords.data());
  const __m512i bit6 = _mm512_set1_epi16(0x40);
  const __m512i bit7 = _mm512_set1_epi16(0x80);
  while (column < runEnd && column + kWidePlainCells <= blockEnd) {
    const uint16_t* const block = cells + 2 * static_cast<ptrdiff_t>(column);
    const __m512i first = Load(block);
    const __m512i second = Load(block + kWidePlainCells);
    const uint32_t plain = _mm512_testn_epi32_mask(first, notPlain) |
                           static_cast<uint32_t>(_mm512_testn_epi32_mask(second, notPlain)) << 16;
    // A permutation of words reads the low six bits of each code: which of
    // its two registers, and which word there.
    const __m512i codes = _mm512_permutex2var_epi16(first, codeWords, second);
    const __m512i below64 = _mm512_permutex2var_epi16(table[0], codes, table[1]);
    const __m512i below128 = _mm512_permutex2var_epi16(table[2], codes, table[3]);
    const __m512i below192 = _mm512_permutex2var_epi16(table[4], codes, table[5]);
    const __m512i below256 = _mm512_permutex2var_epi16(table[6], codes, table[7]);
    const __mmask32 sixth = _mm512_test_epi16_mask(codes, bit6);
    const __mmask32 seventh = _mm512_test_epi16_mask(codes, bit7);
    const __m512i low = _mm512_mask_blend_epi16(sixth, below64, below128);
    const __m512i high = _mm512_mask_blend_epi16(sixth, below192, below256);
    _mm512_storeu_si512(characters + column, _mm512_mask_blend_epi16(seventh, low, high));
    auto* const bytes = reinterpret_cast<unsigned char*>(attributes + column);
    _mm512_storeu_si512(bytes, pattern0);
    _mm512_storeu_si512(bytes + 64, pattern1);
    _mm512_storeu_si512(bytes + 128, pattern2);
    if (plain != ~uint32_t{0}) {
      column += __builtin_ctz(~plain);
      stopped = true;
      return column;
    }
    column += kWidePlainCells;
  }
  return column;
}

#undef QL_WIDE_TARGET

// Asked once, when the module is loaded (before which the processor's
// features must be read). QL_NARROW_VECTORS in the environment turns the
// wide writer off, as on a machine without it.
bool MachineHasWideVectors() {
  if (std::getenv("QL_NARROW_VECTORS")) return false;
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
}
const bool kWideAvailable = MachineHasWideVectors();

}  // namespace

bool WidePlainRunsAvailable() { return kWideAvailable; }

int32_t WritePlainRunWide(const uint16_t* cells, const char16_t* shown, uint64_t attribute, char16_t* characters,
                          CellAttr* attributes, int32_t column, int32_t runEnd, int32_t blockEnd, bool& stopped) {
  stopped = false;
  return WriteBlocks(cells, shown, attribute, characters, attributes, column, runEnd, blockEnd, stopped);
}

#else

bool WidePlainRunsAvailable() { return false; }

int32_t WritePlainRunWide(const uint16_t*, const char16_t*, uint64_t, char16_t*, CellAttr*, int32_t column, int32_t,
                          int32_t, bool& stopped) {
  stopped = false;
  return column;
}

#endif

}  // namespace ql::ibm3270
