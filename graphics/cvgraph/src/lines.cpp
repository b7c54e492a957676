// The current position and lines: solid lines are two-point polylines in
// the session's pen (the stock white pen before the first colour); styled
// lines go pixel by pixel through LineDDA and LineProc, the style's bit 15
// first.
#include <vector>

#include "primitives.h"
#include "sessions.h"
#include "units.h"

namespace ql::gsc {
namespace {

POINT Pixel(const GscWindowState& state, int x, int y) { return {PixelX(state, x), PixelY(state, y)}; }

// Lines through the points, open; a styled run keeps its step from one
// segment to the next.
void Lines(DrawingFrame& frame, const std::vector<POINT>& points) {
  GscWindowState& state = frame.State();
  if (points.size() < 2) return;
  if (state.lineStyle == 0) {
    frame.OnEachSurface([&](HDC dc) {
      Selected pen(dc, PenOf(state));
      Polyline(dc, points.data(), static_cast<int>(points.size()));
    });
    return;
  }
  state.lineStep = 0;
  for (size_t i = 1; i < points.size(); ++i)
    LineDDA(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, state.lineProc, state.slot);
}

POINT Current(const GscWindowState& state) { return {state.currentX, state.currentY}; }

void SetCurrent(GscWindowState& state, POINT point) {
  state.currentX = point.x;
  state.currentY = point.y;
}

POINT Offset(const GscWindowState& state, const GscRequestBlock& block) {
  const POINT offset = Pixel(state, block.x1, block.y1);
  return {state.currentX + offset.x, state.currentY + offset.y};
}

}  // namespace

int MoveTo(DrawingFrame& frame) {
  SetCurrent(frame.State(), Pixel(frame.State(), frame.Block().x1, frame.Block().y1));
  return 0;
}

int MoveRel(DrawingFrame& frame) {
  SetCurrent(frame.State(), Offset(frame.State(), frame.Block()));
  return 0;
}

int GetCP(DrawingFrame& frame) {
  frame.Block().x1 = UnitX(frame.State(), frame.State().currentX);
  frame.Block().y1 = UnitY(frame.State(), frame.State().currentY);
  return 0;
}

int LineTo(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  const POINT to = Pixel(state, frame.Block().x1, frame.Block().y1);
  Lines(frame, {Current(state), to});
  SetCurrent(state, to);
  return 0;
}

int LineRel(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  const POINT to = Offset(state, frame.Block());
  Lines(frame, {Current(state), to});
  SetCurrent(state, to);
  return 0;
}

int DrawLine(DrawingFrame& frame) {
  const GscRequestBlock& block = frame.Block();
  Lines(frame, {Pixel(frame.State(), block.x1, block.y1), Pixel(frame.State(), block.x2, block.y2)});
  return 0;
}

int DrawPoly(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const auto* units = static_cast<const int32_t*>(block.data);
  if (!units || block.x1 <= 0) return 0;
  // The caller's points stay as they are; the copy is in pixels.
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(block.x1));
  for (int i = 0; i < block.x1; ++i) points.push_back(Pixel(state, units[2 * i], units[2 * i + 1]));
  constexpr int kFilledPattern = 2;
  if (block.value1 == kFilledPattern && state.patternBrush) {
    frame.OnEachSurface([&](HDC dc) {
      Selected pen(dc, GetStockObject(NULL_PEN));
      Selected brush(dc, state.patternBrush);
      // The pattern's set bits take the context's background colour.
      const COLORREF oldText = SetTextColor(dc, state.background);
      const COLORREF oldBack = SetBkColor(dc, state.foreground);
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      SetTextColor(dc, oldText);
      SetBkColor(dc, oldBack);
    });
    return 0;
  }
  Lines(frame, points);
  return 0;
}

}  // namespace ql::gsc

using ql::gsc::AcquireSlotState;
using ql::gsc::ReleaseSlotState;

void LineProc(int x, int y, LPARAM slot) {
  ql::gsc::GscWindowState* state = AcquireSlotState(static_cast<int>(slot));
  if (!state) return;
  const int bit = 15 - state->lineStep;
  const uint16_t style = static_cast<uint16_t>(~state->lineStyle);
  if (style & (1u << bit)) {
    if (state->memoryDc) SetPixel(state->memoryDc, x, y, state->foreground);
    if (!state->minimised && state->dc) SetPixel(state->dc, x, y, state->foreground);
  }
  state->lineStep = (state->lineStep + 1) % 16;
  ReleaseSlotState(static_cast<int>(slot));
}
