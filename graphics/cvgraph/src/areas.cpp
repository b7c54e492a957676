// Single pixels and filled areas.
#include "palette.h"
#include "primitives.h"
#include "units.h"

namespace ql::gsc {
namespace {

// Fills the rectangle (right and bottom outside) on each surface with a
// solid brush of the colour, deleted afterwards.
void Fill(DrawingFrame& frame, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  if (!brush) return;
  frame.OnEachSurface([&](HDC dc) { FillRect(dc, &rect, brush); });
  DeleteObject(brush);
}

}  // namespace

int SetPixelRequest(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  const int x = PixelX(state, block.x1);
  const int y = PixelY(state, block.y1);
  frame.OnEachSurface([&](HDC dc) { SetPixel(dc, x, y, block.colour); });
  return 0;
}

// Reads the backing picture and not the window, so the answer does not depend on what covers the
// window. The colour goes back in value1, CLR_INVALID when there is no memory context or the point
// is outside its clip region; the return value is 0 either way.
int GetPixelRequest(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  GscRequestBlock& block = frame.Block();
  block.value1 = frame.Memory() ? static_cast<int32_t>(
                                      GetPixel(frame.Memory(), PixelX(state, block.x1), PixelY(state, block.y1)))
                                : static_cast<int32_t>(CLR_INVALID);
  return 0;
}

int ClearDisplay(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  Fill(frame, RECT{0, 0, state.width, state.height}, frame.Block().colour);
  return 0;
}

int ClearArea(DrawingFrame& frame) {
  const GscWindowState& state = frame.State();
  const GscRequestBlock& block = frame.Block();
  // Here x2 and y2 are a width and a height. The far corner is converted as a sum, so areas
  // sharing an edge meet exactly: x1 10 with x2 5 ends at PixelX of 15, where an area from 15
  // begins.
  const RECT rect{PixelX(state, block.x1), PixelY(state, block.y1), PixelX(state, block.x1 + block.x2),
                  PixelY(state, block.y1 + block.y2)};
  Fill(frame, rect, frame.Block().colour);
  return 0;
}

}  // namespace ql::gsc
