// When cells are repainted: the display's changes collect in the pending
// region, which is painted when a repaint is due (at once in the keypress
// period, after the repaint delay, every few scrolled lines) and at the
// latest by the session's next poll; while the host keeps sending, the
// scrolled lines and the poll paint at most once a frame. Only what is in
// view is painted.
#include <algorithm>

#include "gui/guiwindow.h"
#include "platform/ticks.h"

namespace ql {
namespace {

// ScrollMode: no jump-scroll limit, or a page of the screen's rows.
constexpr int32_t kScrollUnlimited = 10000;
constexpr int32_t kScrollPage = 10001;

}  // namespace

void TGuiWindowPainter::FlushUpdates() {
  const bool direct = view_.UseDirectScreen();
  if (!view_.window_ || view_.disconShown_) {
    updates_.Reset();
    return;
  }
  // The view follows a cursor that moved, unless the history is in view.
  if (view_.settings_.FollowCursor != 0 && cursorMoved_ && view_.firstRow_ >= 0) {
    view_.scroller_.ScrollToCursor();
    cursorMoved_ = false;
  }
  // What is pending, within the rows and columns in view.
  RECT pending{};
  bool inView = false;
  if (updates_.GetRect(pending, view_.image_.Cols())) {
    pending.top = std::max<LONG>(pending.top, view_.firstRow_);
    pending.bottom = std::min<LONG>(pending.bottom, view_.firstRow_ + view_.visibleRows_ - 1);
    pending.left = std::max<LONG>(pending.left, view_.firstCol_);
    pending.right = std::min<LONG>(pending.right, view_.firstCol_ + view_.visibleCols_ - 1);
    inView = pending.bottom >= pending.top && pending.right >= pending.left;
  }
  TextCursor& cursor = view_.display_.Cursor();
  if (!inView && !cursor.redraw) return;
  HDC dc = GetDC(view_.window_);
  if (!dc) return;
  if (!backBufferReady_) {
    backBufferReady_ = true;
    EnsureBackBuffer(dc);
  }
  linesChanged_ = 0;
  // Direct drawing paints straight into the window's context.
  HDC memory = direct ? dc : backBuffer_.Dc();
  if (memory) {
    context_.memoryDc = memory;
    context_.targetDc = dc;
    RECT painted{};
    bool paintedColumns = false;
    if (inView) {
      // One column beyond the region: what a glyph left over its edge.
      context_.topRow = pending.top;
      context_.leftCol = pending.left;
      context_.bottomRow = pending.bottom;
      context_.rightCol = pending.right + 1;
      PaintRows(context_);
      updates_.Reset();
      frame_.StartAt(kFrameMs, updates_.Now());
      painted = paint_.DirtyRect();
      paintedColumns = context_.columnCount > 0;
    }
    bool cursorPainted = false;
    if (cursor.redraw) {
      cursor.redraw = false;
      // The cursor as its state decides; nothing while history is in view.
      if (view_.firstRow_ >= 0) {
        if (CursorShouldShow())
          ShowCursor();
        else
          HideCursor();
        cursorPainted = true;
      }
    }
    // Hotspots over the whole screen, copied with what they cover.
    bool hotspotsDrawn = false;
    if (view_.HotspotsActive()) {
      context_.topRow = 0;
      context_.leftCol = 0;
      context_.bottomRow = view_.image_.Rows() - 1;
      context_.rightCol = view_.image_.Cols() - 1;
      view_.PaintHotspots(context_);
      hotspotsDrawn = true;
    }
    if (!direct) {
      if (paintedColumns) BlitRect(dc, memory, painted);
      // The cursor's cell may lie outside the rows just painted.
      if (cursorPainted || hotspotsDrawn) BlitRect(dc, memory, paint_.DirtyRect());
    }
    context_.memoryDc = backBuffer_.Dc();
  }
  ReleaseDC(view_.window_, dc);
}

void TGuiWindowPainter::AddUpdate(int32_t top, int32_t bottom, int32_t left, int32_t right) {
  if (updates_.Add(top, bottom, left, right)) FlushUpdates();
}

void TGuiWindow::OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  MergeHotspotCells(CellRect{row1, col1, row2, col2});
  painter_.AddUpdate(row1, row2, col1, col2);
}

void TGuiWindow::OnLinesChanged(int32_t top, int32_t bottom) {
  MergeHotspotCells(CellRect{top, 0, bottom, image_.Cols() - 1});
  painter_.OnLinesChanged(top, bottom);
}

void TGuiWindowPainter::OnHostBlock(bool starting) {
  if (starting)
    updates_.HoldClock(GetTickCount());
  else
    updates_.ReleaseClock();
}

void TGuiWindowPainter::OnLinesChanged(int32_t top, int32_t bottom) {
  // Jump scroll: a host that scrolls on is shown every few line changes.
  int32_t limit = view_.settings_.ScrollMode;
  if (limit == kScrollUnlimited)
    limit = 0;
  else if (limit == kScrollPage)
    limit = view_.image_.Rows();
  ++linesChanged_;
  // Lines that move end the keypress period: a host that scrolls is shown
  // by the jump scroll, not at every change it makes.
  updates_.StartImmediate(0);
  updates_.Add(top, bottom, 0, view_.image_.Cols() - 1);
  if (limit > 0 && linesChanged_ >= limit && FrameDue()) FlushUpdates();
}

void TGuiWindow::OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) {
  painter_.NoteCursorMoved();
  const AttrMap& colours = owner_.Colours();
  if (colours.ColoursFields()) {
    // The field the cursor is in is coloured as such: the field left and
    // the field entered are painted anew from the cursor's cells on.
    DisplayFields& fields = display_.Fields();
    const DisplayField* left = fields.FindField(oldRow, oldCol, 0);
    const DisplayField* entered = fields.FindField(newRow, newCol, 0);
    if (left != entered) {
      const int32_t lastCol = image_.Cols() - 1;
      bool due = false;
      if (left) due = painter_.Updates().Add(oldRow, oldRow, oldCol, lastCol);
      if (entered) due = painter_.Updates().Add(newRow, newRow, newCol, lastCol) || due;
      if (due) painter_.FlushUpdates();
    }
  }
  MoveCrossHair(newRow, newCol);
  // Typed characters show their cursor at once.
  if (painter_.Updates().ImmediateRunning()) {
    display_.Cursor().redraw = false;
    painter_.OnCursorChanged();
  }
  if (imeComposing_) PlaceComposition();
}

}  // namespace ql
