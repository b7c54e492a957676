// The two character sets (the text set and the line-drawing graphics
// set), the default tab stops and the attribute map.
#include <array>

#include "api/cellattr.h"
#include "emulbase/tabstops.h"
#include "prime25/prime25tables.h"

namespace ql::prime25 {
namespace {

constexpr std::array<uint16_t, 95> kText = [] {
  std::array<uint16_t, 95> images{};
  for (uint16_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(0x20 + i);
  return images;
}();

// Codes 0x20 to 0x7F: blanks but for the box corners, tees, lines and the
// cross; 0x5F shows nothing.
constexpr std::array<uint16_t, 96> kGraphics = [] {
  std::array<uint16_t, 96> images{};
  images.fill(0x0020);
  constexpr struct {
    uint16_t code;
    uint16_t image;
  } kDrawn[] = {
      {0x40, 0x250C}, {0x44, 0x2510}, {0x48, 0x2514}, {0x4C, 0x2518}, {0x50, 0x252C}, {0x54, 0x2524},
      {0x58, 0x251C}, {0x5C, 0x2534}, {0x60, 0x2500}, {0x64, 0x2502}, {0x68, 0x253C}, {0x78, 0x251C},
      {0x5F, 0x0000},
  };
  for (const auto& drawn : kDrawn) images[drawn.code - 0x20] = drawn.image;
  return images;
}();

constexpr CharSetSource kSets[] = {
    {u"Native text character set", 0x20, kText},
    {u"Native graphics character set", 0x20, kGraphics},
};
static_assert(std::size(kSets) == kCharSetCount);

// Code bit i gives flag kBitFlags[i].
constexpr uint32_t kBitFlags[] = {kCellHidden, kCellBlink, kCellReverse, kCellUnderline, kCellDim};

constexpr std::array<uint32_t, 32> kAttributeMap = [] {
  std::array<uint32_t, 32> map{};
  for (size_t code = 0; code < map.size(); ++code)
    for (size_t bit = 0; bit < std::size(kBitFlags); ++bit)
      if (code & (size_t{1} << bit)) map[code] |= kBitFlags[bit];
  return map;
}();
static_assert(kAttributeMap[5] == 0x90 && kAttributeMap[20] == 0x18 && kAttributeMap[31] == 0x9B);

}  // namespace

std::span<const CharSetSource> CharSets() { return kSets; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }
uint32_t AttributeFlags(int32_t code) { return kAttributeMap[static_cast<size_t>(code) & 31]; }

}  // namespace ql::prime25
