/*
 * Prepares the surfaces for one request: a memory context holding the backing bitmap, and the
 * window's context unless it is minimised. The bitmap is made on first need and stays in the
 * window state, so the picture outlives the frame, while the destructor undoes the clipping and
 * deletes the memory context. The stock pen and brush are likewise fetched once and kept.
 */
#include "drawingframe.h"

namespace ql::gsc {

DrawingFrame::DrawingFrame(GscWindowState& state, GscRequestBlock& block) : state_(state), block_(block) {
  memory_ = CreateCompatibleDC(state.dc);
  if (!state.backing && state.width > 0 && state.height > 0)
    state.backing = CreateCompatibleBitmap(state.dc, state.width, state.height);
  if (memory_ && state.backing) oldBitmap_ = SelectObject(memory_, state.backing);
  if (memory_ && !oldBitmap_) {
    // Without its bitmap the memory context would keep no picture.
    DeleteDC(memory_);
    memory_ = nullptr;
  }
  if (!state.minimised) window_ = state.dc;
  clip_ = CreateRectRgn(0, 0, state.width, state.height);
  if (memory_) SelectClipRgn(memory_, clip_);
  if (window_) SelectClipRgn(window_, clip_);
  state.memoryDc = memory_;
}

DrawingFrame::~DrawingFrame() {
  state_.memoryDc = nullptr;
  if (window_) SelectClipRgn(window_, nullptr);
  if (memory_) {
    // The backing bitmap must leave this context before the next frame can select it into another.
    SelectObject(memory_, oldBitmap_);
    DeleteDC(memory_);
  }
  if (clip_) DeleteObject(clip_);
}

HPEN PenOf(GscWindowState& state) {
  if (!state.pen && !state.whitePen) state.whitePen = static_cast<HPEN>(GetStockObject(WHITE_PEN));
  return state.pen ? state.pen : state.whitePen;
}

HBRUSH NullBrushOf(GscWindowState& state) {
  if (!state.nullBrush) state.nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  return state.nullBrush;
}

}  // namespace ql::gsc
