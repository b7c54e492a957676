// The grid overlay: lines after every n-th column and row, or after the
// cells that its lists name, in a major and a minor kind, drawn over every
// run of text the window paints. It listens to its own settings: any
// change rebuilds its lines and repaints the window. Saving writes the
// lines in force into the cell lists, so that a grid of spacings is kept
// as its cells too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "guioverlays/displaygridproperties.h"
#include "guioverlays/overlayhost.h"
#include "platform/gdi.h"

namespace ql {

// One line of the grid: the cell after which it lies, its pixel position
// from the screen image's left or top edge, and its kind.
struct GridLine {
  int32_t cell = 0;
  int32_t position = 0;
  uint8_t major = 0;

  bool operator==(const GridLine&) const = default;
};

class DisplayGrid : public TDisplayGridProperties, public TPropertyEventSink {
 public:
  // The start spacings: every 5th column, every 10th row with a minor
  // line every 5th.
  static constexpr int32_t kStartMajorVSpacing = 5;
  static constexpr int32_t kStartMinorVSpacing = 0;
  static constexpr int32_t kStartMajorHSpacing = 10;
  static constexpr int32_t kStartMinorHSpacing = 5;

  DisplayGrid(void* owner, OverlayHost& host);
  ~DisplayGrid() override;

  bool Enabled() const { return GrActive; }
  const std::vector<GridLine>& VerticalLines() const { return vLines_; }
  const std::vector<GridLine>& HorizontalLines() const { return hLines_; }

  void SetCellMetrics(const std::array<int32_t, kOverlayCells>& widths,
                      const std::array<int32_t, kOverlayCells>& heights);
  // The lines over one painted run, as DisplayCrossHair::Draw.
  void Draw(HDC dc, int32_t x, int32_t y, int32_t c, int32_t d, int32_t xo, int32_t yo) const;
  // Both line lists from the settings, placed, and the window repainted.
  void Rebuild();
  // The lists of a direction from its spacings (a negative one acts as
  // 0), which become its settings.
  void SetVSpacing(int32_t major, int32_t minor);
  void SetHSpacing(int32_t major, int32_t minor);
  // The lists of a direction from its cell lists; its spacings become 0.
  void SetCustomV();
  void SetCustomH();

  // The framework's load, then the lines rebuilt; 0.
  int32_t LoadNotify(std::u16string_view file, int32_t group) override;
  // The cell lists from the lines in force, then the framework's save.
  int32_t SaveNotify(std::u16string_view file, int32_t group) override;

 private:
  void GroupAfterSet() override { Rebuild(); }
  void PlaceLines();

  OverlayHost& host_;
  std::vector<GridLine> vLines_;
  std::vector<GridLine> hLines_;
  std::array<int32_t, kOverlayCells> rowOffsets_{};
  std::array<int32_t, kOverlayCells> colOffsets_{};
};

}  // namespace ql
