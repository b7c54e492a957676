// Outlined shapes in the session's pen with the null brush (the fill
// argument is not used): rectangles, ellipses and arcs.
#include "api/graphicsrequests.h"
#include "primitives.h"
#include "units.h"

namespace ql::gsc {
namespace {

// Draws with the pen and the null brush selected on each surface.
template <typename Shape>
void Outline(DrawingFrame& frame, Shape shape) {
  GscWindowState& state = frame.State();
  frame.OnEachSurface([&](HDC dc) {
    Selected pen(dc, PenOf(state));
    Selected brush(dc, NullBrushOf(state));
    shape(dc);
  });
}

}  // namespace

int DrawRect(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const RECT box{PixelX(state, block.x1), PixelY(state, block.y1), PixelX(state, block.x2), PixelY(state, block.y2)};
  Outline(frame, [&](HDC dc) { Rectangle(dc, box.left, box.top, box.right, box.bottom); });
  return 0;
}

int DrawEllipse(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const int cx = PixelX(state, block.x1);
  const int cy = PixelY(state, block.y1);
  // The radii go through the same conversion as points, which works because it scales from zero
  // without an offset: in an area 400 pixels wide a radius of 100 units becomes 50 pixels.
  const int rx = PixelX(state, block.x2);
  const int ry = PixelY(state, block.y2);
  Outline(frame, [&](HDC dc) { Ellipse(dc, cx - rx, cy - ry, cx + rx, cy + ry); });
  return 0;
}

int DrawArc(DrawingFrame& frame) {
  GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const int left = PixelX(state, block.x1);
  const int top = PixelY(state, block.y1);
  const int right = PixelX(state, block.x2);
  const int bottom = PixelY(state, block.y2);
  const int64_t cx = (left + right) / 2;
  const int64_t cy = (top + bottom) / 2;
  const int64_t r = (right - left) / 2;
  // The table values are times 10000, so the centre is scaled up too and the sum divided once. The
  // sine is subtracted because pixel y grows downwards: centre (100, 100), r 50 and angle 90 give
  // (100, 50).
  auto end = [&](int angle, int& x, int& y) {
    x = static_cast<int>((cx * 10000 + r * gscCos(angle)) / 10000);
    y = static_cast<int>((cy * 10000 - r * gscSin(angle)) / 10000);
  };
  // Arc takes the point from value2 as its start and the one from value1 as its end. Both are kept
  // in the state, not in locals, because GetArcEnds later reports them in units.
  end(block.value2, state.arcX1, state.arcY1);
  end(block.value1, state.arcX2, state.arcY2);
  Outline(frame, [&](HDC dc) { Arc(dc, left, top, right, bottom, state.arcX1, state.arcY1, state.arcX2, state.arcY2); });
  return 0;
}

}  // namespace ql::gsc
