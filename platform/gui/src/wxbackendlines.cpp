// Pens and what they draw: lines with the end-point rule, polylines,
// outlined rectangles, and single pixels. Every line is made of filled pixel
// rectangles, so that its pixels are exactly those the rule names whatever
// the toolkit's own line drawing would do.
#include <algorithm>
#include <cstdlib>

#include "platform/errors.h"
#include "polygonfill.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// The pixels a pen of that width covers across a line at `at`.
int AcrossStart(int at, int width) { return at - width / 2; }

}  // namespace

HPEN WxBackend::CreatePen(int style, int width, COLORREF colour) {
  if (!OnGuiThread()) return nullptr;
  // A width below 1 becomes 1, so every line has at least one pixel across. The mask keeps the 24
  // colour bits.
  return reinterpret_cast<HPEN>(
      objects_.Add(std::make_unique<PenObject>(style, std::max(width, 1), colour & 0xFFFFFF)));
}

// The handle is looked up at each call. One that no longer names a pen gives the stock black pen,
// the stock array being indexed from WHITE_PEN.
PenObject& WxBackend::SelectedPen(ContextObject& context) {
  PenObject* pen = objects_.Pen(context.pen);
  return pen ? *pen : *objects_.Pen(stockPens_[BLACK_PEN - WHITE_PEN]);
}

// The caller must first give the DC a transparent pen and a brush of the pen's colour, since the
// line is painted as filled blocks. The painted area is added to `drawn`, which the caller hands
// to Touch. A null pen or equal end points leave it unchanged.
void WxBackend::DrawLine(wxDC& dc, const PenObject& pen, POINT from, POINT to, wxRect& drawn) {
  if (pen.style == PS_NULL || (from.x == to.x && from.y == to.y)) return;
  const auto fill = [&](const wxRect& block) {
    dc.DrawRectangle(block);
    drawn = drawn.IsEmpty() ? block : drawn.Union(block);
  };
  const int width = pen.width;
  if (from.y == to.y) {
    // From the start to the pixel before the end, in either direction.
    const int first = to.x > from.x ? from.x : to.x + 1;
    // From x 2 to 6 this gives pixels 2 to 5, and from 6 to 2 pixels 3 to 6: the start is painted
    // and the end is not.
    const int last = to.x > from.x ? to.x - 1 : from.x;
    // Across the line, a pen of width 3 at y 10 covers rows 9 to 11, and one of width 2 rows 9 and
    // 10.
    fill(wxRect(first, AcrossStart(from.y, width), last - first + 1, width));
    return;
  }
  if (from.x == to.x) {
    const int first = to.y > from.y ? from.y : to.y + 1;
    const int last = to.y > from.y ? to.y - 1 : from.y;
    fill(wxRect(AcrossStart(from.x, width), first, width, last - first + 1));
    return;
  }
  // A slanted line: the pixels of the straight path from the start, the end
  // left out, each a square of the pen's width.
  const int dx = std::abs(to.x - from.x);
  // dy is kept negative so that one error term serves both axes. From (0,0) to (4,2), dx is 4, dy
  // is -2 and the error starts at 2; the painted pixels are (0,0), (1,1), (2,1) and (3,2).
  const int dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1;
  const int stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  int x = from.x;
  int y = from.y;
  while (x != to.x || y != to.y) {
    fill(wxRect(AcrossStart(x, width), AcrossStart(y, width), width, width));
    // Both tests must use the error from before this step. When both pass, x and y move together
    // and the step is diagonal.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

BOOL WxBackend::MoveToEx(HDC dc, int x, int y, POINT* previous) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  // The old position is handed out before it is overwritten; a caller that does not want it passes
  // null.
  if (previous) *previous = context->position;
  context->position = POINT{x, y};
  return TRUE;
}

BOOL WxBackend::LineTo(HDC dc, int x, int y) {
  const POINT to{x, y};
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  const PenObject& pen = SelectedPen(*context);
  const Drawing target = DrawingDC(*context);
  if (!target) return FALSE;
  // DrawLine's blocks must have exactly the size it computes, so the toolkit's own outline is
  // turned off and the pen's colour goes into the brush.
  target->SetPen(*wxTRANSPARENT_PEN);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  wxRect drawn;
  DrawLine(*target, pen, context->position, to, drawn);
  // The position moves even when a null pen paints nothing, but stays as it was if there is no
  // drawing target.
  context->position = to;
  Touch(*context, drawn);
  return TRUE;
}

// The context's current position is neither used nor moved. Each inner point is painted as the
// start of the next segment, while the last point is left out. Fewer than two points draw nothing
// and still succeed.
BOOL WxBackend::Polyline(HDC dc, const POINT* points, int count) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  const PenObject& pen = SelectedPen(*context);
  const Drawing target = DrawingDC(*context);
  if (!target) return FALSE;
  target->SetPen(*wxTRANSPARENT_PEN);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  wxRect drawn;
  for (int i = 1; i < count; ++i) DrawLine(*target, pen, points[i - 1], points[i], drawn);
  Touch(*context, drawn);
  return TRUE;
}

