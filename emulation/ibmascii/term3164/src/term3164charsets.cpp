// The default images of the five sets. The values from U+E000 are
// private-use glyphs of the terminal window's symbol font.
#include "term3164/term3164charsets.h"

#include <array>
#include <utility>

namespace ql::term3164 {
namespace {

// The image a sparse set gives to each code it has no entry for, so an unlisted host code shows as
// a blank.
constexpr uint16_t kSpace = 0x20;

// Indexed by the control code itself, as the set starts at 0x00: code 0x0D takes entry 13, U+266A.
constexpr std::array<uint16_t, 32> kControlImages = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE28A, 0xE262, 0xE28C, 0xE28D,
    0x2640, 0x2642, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0xE35D, 0x21AB, 0x2191, 0x2193, 0x2192, 0x2190, 0xE35E, 0x2194, 0x25B2, 0x25BC,
};

constexpr std::array<uint16_t, 1> kDeleteImage = {0x2588};

// Codes 0x20 to 0x7E stand for themselves. The run ends one short of 0x7F, which the delete set
// covers.
constexpr std::array<uint16_t, 95> kAsciiImages = [] {
  std::array<uint16_t, 95> images{};
  for (size_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(0x20 + i);
  return images;
}();

using CodeImage = std::pair<uint8_t, uint16_t>;

// Pairs of host code and image. Codes must lie in 0x20-0x7E, the 95 codes of the table built from
// them.
constexpr CodeImage kGraphics[] = {
    {0x32, 0x00B2}, {0x3C, 0x25BA}, {0x3D, 0x25C4}, {0x3E, 0x25B2}, {0x3F, 0x25BC}, {0x6A, 0x2518},
    {0x6B, 0x2510}, {0x6C, 0x250C}, {0x6D, 0x2514}, {0x6E, 0x253C}, {0x6F, 0x258C}, {0x70, 0x2590},
    {0x71, 0x2500}, {0x72, 0x2584}, {0x73, 0x2580}, {0x74, 0x251C}, {0x75, 0x2524}, {0x76, 0x2534},
    {0x77, 0x252C}, {0x78, 0x2502}, {0x79, 0xE287}, {0x7A, 0x2510}, {0x7B, 0x2518}, {0x7C, 0x2514},
    {0x7D, 0x250C}, {0x7E, 0x2588},
};

constexpr CodeImage kAlternates[] = {
    {0x30, 0x00B0}, {0x42, 0x00C5}, {0x47, 0x00C7}, {0x49, 0x00C9}, {0x5C, 0x00DC}, {0x60, 0x00E0},
    {0x62, 0x00E2}, {0x67, 0x00E7}, {0x68, 0x00E8}, {0x69, 0x00E9}, {0x6A, 0x00EA}, {0x6B, 0x00EB},
    {0x6E, 0x00EE}, {0x6F, 0x00EF}, {0x74, 0x00F4}, {0x79, 0x00F9}, {0x7B, 0x00FB}, {0x7C, 0x00FC},
};

// Spaces from code `first` on, with the listed codes' images.
template <size_t Count, size_t Listed>
constexpr std::array<uint16_t, Count> Sparse(uint8_t first, const CodeImage (&listed)[Listed]) {
  std::array<uint16_t, Count> images{};
  images.fill(kSpace);
  // A code becomes an index by taking off the set's first code: 0x6C from 0x20 is entry 76. Since
  // the tables are constexpr, a code outside the set stops the build instead of writing past the
  // array.
  for (const auto& [code, image] : listed) images[code - first] = image;
  return images;
}

constexpr auto kGraphicsImages = Sparse<95>(0x20, kGraphics);
constexpr auto kAlternateImages = Sparse<128>(0x00, kAlternates);
// Checks one entry per table, which catches a first code that doesn't fit the list.
static_assert(kGraphicsImages[0x6C - 0x20] == 0x250C && kAlternateImages[0x42] == 0x00C5);

// The position here is the set index that page records store in charSets, so the order must follow
// the enum from kControlCharacterSet on. The code in each entry must equal the first code its
// images were built with.
constexpr CharSetSource kCharSets[] = {
    {u"ASCII control characters", 0x00, kControlImages},
    {u"Delete character", 0x7F, kDeleteImage},
    {u"ASCII", 0x20, kAsciiImages},
    {u"Special graphics", 0x20, kGraphicsImages},
    {u"Alternate characters", 0x00, kAlternateImages},
};
// Guards the number of sets only; a swapped order would still compile.
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

}  // namespace ql::term3164
