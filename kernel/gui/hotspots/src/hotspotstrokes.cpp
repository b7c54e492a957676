#include "guihotspots/hotspotstrokes.h"

#include "guihotspots/hotspotcolour.h"

namespace ql {
namespace {

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int stockBrush) {
  const RECT area{left, top, right, bottom};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(stockBrush)));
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
  HPEN pen = colour == kNoHotspotColour ? nullptr : CreatePen(PS_SOLID, 1, static_cast<COLORREF>(colour));
  const HGDIOBJ previousPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  if (pen) DeleteObject(pen);
}

}  // namespace ql
