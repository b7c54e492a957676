/*
 * Turns cell sizes and a cursor cell into pixel positions and draws the cross-hair there for each
 * painted run. A new size table or cell recomputes the stored positions, which Draw only reads; a
 * changed setting ends in a repaint request.
 */
#include "guioverlays/displaycrosshair.h"

#include <algorithm>

namespace ql {

// Each offset excludes its own cell: widths 10, 10, 10 give 0, 10, 20.
void RunningOffsets(const std::array<int32_t, kOverlayCells>& sizes, std::array<int32_t, kOverlayCells>& offsets) {
  int32_t sum = 0;
  for (size_t k = 0; k < offsets.size(); ++k) {
    offsets[k] = sum;
    sum += sizes[k];
  }
}

int32_t OffsetAt(const std::array<int32_t, kOverlayCells>& offsets, int64_t index) {
  return offsets[static_cast<size_t>(std::clamp<int64_t>(index, 0, kOverlayCells - 1))];
}

DisplayCrossHair::DisplayCrossHair(void* owner, OverlayHost& host) : TCrossHairProperties(owner, nullptr), host_(host) {
  SetEventSink(this);
}

DisplayCrossHair::~DisplayCrossHair() { SetEventSink(nullptr); }

void DisplayCrossHair::SetCellMetrics(const std::array<int32_t, kOverlayCells>& widths,
                                      const std::array<int32_t, kOverlayCells>& heights) {
  RunningOffsets(widths, colOffsets_);
  RunningOffsets(heights, rowOffsets_);
  Place();
}

void DisplayCrossHair::SetPosition(int32_t row, int32_t col) {
  row_ = row;
  col_ = col;
  Place();
}

// The bottom is the next row's start less one: with rows of 20, row 5 gives 120 - 1 = 119.
// Widening first keeps row + 1 from overflowing.
void DisplayCrossHair::Place() {
  xPos_ = OffsetAt(colOffsets_, col_);
  bottomPos_ = OffsetAt(rowOffsets_, static_cast<int64_t>(row_) + 1) - 1;
}

void DisplayCrossHair::Draw(HDC dc, int32_t x, int32_t y, int32_t c, int32_t d, int32_t xo, int32_t yo) const {
  if (!Enabled()) return;
  HPEN pen = CreatePen(LineStyle, LineWidth, Colour);
  const HGDIOBJ previous = SelectObject(dc, pen);
  if (Mode & kCrossHairVertical) {
    const int32_t lineX = x + xPos_ - xo;
    const POINT line[] = {{lineX, y - yo}, {lineX, y + d}};
    Polyline(dc, line, 2);
  }
  if (Mode & kCrossHairHorizontal) {
    const int32_t lineY = y - yo + bottomPos_ - LineWidth + 1;
    const POINT line[] = {{x, lineY}, {x + c, lineY}};
    Polyline(dc, line, 2);
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// The position is refreshed before the repaint is asked for, so that the painting finds the new
// cell.
void DisplayCrossHair::OnGroupAfterSet() {
  if (Mode != 0) SetPosition(host_.OverlayCursorRow(), host_.OverlayCursorCol());
  host_.OnRepaintAll();
}

}  // namespace ql
