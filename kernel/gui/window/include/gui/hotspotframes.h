// The frames of hotspot buttons: the light and dark edges of a raised
// bevel, its grey corner pixels, and a one-pixel outline; and one row of a
// hotspot's text in its colours.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "platform/gdi.h"

namespace ql {

class AttrMap;

// A hotspot colour that takes the screen's instead.
inline constexpr int32_t kHotspotScreenColour = -1;

// White left pixel column and top pixel row.
void DrawBevelLight(HDC dc, const RECT& rect);
// Dark grey right pixel column and bottom pixel row.
void DrawBevelDark(HDC dc, const RECT& rect);
// Grey top-right and bottom-left corner pixels.
void DrawBevelCorners(HDC dc, const RECT& rect);
// The light and dark edges with their corners: a raised button.
void DrawBevelRaised(HDC dc, const RECT& rect);
// The outline in a one-pixel pen of the colour, or the stock black pen for
// kHotspotScreenColour; nothing is filled.
void DrawFrameRect(HDC dc, const RECT& rect, int32_t colour);

// One text row at (x, y) on the advances, in the font: the text colour
// `foreground`, or for kHotspotScreenColour the colour the attribute map
// gives the cell's attribute (with the suppressed bits); the background
// behind every character. The font selected before comes back.
void HotspotTextOut(const AttrMap& colours, HDC dc, COLORREF background, const char16_t* text, int32_t count,
                    const CellAttr& cell, uint32_t suppress, HFONT font, int32_t x, int32_t y, int32_t foreground,
                    const INT* advances);
// The same with the two colours exchanged.
void HotspotTextOutInverse(const AttrMap& colours, HDC dc, COLORREF background, const char16_t* text, int32_t count,
                           const CellAttr& cell, uint32_t suppress, HFONT font, int32_t x, int32_t y,
                           int32_t foreground, const INT* advances);

}  // namespace ql
