// The font value kept in property sets and handed to the terminal window,
// and the conversions between font sizes in points and in device pixels.
#pragma once

#include <string_view>

#include "platform/win32types.h"

namespace ql {

struct TFontSpec {
  LOGFONTW logFont;
  float scale;

  // The default font for a face: normal weight, OEM character set, string
  // output precision, stroke clipping, draft quality, fixed pitch of the
  // modern family. The face name is cut to 31 characters.
  explicit TFontSpec(std::u16string_view faceName);

  // A copy of the logical font, with scale 1.
  static TFontSpec FromLogFont(const LOGFONTW& logFont);
};
static_assert(sizeof(TFontSpec) == 96);

// |pixels x -72 / vertical dots per inch|, integer division, using the
// device context's resolution or, without one, the screen's. 0 when the
// context reports no resolution.
int PixelsToPoints(int pixels, HDC dc = nullptr);

// points x vertical dots per inch / 72, integer division.
int PointsToPixels(int points, HDC dc = nullptr);

}  // namespace ql
