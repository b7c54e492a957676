/*
 * Turns a colour index into a palette-relative colour reference by a bounds-checked table lookup.
 */
#include "palette.h"

#include <array>

namespace ql::gsc {
namespace {

// The palette-relative flag in a colour reference's high byte.
constexpr COLORREF kPaletteRelative = 0x02000000;

constexpr std::array<COLORREF, 16> kPalette = {
    RGB(0, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),   RGB(128, 0, 128),   RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),   RGB(255, 0, 255),   RGB(255, 255, 0), RGB(255, 255, 255),
};

}  // namespace

COLORREF PaletteColour(int index) {
  const COLORREF rgb = index >= 0 && index < static_cast<int>(kPalette.size()) ? kPalette[index] : RGB(0, 0, 0);
  // The flag is added to the fallback too: index 4 gives 0x02000080, while -1 and 16 both give
  // 0x02000000.
  return kPaletteRelative | rgb;
}

}  // namespace ql::gsc
