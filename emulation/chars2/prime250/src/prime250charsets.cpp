// The four character sets, each for host codes 32-127: "Standard character
// set", "Alternate character set" (the codes' Latin-1 upper half), "Line
// drawing font" and "Block drawing font". The private-use code points are
// glyphs of the terminal window's symbol font.
#include <array>
#include <iterator>

#include "prime250/prime250tables.h"
#include "emulbase/tabstops.h"

namespace ql::prime250 {
namespace {

constexpr uint16_t kFirst = 32;
constexpr size_t kCount = 96;
constexpr uint16_t kShade = 0x2592;
constexpr uint16_t kFullBlock = 0x2588;
constexpr uint16_t kFirstLineGlyph = 0xE205;
constexpr uint16_t kFirstBlockGlyph = 0xE222;

template <typename Glyph>
constexpr std::array<uint16_t, kCount> Images(Glyph glyph) {
  std::array<uint16_t, kCount> images{};
  for (size_t i = 0; i < kCount; ++i) images[i] = glyph(static_cast<uint16_t>(kFirst + i));
  return images;
}

constexpr auto kStandard = Images([](uint16_t code) { return code == 127 ? kShade : code; });
constexpr auto kAlternate = Images([](uint16_t code) { return static_cast<uint16_t>(code + 128); });
// A code whose low three bits are k (1-7) shows line glyph k.
constexpr auto kLineDrawing = Images([](uint16_t code) {
  const uint16_t k = code & 7;
  return k == 0 ? code : static_cast<uint16_t>(kFirstLineGlyph + k);
});
// Eight glyphs a half row of sixteen codes.
constexpr auto kBlockDrawing = Images([](uint16_t code) {
  if (code == 0x77 || code == 0x7F) return kFullBlock;
  return static_cast<uint16_t>(kFirstBlockGlyph + 8 * ((code - 32) / 16) + code % 8);
});
static_assert(kLineDrawing[u'!' - kFirst] == 0xE206 && kBlockDrawing[u'v' - kFirst] == 0xE250);

constexpr CharSetSource kCharSets[] = {
    {u"Standard character set", kFirst, kStandard},
    {u"Alternate character set", kFirst, kAlternate},
    {u"Line drawing font", kFirst, kLineDrawing},
    {u"Block drawing font", kFirst, kBlockDrawing},
};
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::prime250