COLORREF WxBackend::SetPixel(HDC dc, int x, int y, COLORREF colour) {
  ContextObject* context = UsableContext(dc);
  if (!context) return CLR_INVALID;
  const wxSize size = DrawingSize(*context);
  // Points outside the surface are refused before a drawing target is asked for. The failure value
  // cannot be mistaken for a colour, because returned colours are masked to 24 bits.
  if (x < 0 || y < 0 || x >= size.GetWidth() || y >= size.GetHeight()) return CLR_INVALID;
  const Drawing target = DrawingDC(*context);
  if (!target) return CLR_INVALID;
  const wxRect pixel(x, y, 1, 1);
  target->SetPen(*wxTRANSPARENT_PEN);
  target->SetBrush(wxBrush(ToColour(colour & 0xFFFFFF)));
  target->DrawRectangle(pixel);
  Touch(*context, pixel);
  return colour & 0xFFFFFF;
}

// R2_NOT: the fill inside the outline and the outline's band, each pixel
// inverted once.
BOOL WxBackend::InvertRectangle(ContextObject& context, int left, int top, int right, int bottom) {
  const PenObject& pen = SelectedPen(context);
  BrushObject* brush = objects_.Brush(context.brush);
  // Width 0 stands for no outline. With left 10, right 20 and width 3, the outer rectangle covers
  // columns 9 to 20 and the inner one 12 to 17, leaving bands of three columns centred on edge
  // pixels 10 and 19.
  const int width = pen.style == PS_NULL ? 0 : pen.width;
  // The band runs along the edge pixels, the pen centred on them.
  const wxRect outer(AcrossStart(left, width), AcrossStart(top, width), right - left - 1 + width,
                     bottom - top - 1 + width);
  wxRect inner = outer;
  inner.Deflate(width);
  if (brush && !brush->hollow && inner.width > 0 && inner.height > 0 && !Invert(context, inner)) return FALSE;
  if (width == 0 || outer.IsEmpty()) return TRUE;
  // With no inside left, opposite bands would overlap and invert shared pixels back again, so the
  // whole outer rectangle is inverted in one go.
  if (inner.width <= 0 || inner.height <= 0) return Invert(context, outer) ? TRUE : FALSE;
  // The top and bottom bands take the corners, and the side bands span only the inner height, so
  // no pixel lies in two bands.
  const wxRect bands[] = {
      wxRect(outer.x, outer.y, outer.width, width),
      wxRect(outer.x, inner.GetBottom() + 1, outer.width, width),
      wxRect(outer.x, inner.y, width, inner.height),
      wxRect(inner.GetRight() + 1, inner.y, width, inner.height),
  };
  for (const wxRect& band : bands)
    if (!Invert(context, band)) return FALSE;
  return TRUE;
}

BOOL WxBackend::Rectangle(HDC dc, int left, int top, int right, int bottom) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  // Corners may come in any order. After the swaps, right and bottom are the exclusive edges.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (context->drawMode == R2_NOT) return InvertRectangle(*context, left, top, right, bottom);
  const Drawing target = DrawingDC(*context);
  if (!target) return FALSE;
  wxRect drawn;
  target->SetPen(*wxTRANSPARENT_PEN);
  BrushObject* brush = objects_.Brush(context->brush);
  // The fill covers the edge pixels too, so the outline has to be painted after it.
  if (brush && !brush->hollow && right > left && bottom > top) {
    drawn = wxRect(left, top, right - left, bottom - top);
    target->SetBrush(wxBrush(ToColour(brush->colour)));
    target->DrawRectangle(drawn);
  }
  // The outline runs along the edge pixels and closes where it began.
  const PenObject& pen = SelectedPen(*context);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  // Each side leaves out its end, which the next side paints as its start. For 0, 0, 4, 3 the
  // sides paint 3, 2, 3 and 2 pixels: the ten edge pixels, once each with a one-pixel pen.
  const POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
  for (size_t i = 1; i < std::size(corners); ++i) DrawLine(*target, pen, corners[i - 1], corners[i], drawn);
  Touch(*context, drawn);
  return TRUE;
}

BOOL WxBackend::Polygon(HDC dc, const POINT* points, int count) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  const Drawing target = DrawingDC(*context);
  if (!target) return FALSE;
  wxRect drawn;
  target->SetPen(*wxTRANSPARENT_PEN);
  BrushObject* brush = objects_.Brush(context->brush);
  if (brush && brush->patterned) {
    // Pixel by pixel through the pattern, aligned to the context's origin.
    const wxBrush set(ToColour(context->backColour));
    const wxBrush clear(ToColour(context->textColour));
    for (const wxRect& run : PolygonInside(points, count)) {
      for (int x = run.x; x < run.x + run.width; ++x) {
        // Adding 8 before the second remainder keeps negative coordinates in step with the
        // pattern: -1 gives row or column 7. The highest bit is the leftmost pixel; a set bit
        // takes the background colour and a clear one the text colour.
        const bool bit = brush->pattern[((run.y % 8) + 8) % 8] & (0x80 >> (((x % 8) + 8) % 8));
        target->SetBrush(bit ? set : clear);
        target->DrawRectangle(x, run.y, 1, 1);
      }
      drawn = drawn.IsEmpty() ? run : drawn.Union(run);
    }
  } else if (brush && !brush->hollow) {
    target->SetBrush(wxBrush(ToColour(brush->colour)));
    for (const wxRect& run : PolygonInside(points, count)) {
      target->DrawRectangle(run);
      drawn = drawn.IsEmpty() ? run : drawn.Union(run);
    }
  }
  const PenObject& pen = SelectedPen(*context);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  // The remainder joins the last point back to the first, so the outline is closed without a
  // repeated point. It is painted over the fill and widens the same `drawn` area.
  for (int i = 0; i < count; ++i) DrawLine(*target, pen, points[i], points[(i + 1) % count], drawn);
  Touch(*context, drawn);
  return TRUE;
}

}  // namespace ql::gui
