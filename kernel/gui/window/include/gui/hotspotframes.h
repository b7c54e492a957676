// The frames of hotspot buttons (guihotspots/hotspotstrokes.h) and one row
// of a hotspot's text in its colours.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "guihotspots/hotspotstrokes.h"
#include "platform/gdi.h"

namespace ql {

class AttrMap;

// A hotspot colour that takes the screen's instead.
inline constexpr int32_t kHotspotScreenColour = -1;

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
