// Boxes: cells whose resolved attribute has the box flag get an outline
// around each area of them, in the session's box style: plain lines in the
// run's decoration colour, or raised and lowered edges in the four colours
// of three-dimensional lines. With MergeBoxes, areas on rows above and
// below join into one box.
#include "gui/guiwindow.h"
#include "gui/linechars.h"

namespace ql {
namespace {

enum BoxSide : int32_t { kSideTop = 0, kSideLeft = 1, kSideBottom = 2, kSideRight = 3 };
enum BoxCorner : int32_t {
  kOuterTopRight = 0,
  kOuterTopLeft = 1,
  kOuterBottomLeft = 2,
  kOuterBottomRight = 3,
  kInnerTopLeft = 4,
  kInnerTopRight = 5,
  kInnerBottomRight = 6,
  kInnerBottomLeft = 7,
};
constexpr int32_t kBoxStyles = 5;
constexpr int32_t kStyleLines = 0;
constexpr int32_t kStyleRaised = 1;
constexpr int32_t kStyleLowered = 2;
constexpr int32_t kStyleRaisedShallow = 3;
constexpr int32_t kStyleLoweredShallow = 4;

// Colours by letter: F face, H highlight, S shadow, D dark, L the run's
// line colour; 0 for no line.
struct SideColours {
  char outer;
  char inner;
};
// By style, then side (top, left, bottom, right): the edge and the line one
// pixel inside it.
constexpr SideColours kSideColours[kBoxStyles][4] = {
    {{'L', 0}, {'L', 0}, {'L', 0}, {'L', 0}},         {{'H', 'F'}, {'H', 'F'}, {'D', 'S'}, {'D', 'S'}},
    {{'S', 'D'}, {'S', 'D'}, {'H', 'F'}, {'H', 'F'}}, {{'H', 0}, {'H', 0}, {'S', 0}, {'S', 0}},
    {{'S', 0}, {'S', 0}, {'H', 0}, {'H', 0}},
};

// The 2 by 2 pixels of a corner in the deep styles: where the top-left one
// is, and the colours top-left, top-right, bottom-left, bottom-right.
struct CornerBlock {
  int32_t dx;
  int32_t dy;
  const char* raised;
  const char* lowered;
};
constexpr CornerBlock kCornerBlocks[8] = {
    {-1, 0, "HDSD", "SHFH"}, {0, 0, "HHHF", "SSSD"}, {0, -1, "HSDD", "SFHH"}, {-1, -1, "SDDD", "FHHH"},
    {-1, 0, "SDSF", "FSDD"}, {0, 0, "HFFF", "SDDD"}, {0, -1, "SSDF", "FDSD"}, {-1, -1, "SSSD", "FFFH"},
};

}  // namespace

COLORREF TGuiWindowPainter::BoxColour(int32_t colour) const {
  const TGuiSessionProperties* settings = view_.owner_.GuiProperties();
  return settings ? settings->ColourOverride(TGuiSessionProperties::kIdColour3DFace + colour).colour : 0;
}

bool TGuiWindowPainter::IsBoxCell(const CellAttr& attribute, int32_t row, int32_t col) {
  const AttrMap& colours = view_.owner_.Colours();
  DisplayAttr visual = colours.GetDisplayAttr(attribute, 0);
  const uint32_t field = FieldAttrAt(row, col);
  if (!(field & 1)) visual = colours.ApplyFieldColour(visual, field);
  return visual.flags & kVisualBox;
}

void TGuiWindowPainter::DrawBoxEdges(PaintContext& context) {
  HDC dc = context.memoryDc;
  const int32_t row = context.row;
  const int32_t first = context.runStartCol;
  const int32_t count = context.runLength;
  const int32_t rows = view_.image_.Rows();
  const int32_t cols = view_.image_.Cols();
  // A cell of the run's row, or of a screen row above or below it.
  const auto box = [&](int32_t cellRow, int32_t col) {
    const CellAttr& attribute = cellRow == row ? context.rowAttrs[col] : *view_.image_.AttrAt(cellRow, col);
    return IsBoxCell(attribute, cellRow, col);
  };
  const int32_t left = context.x;
  const int32_t top = context.y;
  const int32_t right = context.x + context.runWidth - 1;
  const int32_t bottom = context.y + context.rowHeight - 1;
  const bool leftEnd = first == 0 || !box(row, first - 1);
  const bool rightEnd = first + count >= cols || !box(row, first + count);
  if (leftEnd) DrawBoxEdge(dc, left, top, bottom, kSideLeft);
  if (rightEnd) DrawBoxEdge(dc, right, top, bottom, kSideRight);

  const TGuiSessionProperties* settings = view_.owner_.GuiProperties();
  const bool merge = settings && settings->MergeBoxes;
  struct Edge {
    int32_t neighbour;
    bool merges;
    int32_t y;
    int32_t side;
    int32_t outerLeft;
    int32_t innerLeft;
    int32_t outerRight;
    int32_t innerRight;
  };
  const Edge edges[] = {
      {row - 1, merge && row > 0, top, kSideTop, kOuterTopLeft, kInnerTopLeft, kOuterTopRight, kInnerTopRight},
      {row + 1, merge && row >= 0 && row < rows - 1, bottom, kSideBottom, kOuterBottomLeft, kInnerBottomLeft,
       kOuterBottomRight, kInnerBottomRight},
  };
  for (const Edge& edge : edges) {
    if (!edge.merges) {
      DrawBoxEdge(dc, left, edge.y, right, edge.side);
      if (leftEnd) DrawBoxCorner(dc, left, edge.y, edge.outerLeft);
      if (rightEnd) DrawBoxCorner(dc, right, edge.y, edge.outerRight);
      continue;
    }
    // Only where the row beside this one has no box cells; inner corners
    // mend the outline where the areas' widths differ.
    for (int32_t start = first; start < first + count;) {
      if (box(edge.neighbour, start)) {
        ++start;
        continue;
      }
      int32_t length = 1;
      while (start + length < first + count && !box(edge.neighbour, start + length)) ++length;
      const int32_t a = left + ColumnsWidth(context, first, start - first);
      const int32_t b = a + ColumnsWidth(context, start, length) - 1;
      DrawBoxEdge(dc, a, edge.y, b, edge.side);
      if (start > 0 && box(row, start - 1)) {
        if (box(edge.neighbour, start - 1)) DrawBoxCorner(dc, a - 1, edge.y, edge.innerLeft);
      } else {
        DrawBoxCorner(dc, a, edge.y, edge.outerLeft);
      }
      const int32_t end = start + length;
      if (end - 1 != cols - 1 && box(row, end)) {
        if (box(edge.neighbour, end)) DrawBoxCorner(dc, b + 1, edge.y, edge.innerRight);
      } else {
        DrawBoxCorner(dc, b, edge.y, edge.outerRight);
      }
      start = end;
    }
  }
}

void TGuiWindowPainter::DrawBoxEdge(HDC dc, int32_t a, int32_t b, int32_t c, int32_t side) {
  const TGuiSessionProperties* settings = view_.owner_.GuiProperties();
  const int32_t style = settings ? settings->BoxStyle : kStyleLines;
  if (style < 0 || style >= kBoxStyles) return;
  const SideColours colours = kSideColours[style][side];
  const auto colourOf = [&](char key) {
    switch (key) {
      case 'F':
        return BoxColour(k3DFace);
      case 'H':
        return BoxColour(k3DHighlight);
      case 'S':
        return BoxColour(k3DShadow);
      case 'D':
        return BoxColour(k3DDark);
      default:
        return decoration_;
    }
  };
  const bool horizontal = side == kSideTop || side == kSideBottom;
  // The inner line: below a top edge, above a bottom one, right of a left
  // edge, left of a right one.
  const int32_t inward = side == kSideTop || side == kSideLeft ? 1 : -1;
  HPEN outer = CreatePen(PS_SOLID, 1, colourOf(colours.outer));
  HPEN inner = colours.inner ? CreatePen(PS_SOLID, 1, colourOf(colours.inner)) : nullptr;
  if (horizontal) {
    DrawHLine(dc, b, a, c + 1, outer);
    if (inner) DrawHLine(dc, b + inward, a, c + 1, inner);
  } else {
    DrawVLine(dc, a, b, c + 1, outer);
    if (inner) DrawVLine(dc, a + inward, b, c + 1, inner);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(outer);
  if (inner) DeleteObject(inner);
}

void TGuiWindowPainter::DrawBoxCorner(HDC dc, int32_t x, int32_t y, int32_t corner) {
  const TGuiSessionProperties* settings = view_.owner_.GuiProperties();
  const int32_t style = settings ? settings->BoxStyle : kStyleLines;
  const COLORREF highlight = BoxColour(k3DHighlight);
  const COLORREF shadow = BoxColour(k3DShadow);
  switch (style) {
    case kStyleLines:
      SetPixel(dc, x, y, decoration_);
      return;
    case kStyleRaisedShallow:
      SetPixel(dc, x, y, corner == kOuterTopLeft || corner == kInnerTopRight ? highlight : shadow);
      return;
    case kStyleLoweredShallow:
      SetPixel(dc, x, y,
               corner == kOuterTopLeft || corner == kInnerTopRight || corner == kInnerBottomRight ? shadow : highlight);
      return;
    case kStyleRaised:
    case kStyleLowered: {
      const CornerBlock& block = kCornerBlocks[corner];
      const char* keys = style == kStyleRaised ? block.raised : block.lowered;
      for (int32_t i = 0; i < 4; ++i) {
        COLORREF colour = shadow;
        if (keys[i] == 'H') colour = highlight;
        if (keys[i] == 'F') colour = BoxColour(k3DFace);
        if (keys[i] == 'D') colour = BoxColour(k3DDark);
        SetPixel(dc, x + block.dx + i % 2, y + block.dy + i / 2, colour);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace ql
