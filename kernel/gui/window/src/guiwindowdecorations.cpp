// What is drawn over and behind a run's characters: underline, overline
// and strike-through, the separator segments and the cell frame, "_" as a
// line, and the colour scheme's picture behind transparent text. Pens are
// made for the run and deleted before it ends.
#include <algorithm>

#include "api/cellattr.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// Draws what a run needs besides its glyphs into the memory context, placed by the run's position,
// width and row height in PaintContext. DrawDecorations selects a pen in the decoration colour and
// calls DrawCellFrame and DrawSeparators, which select their own pen and put the earlier one back.
// DrawUnderscores and DrawBackgroundGraphic do not depend on that pen and can be called apart from
// it.
constexpr int kCellFramePen = 2;

bool IsTall(const PaintContext& context) {
  return context.lineAttrs & (kLineDoubleHeightTop | kLineDoubleHeightBottom);
}

// LineTo leaves out the end point, so a line from x to x + w covers exactly w pixels.
void Line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// A line at row y is drawn when y lies within the clip rectangle's top and
// bottom, or always without one.
bool WithinClip(const RECT* clip, int32_t y) { return !clip || (y >= clip->top && y <= clip->bottom); }

}  // namespace

void TGuiWindowPainter::DrawDecorations(PaintContext& context, int32_t y, const RECT* clip) {
  HDC dc = context.memoryDc;
  const bool tall = IsTall(context);
  HPEN pen = CreatePen(PS_SOLID, tall ? 2 : 1, decoration_);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  // Either half of a double-height line is measured as the full character. A row height of 16
  // gives 32, with the underline at y + 30 and the strike-through at y + 16; a normal line has
  // them at y + 14 and y + 8.
  const int32_t height = context.rowHeight * (tall ? 2 : 1);
  const int32_t left = context.x;
  const int32_t right = context.x + context.runWidth;
  const uint32_t flags = visual_.flags;
  const auto across = [&](int32_t at) {
    if (WithinClip(clip, at)) Line(dc, left, at, right, at);
  };
  if (flags & kVisualUnderline) across(y + height - 2);
  if (flags & kVisualOverline) across(y);
  if (flags & kVisualStrikeOut) across(y + height / 2);
  if (flags & kVisualCellFrame) DrawCellFrame(context, context.x, y);
  if (flags & kVisualSeparators) DrawSeparators(context, context.x, y, context.runLength);
  // A pen must be out of the context before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Needs the decoration pen already selected by the caller, as the bottom marks are drawn with it
// once the separator pen is gone.
void TGuiWindowPainter::DrawSeparators(const PaintContext& context, int32_t x, int32_t y, int32_t cells) {
  HDC dc = context.memoryDc;
  const AttrMap& colours = view_.owner_.Colours();
  HPEN pen = CreatePen(PS_SOLID, 1, colours.PaletteColour(colours.SeparatorColour()));
  const HGDIOBJ decorationPen = SelectObject(dc, pen);
  const uint32_t flags = visual_.flags;
  const int32_t height = context.rowHeight * (IsTall(context) ? 2 : 1);
  const int32_t bottom = y + height - 1;
  // Sums the widths of the columns before cell i, so columns of unequal width still line up.
  const auto cellLeft = [&](int32_t i) { return x + ColumnsWidth(context, context.runStartCol, i); };
  const auto halfWidth = [&](int32_t i) { return ColumnsWidth(context, context.runStartCol + i, 1) / 2; };
  for (int32_t i = 0; i < cells; ++i) {
    const int32_t xi = cellLeft(i);
    const int32_t half = halfWidth(i);
    if (flags & kCellTopLeftHalf) Line(dc, xi, y, xi + half, y);
    // The extra pixel makes up for the halving and the open end. A column 9 wide has half 4: the
    // left segment covers pixels 0 to 3, the right one 4 to 8.
    if (flags & kCellTopRightHalf) Line(dc, xi + half, y, xi + 2 * half + 1, y);
    if (flags & kCellBottomLeftHalf) Line(dc, xi, bottom, xi + half, bottom);
    if (flags & kCellBottomRightHalf) Line(dc, xi + half, bottom, xi + 2 * half + 1, bottom);
    if (flags & kCellCentreLine) Line(dc, xi + half - 1, y, xi + half - 1, y + height);
  }
  SelectObject(dc, decorationPen);
  DeleteObject(pen);
  // The marks take the decoration pen.
  if (!(flags & kCellBottomMark)) return;
  for (int32_t i = 0; i < cells; ++i) {
    const int32_t xi = cellLeft(i);
    const int32_t half = halfWidth(i);
    // Two pixels wide, at half - 1 and half, since the end point is left out.
    Line(dc, xi + half - 1, bottom, xi + half + 1, bottom);
  }
}

// Frames one column, the run's first, whatever the run's length.
void TGuiWindowPainter::DrawCellFrame(const PaintContext& context, int32_t x, int32_t y) {
  HDC dc = context.memoryDc;
  const AttrMap& colours = view_.owner_.Colours();
  HPEN pen = CreatePen(PS_SOLID, kCellFramePen, colours.PaletteColour(colours.SeparatorColour()));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const int32_t w = ColumnsWidth(context, context.runStartCol, 1);
  const int32_t h = context.rowHeight * (IsTall(context) ? 2 : 1);
  // Polyline does not close a figure, so the first point is repeated at the end.
  const POINT frame[] = {{x, y + 2}, {x, y + h - 2}, {x + w - 3, y + h - 2}, {x + w - 2, y + 2}, {x, y + 2}};
  Polyline(dc, frame, static_cast<int>(std::size(frame)));
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Reads runLength characters from stored, which must hold at least that many.
void TGuiWindowPainter::DrawUnderscores(PaintContext& context, const char16_t* stored, const RECT* clip) {
  HDC dc = context.memoryDc;
  const bool tall = IsTall(context);
  HPEN pen = CreatePen(PS_SOLID, tall ? 2 : 1, decoration_);
  SelectObject(dc, pen);
  // The bottom half's text starts one cell higher. With cells and rows 16 high and the bottom half
  // at 116, the text starts at 100 and the line falls on 131, the last pixel row of that half.
  const int32_t textY = context.lineAttrs & kLineDoubleHeightBottom ? context.y - view_.cellHeight_ : context.y;
  const int32_t at = textY + context.rowHeight * (tall ? 2 : 1) - 1;
  if (WithinClip(clip, at)) {
    for (int32_t i = 0; i < context.runLength; ++i) {
      if (stored[i] != u'_') continue;
      const int32_t left = context.x + ColumnsWidth(context, context.runStartCol, i);
      Line(dc, left, at, left + ColumnsWidth(context, context.runStartCol + i, 1), at);
    }
  }
  // The stock pen displaces the one made here so that it can be deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

// Copies the part of the composed picture that belongs under this run, so adjoining runs join up
// into one image.
void TGuiWindowPainter::DrawBackgroundGraphic(PaintContext& context) {
  // Opaque text covers whatever is behind it.
  if (!context.transparent || !view_.BackgroundGraphicInUse()) return;
  // An index beyond the table takes the nearest entry instead of reading outside it.
  const auto entry = [](const std::array<int32_t, kCellTableSize>& table, int32_t index) {
    return table[static_cast<size_t>(std::clamp(index, 0, kCellTableSize - 1))];
  };
  // The picture moves with the rows: if the table holds 48 for row 3, a first row of 3 gives 48
  // and one of -3 gives -48. History at least a screen's rows back leaves 0.
  int32_t rowOffset = 0;
  if (view_.firstRow_ >= 0)
    rowOffset = entry(view_.tables_.rowTops, view_.firstRow_);
  else if (-view_.firstRow_ < view_.image_.Rows())
    rowOffset = -entry(view_.tables_.rowTops, -view_.firstRow_);
  // Turns window coordinates into picture coordinates: x 40 with a text area starting at 8 reads
  // from 32, plus the left edge of the first visible column.
  const int32_t sourceX = context.x + entry(view_.tables_.colLefts, view_.firstCol_) - view_.textRect_.left;
  const int32_t sourceY = context.y - view_.textRect_.top + rowOffset;
  HDC dc = context.memoryDc;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  const HGDIOBJ old = SelectObject(source, view_.bgComposed_);
  BitBlt(dc, context.x, context.y, context.runWidth, context.rowHeight, source, sourceX, sourceY, SRCCOPY);
  // A bitmap can be selected into one context at a time, so it is released for the next run.
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace ql
