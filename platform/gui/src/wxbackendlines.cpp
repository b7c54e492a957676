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
  return reinterpret_cast<HPEN>(
      objects_.Add(std::make_unique<PenObject>(style, std::max(width, 1), colour & 0xFFFFFF)));
}

PenObject& WxBackend::SelectedPen(ContextObject& context) {
  PenObject* pen = objects_.Pen(context.pen);
  return pen ? *pen : *objects_.Pen(stockPens_[BLACK_PEN - WHITE_PEN]);
}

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
    const int last = to.x > from.x ? to.x - 1 : from.x;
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
  const int dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1;
  const int stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  int x = from.x;
  int y = from.y;
  while (x != to.x || y != to.y) {
    fill(wxRect(AcrossStart(x, width), AcrossStart(y, width), width, width));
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
  target->SetPen(*wxTRANSPARENT_PEN);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  wxRect drawn;
  DrawLine(*target, pen, context->position, to, drawn);
  context->position = to;
  Touch(*context, drawn);
  return TRUE;
}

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

BOOL WxBackend::Rectangle(HDC dc, int left, int top, int right, int bottom) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const Drawing target = DrawingDC(*context);
  if (!target) return FALSE;
  wxRect drawn;
  target->SetPen(*wxTRANSPARENT_PEN);
  BrushObject* brush = objects_.Brush(context->brush);
  if (brush && !brush->hollow && right > left && bottom > top) {
    drawn = wxRect(left, top, right - left, bottom - top);
    target->SetBrush(wxBrush(ToColour(brush->colour)));
    target->DrawRectangle(drawn);
  }
  // The outline runs along the edge pixels and closes where it began.
  const PenObject& pen = SelectedPen(*context);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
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
  if (brush && !brush->hollow) {
    target->SetBrush(wxBrush(ToColour(brush->colour)));
    for (const wxRect& run : PolygonInside(points, count)) {
      target->DrawRectangle(run);
      drawn = drawn.IsEmpty() ? run : drawn.Union(run);
    }
  }
  const PenObject& pen = SelectedPen(*context);
  target->SetBrush(wxBrush(ToColour(pen.colour)));
  for (int i = 0; i < count; ++i) DrawLine(*target, pen, points[i], points[(i + 1) % count], drawn);
  Touch(*context, drawn);
  return TRUE;
}

}  // namespace ql::gui
