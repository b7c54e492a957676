// The cross-hair overlay: a vertical line along the left pixel column of
// the text cursor's column and a horizontal one along the bottom pixel row
// of its row, drawn over every run of text the window paints. It listens
// to its own settings: any change follows the cursor (unless the mode is
// off) and repaints the window.
#pragma once

#include <array>
#include <cstdint>

#include "guioverlays/crosshairproperties.h"
#include "guioverlays/overlayhost.h"
#include "platform/gdi.h"

namespace ql {

class DisplayCrossHair : public TCrossHairProperties, public TPropertyEventSink {
 public:
  // The settings belong to the owner (the session); the window shows the
  // lines.
  DisplayCrossHair(void* owner, OverlayHost& host);
  ~DisplayCrossHair() override;

  bool Enabled() const { return (Mode & (kCrossHairVertical | kCrossHairHorizontal)) != 0; }
  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }
  // The left pixel column of the cross-hair's column and the bottom pixel
  // row of its row, from the screen image's top-left corner.
  int32_t XPosition() const { return xPos_; }
  int32_t BottomPosition() const { return bottomPos_; }

  // The pixel widths of the columns and heights of the rows.
  void SetCellMetrics(const std::array<int32_t, kOverlayCells>& widths,
                      const std::array<int32_t, kOverlayCells>& heights);
  void SetPosition(int32_t row, int32_t col);
  // The lines over one painted run: its left x and top y in the window,
  // its width c and height d, and its position (xo, yo) in the screen
  // image, so that (x - xo, y - yo) is the image's top-left corner.
  void Draw(HDC dc, int32_t x, int32_t y, int32_t c, int32_t d, int32_t xo, int32_t yo) const;
  // A setting changed: the cross-hair follows the cursor (when it shows)
  // and the window repaints.
  void OnGroupAfterSet();

 private:
  void GroupAfterSet() override { OnGroupAfterSet(); }
  void Place();

  OverlayHost& host_;
  int32_t row_ = 0;
  int32_t col_ = 0;
  int32_t xPos_ = 0;
  int32_t bottomPos_ = 0;
  std::array<int32_t, kOverlayCells> rowOffsets_{};
  std::array<int32_t, kOverlayCells> colOffsets_{};
};

// Entry k: the sum of the sizes 0 to k - 1.
void RunningOffsets(const std::array<int32_t, kOverlayCells>& sizes, std::array<int32_t, kOverlayCells>& offsets);
// The entry at the index, the nearest end's outside the table.
int32_t OffsetAt(const std::array<int32_t, kOverlayCells>& offsets, int64_t index);

}  // namespace ql
