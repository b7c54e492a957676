/*
 * Computes the grid's lines in two steps and paints them. First the cells are chosen for each
 * direction, from spacings or from cell lists, with position 0; then PlaceLines turns cells into
 * pixels through the offset tables. Whatever replaces a line list must therefore be followed by
 * PlaceLines, as Rebuild does. Draw uses the finished lists and changes nothing in the object.
 */
#include "guioverlays/displaygrid.h"

#include <algorithm>

#include "guioverlays/displaycrosshair.h"

namespace ql {
namespace {

// Every n-th cell (n counted from 1) gets a line of the kind whose spacing
// divides n, the major kind first.
std::vector<GridLine> LinesFromSpacing(int32_t major, int32_t minor) {
  std::vector<GridLine> lines;
  if (major == 0 && minor == 0) return lines;
  for (int32_t k = 0; k < kOverlayCells; ++k) {
    const int32_t n = k + 1;
    // The tests against 0 come first because they guard the modulo from a zero divisor. With
    // spacings 10 and 5, n = 10 fits both but gives one major line, and n = 5 gives a minor one.
    if (major != 0 && n % major == 0)
      lines.push_back(GridLine{k, 0, 1});
    else if (minor != 0 && n % minor == 0)
      lines.push_back(GridLine{k, 0, 0});
  }
  return lines;
}

// Cells are taken as listed, with duplicates and values outside the tables; OffsetAt limits the
// latter when the lines are placed.
std::vector<GridLine> LinesFromCells(const TGridSpacingArray& major, const TGridSpacingArray& minor) {
  std::vector<GridLine> lines;
  for (const int32_t cell : minor.Indices()) lines.push_back(GridLine{cell, 0, 0});
  for (const int32_t cell : major.Indices()) lines.push_back(GridLine{cell, 0, 1});
  return lines;
}

// The lines' cells of one kind, as many as a list keeps.
void KeepCells(const std::vector<GridLine>& lines, uint8_t major, TGridSpacingArray& cells) {
  cells.Clear();
  for (const GridLine& line : lines) {
    if (line.major != major) continue;
    // The limit matches what ReadText accepts, so a saved list can be read back whole.
    if (cells.Indices().size() >= TGridSpacingArray::kMaxRead) break;
    cells.Add(line.cell);
  }
}

void Place(std::vector<GridLine>& lines, const std::array<int32_t, kOverlayCells>& offsets) {
  for (GridLine& line : lines) line.position = OffsetAt(offsets, static_cast<int64_t>(line.cell) + 1) - 1;
}

}  // namespace

// The sink is set only in the body, once the base classes exist. The spacings are applied
// directly, not through Rebuild, so construction asks the host for no repaint. The offsets are
// still zero, which puts every line at -1 until SetCellMetrics is called.
DisplayGrid::DisplayGrid(void* owner, OverlayHost& host) : TDisplayGridProperties(owner, nullptr), host_(host) {
  SetEventSink(this);
  SetVSpacing(kStartMajorVSpacing, kStartMinorVSpacing);
  SetHSpacing(kStartMajorHSpacing, kStartMinorHSpacing);
  PlaceLines();
}

DisplayGrid::~DisplayGrid() { SetEventSink(nullptr); }

void DisplayGrid::SetCellMetrics(const std::array<int32_t, kOverlayCells>& widths,
                                 const std::array<int32_t, kOverlayCells>& heights) {
  RunningOffsets(widths, colOffsets_);
  RunningOffsets(heights, rowOffsets_);
  PlaceLines();
}

// The clamped values are stored back, so a negative setting reads as 0 afterwards. The new lines
// are not yet placed.
void DisplayGrid::SetVSpacing(int32_t major, int32_t minor) {
  MajorVSpacing = std::max(major, 0);
  MinorVSpacing = std::max(minor, 0);
  vLines_ = LinesFromSpacing(MajorVSpacing, MinorVSpacing);
}

void DisplayGrid::SetHSpacing(int32_t major, int32_t minor) {
  MajorHSpacing = std::max(major, 0);
  MinorHSpacing = std::max(minor, 0);
  hLines_ = LinesFromSpacing(MajorHSpacing, MinorHSpacing);
}

void DisplayGrid::SetCustomV() {
  MajorVSpacing = 0;
  MinorVSpacing = 0;
  vLines_ = LinesFromCells(MajorCustomVSpacing, MinorCustomVSpacing);
}

void DisplayGrid::SetCustomH() {
  MajorHSpacing = 0;
  MinorHSpacing = 0;
  hLines_ = LinesFromCells(MajorCustomHSpacing, MinorCustomHSpacing);
}

void DisplayGrid::PlaceLines() {
  Place(vLines_, colOffsets_);
  Place(hLines_, rowOffsets_);
}

// Columns and rows are decided separately, so one may use spacings while the other uses its lists.
// The setters write plain members, which raises no further event.
void DisplayGrid::Rebuild() {
  // A negative spacing counts as none, so the cell lists decide then.
  if (MajorVSpacing > 0 || MinorVSpacing > 0)
    SetVSpacing(MajorVSpacing, MinorVSpacing);
  else
    SetCustomV();
  if (MajorHSpacing > 0 || MinorHSpacing > 0)
    SetHSpacing(MajorHSpacing, MinorHSpacing);
  else
    SetCustomH();
  PlaceLines();
  host_.OnRepaintAll();
}

int32_t DisplayGrid::LoadNotify(std::u16string_view file, int32_t group) {
  TPropertySet::LoadNotify(file, group);
  Rebuild();
  return 0;
}

// The lists must be filled before the framework writes them. They replace any cells set earlier,
// even those a spacing had overruled.
int32_t DisplayGrid::SaveNotify(std::u16string_view file, int32_t group) {
  KeepCells(vLines_, 1, MajorCustomVSpacing);
  KeepCells(vLines_, 0, MinorCustomVSpacing);
  KeepCells(hLines_, 1, MajorCustomHSpacing);
  KeepCells(hLines_, 0, MinorCustomHSpacing);
  return TPropertySet::SaveNotify(file, group);
}

void DisplayGrid::Draw(HDC dc, int32_t x, int32_t y, int32_t c, int32_t d, int32_t xo, int32_t yo) const {
  if (!GrActive) return;
  HPEN majorPen = CreatePen(MajorLineStyle, MajorLineWidth, MajorColour);
  HPEN minorPen = CreatePen(MinorLineStyle, MinorLineWidth, MinorColour);
  const HGDIOBJ previous = SelectObject(dc, minorPen);
  // The minor lines first, so that the major ones lie over them.
  for (const uint8_t major : {uint8_t{0}, uint8_t{1}}) {
    SelectObject(dc, major ? majorPen : minorPen);
    const int32_t width = major ? MajorLineWidth : MinorLineWidth;
    for (const GridLine& line : vLines_) {
      // Position and xo both count from the image's edge, so only lines inside this run pass. For
      // position 42, xo 40, x 100 and width 3, lineX is 100 + 42 - 40 - 3 + 1 = 100.
      if (line.major != major || line.position < xo || line.position >= xo + c) continue;
      const int32_t lineX = x + line.position - xo - width + 1;
      const POINT points[] = {{lineX, y - yo}, {lineX, y + d}};
      Polyline(dc, points, 2);
    }
  }
  for (const uint8_t major : {uint8_t{0}, uint8_t{1}}) {
    SelectObject(dc, major ? majorPen : minorPen);
    const int32_t width = major ? MajorLineWidth : MinorLineWidth;
    for (const GridLine& line : hLines_) {
      if (line.major != major || line.position < yo || line.position >= yo + d) continue;
      const int32_t lineY = y + line.position - yo - width + 1;
      const POINT points[] = {{x, lineY}, {x + c, lineY}};
      Polyline(dc, points, 2);
    }
  }
  // The old object goes back first, since a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, previous);
  DeleteObject(majorPen);
  DeleteObject(minorPen);
}

}  // namespace ql
