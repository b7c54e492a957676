#include "gui/hotspotframes.h"

#include "colours/attrmap.h"

namespace ql {
namespace {

COLORREF TextColour(const AttrMap& colours, const CellAttr& cell, uint32_t suppress, int32_t foreground) {
  if (foreground != kHotspotScreenColour) return static_cast<COLORREF>(foreground);
  return colours.PaletteColour(colours.GetDisplayAttr(cell, suppress).foreground);
}

void TextRow(HDC dc, COLORREF text, COLORREF background, const char16_t* characters, int32_t count, HFONT font,
             int32_t x, int32_t y, const INT* advances) {
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  SetBkColor(dc, background);
  SetTextColor(dc, text);
  ExtTextOutW(dc, x, y, 0, nullptr, characters, static_cast<UINT>(count), advances);
  if (previous) SelectObject(dc, previous);
}

}  // namespace

void HotspotTextOut(const AttrMap& colours, HDC dc, COLORREF background, const char16_t* text, int32_t count,
                    const CellAttr& cell, uint32_t suppress, HFONT font, int32_t x, int32_t y, int32_t foreground,
                    const INT* advances) {
  TextRow(dc, TextColour(colours, cell, suppress, foreground), background, text, count, font, x, y, advances);
}

void HotspotTextOutInverse(const AttrMap& colours, HDC dc, COLORREF background, const char16_t* text, int32_t count,
                           const CellAttr& cell, uint32_t suppress, HFONT font, int32_t x, int32_t y,
                           int32_t foreground, const INT* advances) {
  TextRow(dc, background, TextColour(colours, cell, suppress, foreground), text, count, font, x, y, advances);
}

}  // namespace ql
