// The five character sets: glyphs for the control codes ("Low Character
// Set"), the PC's code page 437 with the console's own characters ("High
// Character Set"), the US and UK ASCII sets and the line-drawing graphics.
#include <array>

#include "emulbase/codepage437.h"
#include "scoconsole/scoconsoletables.h"

namespace ql::scoconsole {
namespace {

// The private-use code points are glyphs of the terminal window's symbol
// font.
constexpr std::array<uint16_t, 32> kLow = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE28A,  // 00
    0xE262, 0xE28C, 0xE28D, 0x2640, 0x2642, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0xE35D, 0x21AB,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0xE35E, 0x2194, 0x25B2, 0x25BC,  // 18
};

// Where the console shows other characters than code page 437.
constexpr CodeImage kHighExceptions[] = {
    {0x88, 0x00E8}, {0x9C, 0x00AC}, {0x9E, 0xE287}, {0x9F, 0x0020}, {0xA6, 0xE288}, {0xA7, 0xE289},
    {0xA8, 0x00B8}, {0xA9, 0xE35E}, {0xAA, 0xE200}, {0xE3, 0x03A0}, {0xE6, 0x03C2}, {0xE7, 0x03B3},
    {0xE9, 0x03B8}, {0xEC, 0x03C9}, {0xEE, 0x0395}, {0xEF, 0x03B7}, {0xF6, 0xE203}, {0xF9, 0xE204},
    {0xFA, 0x002E}, {0xFE, 0xE205}, {0xFF, 0x0020},
};
constexpr auto kHigh = CodePage437Codes<128>(0x80, kHighExceptions);

// 0x20 to 0x7F as themselves, 0x80 to 0xFF as the High Character Set but
// for the middle dot at 0xFA; the UK set shows a blank for "#".
constexpr std::array<uint16_t, 224> AsciiSet(bool uk) {
  std::array<uint16_t, 224> images{};
  for (size_t i = 0; i < 96; ++i) images[i] = static_cast<uint16_t>(0x20 + i);
  for (size_t i = 0; i < 128; ++i) images[96 + i] = kHigh[i];
  images[0xFA - 0x20] = 0x00B7;
  if (uk) images[0x23 - 0x20] = 0x0020;
  return images;
}
constexpr auto kUs = AsciiSet(false);
constexpr auto kUk = AsciiSet(true);

// Codes 0x5F to 0x7E: a light shade but for the line-drawing letters.
constexpr std::array<uint16_t, 32> kGraphics = [] {
  std::array<uint16_t, 32> images{};
  images.fill(0x2591);
  constexpr CodeImage kLines[] = {{0x6A, 0x2518}, {0x6B, 0x2510}, {0x6C, 0x250C}, {0x6D, 0x2514},
                                  {0x71, 0x2500}, {0x74, 0x251C}, {0x75, 0x2524}, {0x78, 0x2502}};
  for (const CodeImage& line : kLines) images[line.code - 0x5F] = line.image;
  return images;
}();

constexpr CharSetSource kCharSets[] = {
    {u"Low Character Set", 0x00, kLow}, {u"High Character Set", 0x80, kHigh}, {u"US ASCII set", 0x20, kUs},
    {u"UK ASCII set", 0x20, kUk},       {u"Graphics set", 0x5F, kGraphics},
};
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

}  // namespace ql::scoconsole
