// The two character sets: "ASCII", with arrows for 18, 19 and 1A hex and
// the console's code page 437 above 127, and the "Alternate set", whose
// codes 5F to 7E hex draw lines.
#include <array>

#include "emulbase/codepage437.h"
#include "qnx/qnxtables.h"

namespace ql::qnx {
namespace {

constexpr uint16_t kAsciiFirst = 0x18;
constexpr size_t kAsciiCount = 232;
constexpr uint16_t kAlternateFirst = 0x20;
constexpr size_t kAlternateCount = 224;

// Where the console shows other characters than code page 437; the
// private-use code points are glyphs of the terminal window's symbol font.
constexpr CodeImage kUpperExceptions[] = {
    {0x88, 0x00E8}, {0x9C, 0x00AC}, {0x9E, 0xE287}, {0x9F, 0x0020}, {0xA6, 0xE288}, {0xA7, 0xE289}, {0xA8, 0x00B8},
    {0xA9, 0xE35E}, {0xAA, 0xE200}, {0xE3, 0x03A0}, {0xE6, 0x03C2}, {0xE7, 0x03B3}, {0xE9, 0x03B8}, {0xEC, 0x03C9},
    {0xEE, 0x0395}, {0xEF, 0x03B7}, {0xF6, 0xE203}, {0xF9, 0xE204}, {0xFA, 0x002E}, {0xFE, 0xE205}, {0xFF, 0x0020},
};

constexpr CodeImage kArrows[] = {{0x18, 0x2191}, {0x19, 0x2193}, {0x1A, 0x2192}};

// Codes 5F to 7E of the alternate set; those not listed show as in ASCII.
constexpr CodeImage kLineDrawing[] = {
    {0x5F, 0x0020}, {0x60, 0x2666}, {0x61, 0x2592}, {0x66, 0x00B0}, {0x67, 0x00B1}, {0x6A, 0x2518}, {0x6B, 0x2510},
    {0x6C, 0x250C}, {0x6D, 0x2514}, {0x6E, 0x253C}, {0x71, 0x2500}, {0x74, 0x251C}, {0x75, 0x2524}, {0x76, 0x2534},
    {0x77, 0x252C}, {0x78, 0x2502}, {0x79, 0x2264}, {0x7A, 0x2265}, {0x7B, 0x03A0}, {0x7D, 0x00A3}, {0x7E, 0x002E},
};

constexpr auto kUpperHalf = CodePage437Codes<128>(kCodePage437First, kUpperExceptions);

constexpr std::array<uint16_t, kAsciiCount> kAscii = [] {
  std::array<uint16_t, kAsciiCount> images{};
  for (size_t i = 0; i < kAsciiCount; ++i) {
    const size_t code = kAsciiFirst + i;
    images[i] = code < kCodePage437First ? static_cast<uint16_t>(code) : kUpperHalf[code - kCodePage437First];
  }
  for (const CodeImage& arrow : kArrows) images[arrow.code - kAsciiFirst] = arrow.image;
  return images;
}();

constexpr std::array<uint16_t, kAlternateCount> kAlternate = [] {
  std::array<uint16_t, kAlternateCount> images{};
  for (size_t i = 0; i < kAlternateCount; ++i) images[i] = kAscii[kAlternateFirst - kAsciiFirst + i];
  for (const CodeImage& line : kLineDrawing) images[line.code - kAlternateFirst] = line.image;
  return images;
}();

constexpr CharSetSource kCharSets[] = {
    {u"ASCII", kAsciiFirst, kAscii},
    {u"Alternate set", kAlternateFirst, kAlternate},
};
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

}  // namespace ql::qnx
