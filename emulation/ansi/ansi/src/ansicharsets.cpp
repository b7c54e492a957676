// The four character sets: ASCII, the PC's code page 437 with the console's
// own characters as "Extended ASCII", and the line-drawing graphics sets in
// single and double lines.
#include <array>

#include "ansi/ansitables.h"
#include "emulbase/codepage437.h"

namespace ql::ansi {
namespace {

constexpr uint16_t kLowFirst = 0x20;
constexpr size_t kLowCount = 96;
constexpr uint16_t kHighFirst = 0x80;
constexpr size_t kHighCount = 127;

// Where the console shows other characters than code page 437; the
// private-use code points are glyphs of the terminal window's symbol font.
constexpr CodeImage kExtendedExceptions[] = {
    {0x88, 0x00E8}, {0x9C, 0x00AC}, {0x9E, 0xE287}, {0x9F, 0x0020}, {0xA6, 0xE288}, {0xA7, 0xE289}, {0xA8, 0x00B8},
    {0xA9, 0xE35E}, {0xAA, 0xE200}, {0xE3, 0x03A0}, {0xE6, 0x03C2}, {0xE7, 0x03B3}, {0xE9, 0x03B8}, {0xEC, 0x03C9},
    {0xEE, 0x0395}, {0xEF, 0x03B7}, {0xF6, 0xE203}, {0xF9, 0xE204}, {0xFA, 0x002E}, {0xFE, 0xE205},
};

// Graphics codes 0x5F to 0x7E; the others show themselves.
struct GraphicsImage {
  uint16_t code;
  uint16_t single;
  uint16_t doubled;
};
constexpr GraphicsImage kGraphics[] = {
    {0x5F, 0x0020, 0x0020}, {0x60, 0x2666, 0x2666}, {0x61, 0x2592, 0x2592}, {0x66, 0x00B0, 0x00B0},
    {0x67, 0x00B1, 0x00B1}, {0x6A, 0x2518, 0x255D}, {0x6B, 0x2510, 0x2557}, {0x6C, 0x250C, 0x2554},
    {0x6D, 0x2514, 0x255A}, {0x6E, 0x253C, 0x256C}, {0x71, 0x2500, 0x2550}, {0x74, 0x251C, 0x2560},
    {0x75, 0x2524, 0x2563}, {0x76, 0x2534, 0x2569}, {0x77, 0x252C, 0x2566}, {0x78, 0x2502, 0x2551},
    {0x79, 0x2264, 0x2264}, {0x7A, 0x2265, 0x2265}, {0x7B, 0x03A0, 0x03A0}, {0x7D, 0x00A3, 0x00A3},
    {0x7E, 0x002E, 0x002E},
};

constexpr std::array<uint16_t, kLowCount> kAscii = [] {
  std::array<uint16_t, kLowCount> images{};
  for (size_t i = 0; i < kLowCount; ++i) images[i] = static_cast<uint16_t>(kLowFirst + i);
  return images;
}();

constexpr std::array<uint16_t, kLowCount> GraphicsSet(bool doubled) {
  std::array<uint16_t, kLowCount> images = kAscii;
  for (const GraphicsImage& graphic : kGraphics)
    images[graphic.code - kLowFirst] = doubled ? graphic.doubled : graphic.single;
  return images;
}

constexpr auto kExtendedAscii = CodePage437Codes<kHighCount>(kHighFirst, kExtendedExceptions);
constexpr auto kSingleLine = GraphicsSet(false);
constexpr auto kDoubleLine = GraphicsSet(true);

constexpr CharSetSource kCharSets[] = {
    {u"ASCII", kLowFirst, kAscii},
    {u"Extended ASCII", kHighFirst, kExtendedAscii},
    {u"Graphics (single line box characters)", kLowFirst, kSingleLine},
    {u"Graphics (double line box characters)", kLowFirst, kDoubleLine},
};
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

}  // namespace ql::ansi
