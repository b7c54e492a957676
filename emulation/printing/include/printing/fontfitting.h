// The printer fonts fitted to a device: the point size the device
// realises for the selected font, the face at a size no larger than a
// limit, and the font that fills a cell of the page.
#pragma once

#include <cstdint>
#include <string>

#include "print/printdevice.h"

namespace ql::printing {

inline constexpr LONG kNormalWeight = 500;
inline constexpr LONG kBoldWeight = 900;

// A printer font of the face (at most 31 characters): a height in the
// device's logical units as LOGFONTW has it (negative: the character
// height), or a width. Sizes in points follow the device's mapping mode.
LOGFONTW PrinterLogFont(const std::u16string& face, LONG height, LONG width = 0, LONG weight = kNormalWeight,
                        bool underline = false);

// The selected font's height (ascent plus descent) in points, rounded.
int32_t RealisedPointSize(ql::print::PrintDevice& device);

// Selects the face at a character height of size points, one point less
// while the device realises it above limit points, down to 1 point.
struct SizedFont {
  // The character height selected, in points; 0 when size is 0 or less
  // (nothing is selected then).
  int32_t characterSize = 0;
  // The size the device realises for it.
  int32_t pointSize = 0;
};
SizedFont SelectFontWithin(ql::print::PrintDevice& device, const std::u16string& face, int32_t size, int32_t limit);

// The font that fills a cell (logical units): as high as the cell, or,
// when its characters come out more than 2% wider than the cell, as wide
// as the cell. It is left selected.
struct FittedFont {
  LOGFONTW font{};
  // The realised size, 1 at least; 0 when the cell is empty.
  int32_t pointSize = 0;
};
FittedFont FitFontToCell(ql::print::PrintDevice& device, const std::u16string& face, int32_t cellWidth,
                         int32_t cellHeight);

}  // namespace ql::printing
