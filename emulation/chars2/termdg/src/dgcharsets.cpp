// The 14 character sets for host codes 32-127, the blank soft sets and the
// designations that choose among them. Sets 5-13 show every code as itself
// until a user's character-map file says otherwise.
#include <algorithm>
#include <array>

#include "termdg/dgtables.h"

namespace ql::termdg {
namespace {

// Together these cover codes 32 to 127; index i of a set stands for code 32 + i.
constexpr uint16_t kFirst = 32;
constexpr size_t kCount = 96;
using Images = std::array<uint16_t, kCount>;

constexpr Images Identity() {
  Images images{};
  for (size_t i = 0; i < kCount; ++i) images[i] = static_cast<uint16_t>(kFirst + i);
  return images;
}

// The code is what the host sends, the image the Unicode character shown for it.
struct Glyph {
  uint16_t code;
  uint16_t image;
};

// The set is passed by value, so the base stays unchanged and can be shared. Codes must lie in 32
// to 127: "a" is 97 and replaces index 65. As the sets are built at compile time, a code outside
// the array fails to compile.
template <size_t N>
constexpr Images With(Images images, const Glyph (&glyphs)[N]) {
  for (const Glyph& glyph : glyphs) images[glyph.code - kFirst] = glyph.image;
  return images;
}

constexpr Images kIdentity = Identity();

constexpr Glyph kWordProcessingGlyphs[] = {{'a', 0x2666}, {'b', 0x25BA}, {'d', 0x25C4}};
// Codes without a glyph keep their own image, so "c" still shows as "c".
constexpr Images kWordProcessing = With(kIdentity, kWordProcessingGlyphs);

constexpr Glyph kLineDrawingGlyphs[] = {
    {'!', 0x250C}, {'"', 0x2510}, {'#', 0x2514}, {'$', 0x2518}, {'%', 0x252C}, {'&', 0x2524},
    {'\'', 0x251C}, {'(', 0x2534}, {')', 0x253C}, {'*', 0x2502}, {'+', 0x2500}, {'1', 0x2554},
    {'2', 0x2557}, {'3', 0x255A}, {'4', 0x255D}, {'5', 0x2566}, {'6', 0x2563}, {'7', 0x2560},
    {'8', 0x2569}, {'9', 0x256C}, {':', 0x2551}, {';', 0x2550},
};
constexpr Images kLineDrawing = With(kIdentity, kLineDrawingGlyphs);

// Every code blank but the international characters and the box pieces
// the set has.
constexpr Images Blanks() {
  Images images{};
  images.fill(0x20);
  return images;
}
constexpr Glyph kInternationalGlyphs[] = {
    {38, 0x0078},  {40, 0x00A3},  {43, 0x0069},  {44, 0x00BF},  {58, 0x0060},  {59, 0x00A7},  {60, 0xE28A},
    {61, 0x0022},  {62, 0x0027},  {63, 0x2191},  {67, 0x00C4},  {69, 0x00C5},  {70, 0x00C6},  {71, 0x00C7},
    {75, 0x00C9},  {77, 0x00EA},  {78, 0x00EE},  {79, 0x00EF},  {84, 0x00D6},  {86, 0x0030},  {91, 0x00DC},
    {93, 0x2534},  {96, 0x00E1},  {97, 0x00E0},  {98, 0x00E2},  {99, 0x00E4},  {101, 0x00E5}, {103, 0x00E7},
    {104, 0x00E9}, {105, 0x00EB}, {107, 0x00EB}, {108, 0x00ED}, {109, 0x00EC}, {111, 0x00EF}, {112, 0x252C},
    {113, 0x00F3}, {114, 0x250C}, {115, 0x2510}, {116, 0x00F6}, {117, 0x2518}, {118, 0x0030}, {120, 0x00FA},
    {121, 0x00F9}, {123, 0x00FC}, {124, 0x00DF},
};
// The base here is blank, so a code missing from the list, such as 65, shows a space instead of
// itself.
constexpr Images kInternational = With(Blanks(), kInternationalGlyphs);

// The position in this table is the set number, so the order must match the enumeration in
// dgtables.h and the designation characters below.
constexpr CharSetSource kCharSets[] = {
    {u"Keyboard character set", kFirst, kIdentity},
    {u"U.S. character set", kFirst, kIdentity},
    {u"Word processing set", kFirst, kWordProcessing},
    {u"Line drawing characters", kFirst, kLineDrawing},
    {u"Data General International", kFirst, kInternational},
    {u"United Kingdom set", kFirst, kIdentity},
    {u"French character set", kFirst, kIdentity},
    {u"German character set", kFirst, kIdentity},
    {u"Swedish/Finnish set", kFirst, kIdentity},
    {u"Spanish character set", kFirst, kIdentity},
    {u"Danish/Norwegian set", kFirst, kIdentity},
    {u"Swiss character set", kFirst, kIdentity},
    {u"Katakana G0 set", kFirst, kIdentity},
    {u"Katakana G1 set", kFirst, kIdentity},
};
// This catches a missing or extra set, but not two sets in the wrong order.
static_assert(std::size(kCharSets) == kCharSetCount);

// Soft sets 0-14 cover codes 33-94, set 15 codes 33-75.
constexpr std::array<uint16_t, 62> kSoftBlanks = [] {
  std::array<uint16_t, 62> images{};
  images.fill(0x20);
  return images;
}();
// Codes 33 to 75 make 43 images, against 62 for 33 to 94.
constexpr size_t kLastSoftSetCount = 43;

// The final characters of the ANSI-mode designations, set number by set
// number.
constexpr char16_t kDesignations[kCharSetCount + 1] = u"0@564AQKH123JI";

// RS F S 0 c: the national sets by c; RS F S 1 c: the word processing and
// line drawing sets.
struct Choice {
  char16_t c;
  int32_t set;
};
// Entries are found by character, so their order carries no meaning.
constexpr Choice kNationalChoices[] = {
    {u'0', kKeyboardSet}, {u'1', kUsSet},      {u'2', kUkSet},           {u'3', kFrenchSet},
    {u'4', kGermanSet},   {u'5', kSwedishSet}, {u'6', kSpanishSet},      {u'7', kDanishSet},
    {u'8', kSwissSet},    {u'9', kKatakanaG0Set}, {u'>', kInternationalSet}, {u'?', kKatakanaG1Set},
};
constexpr Choice kGraphicChoices[] = {{u'0', kWordProcessingSet}, {u'1', kLineDrawingSet}};

template <size_t N>
int32_t Find(const Choice (&choices)[N], char16_t c) {
  const auto found = std::find_if(std::begin(choices), std::end(choices), [c](const Choice& x) { return x.c == c; });
  // -1 passes through to the caller as "no set", the same value SetSelection starts with.
  return found == std::end(choices) ? -1 : found->set;
}

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

std::span<const uint16_t> SoftSetImages(int32_t number) {
  // Only soft set 15 gets the shorter span; both lengths view the same static blanks, so nothing
  // is allocated.
  return std::span<const uint16_t>(kSoftBlanks).first(number == kSoftSetCount - 1 ? kLastSoftSetCount
                                                                                  : kSoftBlanks.size());
}

int32_t DesignatedSet(char16_t c) {
  // The index of the match is the set number: "A" is at index 5, the United Kingdom set. The loop
  // stops before the string's terminator, so a zero character finds nothing and gives -1.
  for (int32_t set = 0; set < kCharSetCount; ++set)
    if (kDesignations[set] == c) return set;
  return -1;
}

SetSelection SelectedSet(char16_t c1, char16_t c2) {
  switch (c1) {
    case u'0':
      return {Find(kNationalChoices, c2), -1};
    case u'1':
      return {Find(kGraphicChoices, c2), -1};
    case u'2':
    case u'3': {
      // The first character chooses the base, 0 or 10, and the second is added to it: "3" and "5"
      // give soft set 15, while "3" and "6" give 16, which is out of range and becomes -1. At most
      // one of the two fields is ever set.
      const int32_t number = (c1 == u'2' ? 0 : 10) + c2 - u'0';
      return {-1, number >= 0 && number < kSoftSetCount ? number : -1};
    }
    default:
      return {};
  }
}

}  // namespace ql::termdg
