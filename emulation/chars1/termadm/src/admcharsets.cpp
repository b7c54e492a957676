// The three character sets: "Normal character set" and "Monitor mode set"
// (equal by default) for host codes 32-255, and "LSI mode graphics set",
// codes 0-127 that LSI mode lays over display codes 128-255. The
// private-use code points are glyphs of the terminal window's symbol font.
#include <array>

#include "termadm/admtables.h"

namespace ql::termadm {
namespace {

constexpr uint16_t kNormalFirst = 32;
// 32 + 224 = 256, so the table ends exactly at code 255.
constexpr size_t kNormalCount = 224;
constexpr size_t kLsiCount = 128;
constexpr uint16_t kFullBlock = 0x2588;
constexpr uint16_t kSpace = 0x20;

// The glyph of code `first` + 8g + k of a block of eight-code groups.
constexpr uint16_t GroupedGlyph(size_t offset) {
  // The symbol font holds each group of eight in another order than the codes do. Offset 0 gives
  // 0xE213 + 3 = 0xE216, offset 3 gives 0xE213 itself, and offset 9 gives 0xE213 + 8 + 1 = 0xE21C.
  constexpr uint16_t kOrder[] = {3, 1, 5, 0, 4, 2, 6, 7};
  return static_cast<uint16_t>(0xE213 + 8 * (offset / 8) + kOrder[offset % 8]);
}

// Indexed by code - 224, so the eleven glyphs serve codes 224 to 234.
constexpr uint16_t kBoxDrawing[] = {0x2514, 0x2502, 0x250C, 0x251C, 0x2518, 0x2500,
                                    0x2534, 0x2510, 0x2524, 0x252C, 0x253C};

// The tests depend on their order: each range has only an upper bound and relies on the lines
// above having taken the lower codes and the single exceptions. Code 161 thus reaches GroupedGlyph
// with offset 0, and code 237 gives 0xE25C.
constexpr uint16_t NormalGlyph(size_t code) {
  if (code < 128) return static_cast<uint16_t>(code);
  if (code <= 145 || code == 160 || code == 255) return kSpace;
  if (code <= 154) return static_cast<uint16_t>(0xE251 + (code - 146));
  if (code == 155 || code == 156 || code == 223 || code == 235 || code == 236) return kFullBlock;
  if (code == 157 || code == 158) return static_cast<uint16_t>(0xE25A + (code - 157));
  if (code == 159) return 0xE35F;
  if (code <= 222) return GroupedGlyph(code - 161);
  if (code <= 234) return kBoxDrawing[code - 224];
  if (code <= 248) return static_cast<uint16_t>(0xE25C + (code - 237));
  return static_cast<uint16_t>(0xE20D + (code - 249));
}

// From code 33 on this mostly repeats the glyph that NormalGlyph gives for code + 128; the switch
// must come first because it holds the exceptions. Code 50 would otherwise get 0xE224 from its
// group instead of 0xE338.
constexpr uint16_t LsiGlyph(size_t code) {
  if (code <= 17 || code == 32 || code == 127) return kSpace;
  switch (code) {
    case 18: return 0xE2C4;
    case 24: return 0xE2BE;
    case 25: return kFullBlock;
    case 26: return 0xE2B9;
    case 27: return 0xE2BA;
    case 28: return 0xE329;
    case 29: return 0xE219;
    case 30: return 0xE2D8;
    case 31: return 0xE2D7;
    case 50: return 0xE338;
    case 107: return 0xE2BA;
    case 108: return kFullBlock;
    case 116: return 0xE207;
    default: break;
  }
  if (code <= 23) return static_cast<uint16_t>(0xE253 + (code - 19));
  if (code <= 94) return GroupedGlyph(code - 33);
  // Codes 95 to 106 become 223 to 234: the full block, then the eleven box-drawing glyphs.
  if (code <= 106) return NormalGlyph(code + 128);
  if (code <= 115) return static_cast<uint16_t>(0xE25C + (code - 109));
  if (code <= 120) return static_cast<uint16_t>(0xE264 + (code - 117));
  return static_cast<uint16_t>(0xE20D + (code - 121));
}

// Built at compile time; index i holds the glyph of code 32 + i.
constexpr std::array<uint16_t, kNormalCount> kNormal = [] {
  std::array<uint16_t, kNormalCount> images{};
  for (size_t i = 0; i < kNormalCount; ++i) images[i] = NormalGlyph(kNormalFirst + i);
  return images;
}();

constexpr std::array<uint16_t, kLsiCount> kLsi = [] {
  std::array<uint16_t, kLsiCount> images{};
  for (size_t i = 0; i < kLsiCount; ++i) images[i] = LsiGlyph(i);
  return images;
}();
// Checks the group order at offsets 0 and 3, and that both sets start their groups with the same
// glyph.
static_assert(kLsi[33] == 0xE216 && kLsi[36] == 0xE213 && kNormal[161 - 32] == 0xE216);

// The rows must stand in the order of kNormalCharSet, kMonitorCharSet and kLsiGraphicsCharSet,
// which index the loaded sets; the assertion below checks only their number.
constexpr CharSetSource kCharSets[] = {
    {u"Normal character set", kNormalFirst, kNormal},
    {u"Monitor mode set", kNormalFirst, kNormal},
    {u"LSI mode graphics set", 0, kLsi},
};
static_assert(std::size(kCharSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }

}  // namespace ql::termadm
