// The strokes of a hotspot button, as the terminal window draws its
// hotspots and the configuration's hotspot editor its style sample: the
// light and dark edges of a raised bevel, its grey corner pixels, and a
// one-pixel outline.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace ql {

// White left pixel column and top pixel row.
void DrawBevelLight(HDC dc, const RECT& rect);
// Dark grey right pixel column and bottom pixel row.
void DrawBevelDark(HDC dc, const RECT& rect);
// Grey top-right and bottom-left corner pixels.
void DrawBevelCorners(HDC dc, const RECT& rect);
// The light and dark edges with their corners: a raised button.
void DrawBevelRaised(HDC dc, const RECT& rect);
// The outline in a one-pixel pen of the colour, or the stock black pen for
// -1; nothing is filled.
void DrawFrameRect(HDC dc, const RECT& rect, int32_t colour);

}  // namespace ql
