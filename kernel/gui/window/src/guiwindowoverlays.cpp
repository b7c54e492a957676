// The cross-hair and the grid over the painted text: each run gets the
// overlays' lines placed from the screen image's corner, and the
// cross-hair follows the text cursor.
#include "gui/guiwindow.h"

namespace ql {

POINT TGuiWindow::ScreenImageOrigin() const {
  // The offsets of the first row and column in view: a history row above
  // the screen lies that far above its top.
  const auto offset = [](const std::array<int32_t, kCellTableSize>& offsets, int32_t first) {
    const auto at = [&](int32_t index) { return OffsetAt(offsets, index); };
    return first >= 0 ? at(first) : -at(-first);
  };
  return POINT{textRect_.left - offset(tables_.colLefts, firstCol_), textRect_.top - offset(tables_.rowTops, firstRow_)};
}

void TGuiWindowPainter::DrawOverlays(PaintContext& context) {
  const bool grid = view_.grid_.Enabled() && view_.firstRow_ <= 0;
  const bool crossHair = view_.crossHair_.Enabled() && view_.firstRow_ >= 0;
  if (!grid && !crossHair) return;
  const POINT origin = view_.ScreenImageOrigin();
  const int32_t xo = context.x - origin.x;
  const int32_t yo = context.y - origin.y;
  if (grid) view_.grid_.Draw(context.memoryDc, context.x, context.y, context.runWidth, view_.cellHeight_, xo, yo);
  if (crossHair)
    view_.crossHair_.Draw(context.memoryDc, context.x, context.y, context.runWidth, context.rowHeight, xo, yo);
}

void TGuiWindow::MoveCrossHair(int32_t row, int32_t col) {
  if (crossHair_.Mode == 0 || (crossHair_.Row() == row && crossHair_.Col() == col)) return;
  crossHair_.SetPosition(row, col);
  painter_.AddUpdate(0, image_.Rows() - 1, 0, image_.Cols() - 1);
}

}  // namespace ql
