// The text cursor: the cursor cell painted a second time inside the
// cursor's rectangle (no system caret), shown and hidden as the cursor's
// state, the blink phase and the focus decide, and the blink clock that
// blinking text follows too.
#include <algorithm>

#include "gui/guiwindow.h"

namespace ql {
// Brings the cursor on screen or takes it off by repainting its cell in the back buffer and
// copying the dirty rectangle to the window. OnCursorChanged compares the wanted state with
// cursorDrawn_ and goes through ShowCursor or HideCursor, which set that flag before
// RepaintCursorCell paints. BlinkTick flips the phase and then takes the same path, so blinking
// needs no drawing code of its own.
bool TGuiWindowPainter::CursorShouldShow() const {
  const TextCursor& cursor = view_.display_.Cursor();
  // The blink phase flag is set in the off phase.
  return cursor.Visible() && (!cursor.Blink() || !cursor.blinkPhase) && !cursor.redraw && !cursor.hiddenByView &&
         !cursor.hiddenInHistory &&
         (!view_.settings_.CursorOnlyOnFocus || paint_.Option());
}

void TGuiWindowPainter::OnCursorChanged() {
  // A negative first row means that history is in view, where the cursor is not drawn.
  if (view_.firstRow_ < 0 || view_.disconShown_ || !view_.window_) return;
  TextCursor& cursor = view_.display_.Cursor();
  // With cells pending the cursor waits for the flush that paints them,
  // unless that is due now.
  if (!updates_.Empty() && !updates_.Add(cursor.Row(), cursor.Row(), cursor.Col(), cursor.Col())) return;
  bool force = false;
  // A new shape can leave the shown state as it was, so force carries the repaint past the
  // equality test below.
  if (cursor.shapeChanged) {
    view_.UpdateCaretShape();
    cursor.shapeChanged = false;
    force = true;
  }
  const bool show = CursorShouldShow();
  if (show == cursorDrawn_ && !force) return;
  HDC dc = GetDC(view_.window_);
  if (!dc) return;
  if (!backBufferReady_) {
    backBufferReady_ = true;
    EnsureBackBuffer(dc);
  }
  if (HDC memory = backBuffer_.Dc()) {
    context_.memoryDc = memory;
    context_.targetDc = dc;
    if (show)
      ShowCursor();
    else
      HideCursor();
    BlitRect(dc, memory, paint_.DirtyRect());
  }
  ReleaseDC(view_.window_, dc);
}

void TGuiWindowPainter::ShowCursor() {
  const TextCursor& cursor = view_.display_.Cursor();
  // A pending redraw is left to FlushUpdates, which clears the flag before it calls here. The
  // bounds keep AttrAt within the image.
  if (cursor.redraw || cursor.Row() >= view_.image_.Rows() || cursor.Col() >= view_.image_.Cols()) return;
  cursorDrawn_ = true;
  RepaintCursorCell();
}

void TGuiWindowPainter::HideCursor() {
  const TextCursor& cursor = view_.display_.Cursor();
  if (!cursorDrawn_ || cursor.Row() >= view_.image_.Rows() || cursor.Col() >= view_.image_.Cols()) return;
  cursorDrawn_ = false;
  RepaintCursorCell();
}

void TGuiWindowPainter::RepaintCursorCell() {
  const TextCursor& cursor = view_.display_.Cursor();
  context_.topRow = context_.bottomRow = cursor.Row();
  context_.leftCol = context_.rightCol = cursor.Col();
  // Both halves of a double-width character.
  if ((view_.image_.AttrAt(cursor.Row(), cursor.Col())->flags & kCellRightHalf) == kCellDoubleWidth)
    ++context_.rightCol;
  PaintRows(context_);
}

RECT TGuiWindowPainter::GetCursorRect(bool doubled) const {
  const TextCursor& cursor = view_.display_.Cursor();
  int32_t col = cursor.Col();
  int32_t offset = cursor.CaretX();
  int32_t width = cursor.CaretWidth();
  // The screen test comes first because the line attribute is dereferenced. On a wide line column
  // 10, offset 1 and width 8 become 20, 2 and 16.
  if (view_.image_.IsOnScreen(cursor.Row(), col) && (*view_.image_.LineAttrAt(cursor.Row()) & kLineWideMask)) {
    col *= 2;
    offset *= 2;
    width *= 2;
  }
  const POINT cell = view_.CellToPoint(cursor.Row(), col);
  RECT rect{};
  rect.left = cell.x + offset;
  rect.top = cell.y + cursor.CaretY();
  rect.right = rect.left + (doubled ? 2 * width : width);
  rect.bottom = rect.top + cursor.CaretHeight();
  return rect;
}

void TGuiWindowPainter::BlinkTick() {
  TextCursor& cursor = view_.display_.Cursor();
  ++blinkCounter_;
  const bool off = cursor.blinkPhase;
  // With an on ratio of 3, two ticks return here and the third ends the on phase.
  if (blinkCounter_ < (off ? cursor.OffRatio() : cursor.OnRatio())) return;
  blinkCounter_ = 0;
  cursor.blinkPhase = !off;
  // Follows the flip because CursorShouldShow reads the new phase.
  OnCursorChanged();
  const TGuiSessionProperties* guiSettings = view_.owner_.GuiProperties();
  if (guiSettings && guiSettings->BlinkEm) RefreshBlinkingCells();
}

// Numbers the visible cells in one running index, keeps the first and last that blink, and queues
// the full-width rows between them.
void TGuiWindowPainter::RefreshBlinkingCells() {
  if (view_.disconShown_ || view_.firstRow_ < 0) return;
  const int32_t cols = view_.image_.Cols();
  const int32_t lastRow = std::min(view_.firstRow_ + view_.visibleRows_, view_.image_.Rows()) - 1;
  if (cols <= 0 || lastRow < view_.firstRow_) return;
  const AttrMap& colours = view_.owner_.Colours();
  int64_t firstBlinking = -1;
  int64_t lastBlinking = -1;
  int64_t index = 0;
  CellAttr previous{};
  bool blinks = false;
  for (int32_t row = view_.firstRow_; row <= lastRow; ++row) {
    const CellAttr* cells = view_.image_.AttrAt(row, 0);
    for (int32_t col = 0; col < cols; ++col, ++index) {
      // Neighbours with equal attributes share one colour lookup; index 0 forces the first one.
      if (index == 0 || !(cells[col] == previous)) {
        previous = cells[col];
        blinks = colours.GetDisplayAttr(previous, view_.attributeMask_).flags & kVisualBlink;
      }
      if (!blinks) continue;
      if (firstBlinking < 0) firstBlinking = index;
      lastBlinking = index;
    }
  }
  if (firstBlinking < 0) return;
  // At 80 columns, indexes 165 and 410 give the second and fifth rows below the first visible one.
  // AddUpdate may flush at once.
  AddUpdate(view_.firstRow_ + static_cast<int32_t>(firstBlinking / cols),
            view_.firstRow_ + static_cast<int32_t>(lastBlinking / cols), 0, cols - 1);
}

}  // namespace ql
