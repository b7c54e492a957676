// The frame every drawing request runs in: a memory context on the backing
// bitmap (made at the drawing area's size when there is none), both it and
// the window's context clipped to the drawing area, and the window left
// out while it is minimised. The request paints on each surface in turn.
#pragma once

#include "api/graphicsrequests.h"
#include "windowstate.h"

namespace ql::gsc {

class DrawingFrame {
 public:
  DrawingFrame(GscWindowState& state, GscRequestBlock& block);
  ~DrawingFrame();
  DrawingFrame(const DrawingFrame&) = delete;
  DrawingFrame& operator=(const DrawingFrame&) = delete;

  GscWindowState& State() { return state_; }
  GscRequestBlock& Block() { return block_; }
  HDC Memory() const { return memory_; }
  // The window's context, null while minimised.
  HDC Window() const { return window_; }

  // Runs paint on the backing bitmap, then on the window.
  template <typename Paint>
  void OnEachSurface(Paint paint) {
    if (memory_) paint(memory_);
    if (window_) paint(window_);
  }

 private:
  GscWindowState& state_;
  GscRequestBlock& block_;
  HDC memory_ = nullptr;
  HDC window_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HRGN clip_ = nullptr;
};

// Selects the objects into the context for the frame's request and puts
// the previous ones back at the end of the scope.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The session's pen, the stock white pen before the first colour.
HPEN PenOf(GscWindowState& state);
HBRUSH NullBrushOf(GscWindowState& state);

}  // namespace ql::gsc
