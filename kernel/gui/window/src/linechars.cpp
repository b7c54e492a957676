// Two-tone line characters: with the colour scheme's Draw3DLines on, the
// box-drawing characters are drawn as pairs of lines, a highlight and a
// shadow, instead of the font's glyphs (which are drawn as blanks), so a
// frame of them looks cut into the screen.
#include "gui/linechars.h"

#include <array>
#include <vector>

#include "gui/guiwindow.h"

namespace ql {
namespace {

// The characters of each shape, as ranges of codes.
struct ShapeRange {
  char16_t first;
  char16_t last;
  LineShape shape;
};

constexpr ShapeRange kShapeRanges[] = {
    {0x2500, 0x2501, kLineShapeHorizontal},     {0x2502, 0x2503, kLineShapeVertical},
    {0x2504, 0x2505, kLineShapeHorizontal},     {0x2506, 0x2507, kLineShapeVertical},
    {0x2508, 0x2509, kLineShapeHorizontal},     {0x250A, 0x250B, kLineShapeVertical},
    {0x250C, 0x250F, kLineShapeDownRight},      {0x2510, 0x2513, kLineShapeDownLeft},
    {0x2514, 0x2517, kLineShapeUpRight},        {0x2518, 0x251B, kLineShapeUpLeft},
    {0x251C, 0x2523, kLineShapeVerticalRight},  {0x2524, 0x252B, kLineShapeVerticalLeft},
    {0x252C, 0x2533, kLineShapeDownHorizontal}, {0x2534, 0x253B, kLineShapeUpHorizontal},
    {0x253C, 0x254B, kLineShapeCross},          {0x254C, 0x254D, kLineShapeHorizontal},
    {0x254E, 0x254F, kLineShapeVertical},       {0x2550, 0x2550, kLineShapeHorizontal},
    {0x2551, 0x2551, kLineShapeVertical},       {0x2552, 0x2554, kLineShapeDownRight},
    {0x2555, 0x2557, kLineShapeDownLeft},       {0x2558, 0x255A, kLineShapeUpRight},
    {0x255B, 0x255D, kLineShapeUpLeft},         {0x255E, 0x2560, kLineShapeVerticalRight},
    {0x2561, 0x2563, kLineShapeVerticalLeft},   {0x2564, 0x2566, kLineShapeDownHorizontal},
    {0x2567, 0x2569, kLineShapeUpHorizontal},   {0x256A, 0x256C, kLineShapeCross},
    {0x256D, 0x256D, kLineShapeDownRight},      {0x256E, 0x256E, kLineShapeDownLeft},
    {0x256F, 0x256F, kLineShapeUpLeft},         {0x2570, 0x2570, kLineShapeUpRight},
};

constexpr size_t kShapedCharacters = 113;

constexpr std::array<CharByteEntry, kShapedCharacters + 1> MakeShapeTable() {
  std::array<CharByteEntry, kShapedCharacters + 1> table{};
  size_t at = 0;
  for (const ShapeRange& range : kShapeRanges)
    for (char16_t code = range.first; code <= range.last; ++code) table[at++] = CharByteEntry{code, range.shape};
  table[at] = CharByteEntry{0, kLineShapeNone};
  return table;
}

constexpr std::array<CharByteEntry, kShapedCharacters + 1> kShapeTable = MakeShapeTable();
static_assert(kShapeTable[kShapedCharacters - 1].code == 0x2570 && kShapeTable[kShapedCharacters].value == 0);

// The strokes of a cell: polylines of up to three points, end points left
// out, one list for the highlight pen and one for the shadow pen.
struct Stroke {
  std::array<POINT, 3> points;
  int count;
};
struct CellStrokes {
  std::vector<Stroke> highlight;
  std::vector<Stroke> shadow;
};

CellStrokes StrokesOf(uint8_t shape, int32_t x0, int32_t y0, int32_t w, int32_t h) {
  const int32_t x1 = x0 + w;
  const int32_t y1 = y0 + h;
  const int32_t xc = x0 + w / 2;
  const int32_t yc = y0 + h / 2;
  const auto line = [](POINT a, POINT b) { return Stroke{{a, b, POINT{}}, 2}; };
  const auto bend = [](POINT a, POINT b, POINT c) { return Stroke{{a, b, c}, 3}; };
  const Stroke highVertical = line({xc, y0}, {xc, y1});
  const Stroke shadowVertical = line({xc - 1, y0}, {xc - 1, y1});
  const Stroke highHorizontal = line({x0, yc + 1}, {x1, yc + 1});
  const Stroke shadowHorizontal = line({x0, yc}, {x1, yc});
  switch (shape) {
    case kLineShapeVertical:
      return {{highVertical}, {shadowVertical}};
    case kLineShapeHorizontal:
      return {{highHorizontal}, {shadowHorizontal}};
    case kLineShapeDownRight:
      return {{bend({xc, y1}, {xc, yc + 1}, {x1, yc + 1})}, {bend({xc - 1, y1}, {xc - 1, yc}, {x1, yc})}};
    case kLineShapeDownLeft:
      return {{bend({x0, yc + 1}, {xc, yc + 1}, {xc, y1})}, {bend({x0, yc}, {xc - 1, yc}, {xc - 1, y1})}};
    case kLineShapeUpRight:
      return {{bend({xc, y0}, {xc, yc + 1}, {x1, yc + 1})}, {bend({xc - 1, y0}, {xc - 1, yc}, {x1, yc})}};
    case kLineShapeUpLeft:
      return {{bend({x0, yc + 1}, {xc, yc + 1}, {xc, y0 - 1})}, {bend({x0, yc}, {xc - 1, yc}, {xc - 1, y0 - 1})}};
    case kLineShapeVerticalLeft:
      return {{highVertical, line({x0, yc + 1}, {xc, yc + 1})}, {shadowVertical, line({x0, yc}, {xc, yc})}};
    case kLineShapeVerticalRight:
      return {{highVertical, line({xc, yc + 1}, {x1, yc + 1})}, {shadowVertical, line({xc - 1, yc}, {x1, yc})}};
    case kLineShapeUpHorizontal:
      return {{highHorizontal, line({xc, yc + 1}, {xc, y0 - 1})},
              {shadowHorizontal, line({xc - 1, yc}, {xc - 1, y0 - 1})}};
    case kLineShapeDownHorizontal:
      return {{highHorizontal, line({xc, yc + 1}, {xc, y1})}, {shadowHorizontal, line({xc - 1, yc}, {xc - 1, y1})}};
    case kLineShapeCross:
      return {{highHorizontal, highVertical}, {shadowHorizontal, shadowVertical}};
    default:
      return {};
  }
}

}  // namespace

std::span<const CharByteEntry> LineShapeTable() { return kShapeTable; }

void DrawVLine(HDC dc, int32_t x, int32_t top, int32_t bottom, HPEN pen) {
  SelectObject(dc, pen);
  MoveToEx(dc, x, top, nullptr);
  LineTo(dc, x, bottom);
}

void DrawHLine(HDC dc, int32_t y, int32_t left, int32_t right, HPEN pen) {
  SelectObject(dc, pen);
  MoveToEx(dc, left, y, nullptr);
  LineTo(dc, right, y);
}

void TGuiWindowPainter::DrawLineChars(PaintContext& context, const char16_t* stored) {
  HDC dc = context.memoryDc;
  HPEN highlight = CreatePen(PS_SOLID, 1, BoxColour(k3DHighlight));
  HPEN shadow = CreatePen(PS_SOLID, 1, BoxColour(k3DShadow));
  for (int32_t i = 0; i < context.runLength; ++i) {
    const uint8_t shape = lineShapes_.Get(stored[i]);
    if (shape == kLineShapeNone) continue;
    const int32_t x0 = context.x + ColumnsWidth(context, context.runStartCol, i);
    const int32_t w = ColumnsWidth(context, context.runStartCol + i, 1);
    const CellStrokes strokes = StrokesOf(shape, x0, context.y, w, context.rowHeight);
    for (const auto& [pen, list] : {std::pair{highlight, &strokes.highlight}, std::pair{shadow, &strokes.shadow}}) {
      SelectObject(dc, pen);
      for (const Stroke& stroke : *list) Polyline(dc, stroke.points.data(), stroke.count);
    }
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(highlight);
  DeleteObject(shadow);
}

}  // namespace ql
