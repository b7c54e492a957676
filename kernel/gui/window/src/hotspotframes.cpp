#include "gui/hotspotframes.h"

#include "colours/attrmap.h"

namespace ql {
namespace {

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int stockBrush) {
  const RECT area{left, top, right, bottom};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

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

void DrawBevelLight(HDC dc, const RECT& rect) {
  Fill(dc, rect.left, rect.top, rect.left + 1, rect.bottom, WHITE_BRUSH);
  Fill(dc, rect.left, rect.top, rect.right, rect.top + 1, WHITE_BRUSH);
}

void DrawBevelDark(HDC dc, const RECT& rect) {
  Fill(dc, rect.right - 1, rect.top, rect.right, rect.bottom, DKGRAY_BRUSH);
  Fill(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, DKGRAY_BRUSH);
}

void DrawBevelCorners(HDC dc, const RECT& rect) {
  Fill(dc, rect.right - 1, rect.top, rect.right, rect.top + 1, GRAY_BRUSH);
  Fill(dc, rect.left, rect.bottom - 1, rect.left + 1, rect.bottom, GRAY_BRUSH);
}

void DrawBevelRaised(HDC dc, const RECT& rect) {
  DrawBevelLight(dc, rect);
  DrawBevelDark(dc, rect);
  DrawBevelCorners(dc, rect);
}

void DrawFrameRect(HDC dc, const RECT& rect, int32_t colour) {
  HPEN pen = colour == kHotspotScreenColour ? nullptr : CreatePen(PS_SOLID, 1, static_cast<COLORREF>(colour));
  const HGDIOBJ previousPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  if (pen) DeleteObject(pen);
}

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
