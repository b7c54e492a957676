// Painting the screen image: everything is drawn into the back buffer, one
// run of alike cells at a time with one ExtTextOutW on the cell grid, and
// the painted rectangle is then copied to the window.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// A cursor drawn in one colour on itself shows its complement.
constexpr COLORREF kComplement = 0xFFFFFF;

bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void TGuiWindow::EvPaint() {
  if (!window_) return;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  if (!dc) return;
  PaintToDC(dc, paint.rcPaint);
  EndPaint(window_, &paint);
}

void TGuiWindow::FillBackground(const RECT& rect) {
  const AttrMap& colours = session_.Colours();
  HBRUSH brush = CreateSolidBrush(colours.PaletteColour(colours.BackgroundIndex()));
  FillRect(backBuffer_.Dc(), &rect, brush);
  DeleteObject(brush);
}

void TGuiWindow::PaintToDC(HDC dc, const RECT& rect) {
  if (!backBuffer_.Dc()) return;
  if (!backBufferReady_) {
    backBufferReady_ = true;
    backBuffer_.DeleteBitmap();
    backBuffer_.CreateBitmap(dc, client_);
  }
  SelectClipRgn(backBuffer_.Dc(), nullptr);
  RECT cells{};
  if (!Intersect(rect, textRect_, cells)) {
    FillBackground(rect);
  } else {
    if (!Contains(textRect_, rect)) FillBackground(rect);
    int32_t offset = 0;
    const int32_t top = PointToRow(cells.top);
    const int32_t bottom = PointToRow(cells.bottom - 1);
    const int32_t left = PointToColumn(cells.left, offset);
    const int32_t right = PointToColumn(cells.right - 1, offset);
    if (right >= left) PaintRows(top, left, bottom, right);
  }
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, backBuffer_.Dc(), rect.left,
         rect.top, SRCCOPY);
}

void TGuiWindow::PaintRows(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  if (image_.Rows() <= 0 || image_.Cols() <= 0) return;
  image_.Clamp(top, left);
  image_.Clamp(bottom, right);
  // The grid ends with its tables.
  bottom = std::min(bottom, firstRow_ + kCellTableSize - 1);
  right = std::min(right, firstCol_ + kCellTableSize - 1);
  if (bottom < top || right < left) return;
  const POINT origin = CellToPoint(top, left);
  paint_.ResetDirtyRect(RECT{origin.x, origin.y, origin.x, origin.y});
  HDC dc = backBuffer_.Dc();
  HRGN textArea = CreateRectRgn(textRect_.left, textRect_.top, textRect_.right, textRect_.bottom);
  SelectClipRgn(dc, textArea);
  DeleteObject(textArea);
  // Runs whose font has no font of its own draw with font 0.
  const HGDIOBJ oldFont = SelectObject(dc, fonts_.FontFor({kBaseFontIndex, 0}));
  for (int32_t row = top; row <= bottom; ++row) {
    paint_.SetImagePtr(image_, row, left);
    TextSegmentOut(row, left, right - left + 1);
  }
  SelectObject(dc, oldFont);
  SelectClipRgn(dc, nullptr);
}

bool TGuiWindow::CursorShown() const {
  const TextCursor& cursor = display_.Cursor();
  return cursor.Visible() && !cursor.hiddenByView && !cursor.hiddenInHistory && paint_.Option();
}

bool TGuiWindow::IsCursorCell(int32_t row, int32_t col) const {
  const TextCursor& cursor = display_.Cursor();
  return CursorShown() && row == cursor.Row() && col == cursor.Col();
}

void TGuiWindow::TextSegmentOut(int32_t row, int32_t left, int32_t count) {
  ExtImagePtr& cells = *paint_.ImagePtr();
  const CellAttr* attributes = cells.Attr();
  const char16_t* characters = cells.Char() + (left - cells.Col());
  // The characters as drawn and the font of each.
  std::u16string drawn(characters, characters + count);
  std::vector<uint8_t> fontIndices(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) fontIndices[static_cast<size_t>(i)] = FontIndexOf(drawn[static_cast<size_t>(i)]);
  int32_t start = 0;
  while (start < count) {
    // A run: cells of one attribute and one font; the cursor's cell is a
    // run of its own.
    const bool cursor = IsCursorCell(row, left + start);
    int32_t length = 1;
    while (!cursor && start + length < count && !IsCursorCell(row, left + start + length) &&
           attributes[start + length] == attributes[start] &&
           fontIndices[static_cast<size_t>(start + length)] == fontIndices[static_cast<size_t>(start)])
      ++length;
    DrawRun(row, left + start, std::u16string_view(drawn).substr(static_cast<size_t>(start), static_cast<size_t>(length)),
            fontIndices[static_cast<size_t>(start)], attributes[start], cursor);
    start += length;
  }
}

void TGuiWindow::DrawRun(int32_t row, int32_t col, std::u16string_view text, uint8_t fontIndex,
                         const CellAttr& attribute, bool cursor) {
  HDC dc = backBuffer_.Dc();
  const AttrMap& colours = session_.Colours();
  const DisplayAttr visual = colours.GetDisplayAttr(attribute, attributeMask_);
  COLORREF foreground = colours.PaletteColour(visual.foreground);
  COLORREF background = colours.PaletteColour(visual.background);
  if (HFONT font = fonts_.FontFor(KeyOf(row, fontIndex, attribute))) SelectObject(dc, font);
  const int32_t count = static_cast<int32_t>(text.size());
  const POINT at = CellToPoint(row, col);
  std::vector<INT> advances(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) advances[static_cast<size_t>(i)] = ColumnWidth(col + i);
  const RECT box{at.x, at.y, at.x + std::accumulate(advances.begin(), advances.end(), 0), at.y + RowHeight(row)};
  // Cells in the scheme's background show its image behind their text.
  const bool image = bgComposed_ && visual.background == colours.BackgroundIndex();
  if (image) {
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bgComposed_);
    // The image covers the whole screen from its first cell.
    BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, source,
           box.left - textRect_.left + firstCol_ * cellWidth_, box.top - textRect_.top + firstRow_ * cellHeight_,
           SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  SetTextColor(dc, foreground);
  SetBkColor(dc, background);
  SetBkMode(dc, image ? TRANSPARENT : OPAQUE);
  ExtTextOutW(dc, at.x, at.y, (image ? 0 : ETO_OPAQUE) | ETO_CLIPPED, &box, text.data(), static_cast<UINT>(count),
              advances.data());
  if (cursor) {
    // The caret's part of the cell: the scheme's cursor colours, else the
    // cell's swapped.
    if (colours.CursorMode() == 1) {
      foreground = colours.PaletteColour(colours.GetColourNumber(colours.CursorForeground()));
      background = colours.PaletteColour(colours.GetColourNumber(colours.CursorBackground()));
    } else if (foreground == background) {
      foreground = background = foreground ^ kComplement;
    } else {
      std::swap(foreground, background);
    }
    const TextCursor& caret = display_.Cursor();
    const RECT shape{std::max(box.left, at.x + caret.CaretX()), std::max(box.top, at.y + caret.CaretY()),
                     std::min(box.right, at.x + caret.CaretX() + caret.CaretWidth()),
                     std::min(box.bottom, at.y + caret.CaretY() + caret.CaretHeight())};
    if (shape.right > shape.left && shape.bottom > shape.top) {
      SetTextColor(dc, foreground);
      SetBkColor(dc, background);
      SetBkMode(dc, OPAQUE);
      ExtTextOutW(dc, at.x, at.y, ETO_OPAQUE | ETO_CLIPPED, &shape, text.data(), static_cast<UINT>(count),
                  advances.data());
    }
  }
  // The overline font's runs get a line along their top.
  if (fontIndex == session_.OverlineFontSlot()) {
    HBRUSH line = CreateSolidBrush(foreground);
    const RECT top{box.left, box.top, box.right, box.top + 1};
    FillRect(dc, &top, line);
    DeleteObject(line);
  }
  paint_.AddDirtyRect(box);
}

void TGuiWindow::FlushUpdates() {
  if (!window_) {
    updates_.Reset();
    return;
  }
  RECT pending{};
  if (!updates_.GetRect(pending, image_.Cols())) return;
  // Only what is in view is painted; the rest stays pending.
  const int32_t top = std::max<int32_t>(pending.top, firstRow_);
  const int32_t bottom = std::min<int32_t>(pending.bottom, firstRow_ + visibleRows_ - 1);
  const int32_t left = std::max<int32_t>(pending.left, firstCol_);
  const int32_t right = std::min<int32_t>(pending.right, firstCol_ + visibleCols_ - 1);
  if (bottom < top || right < left || !backBuffer_.Dc()) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  if (!backBufferReady_) {
    backBufferReady_ = true;
    backBuffer_.DeleteBitmap();
    backBuffer_.CreateBitmap(dc, client_);
  }
  linesChanged_ = 0;
  // One column more than the region: what a wide glyph left beside it.
  PaintRows(top, left, bottom, std::min(right + 1, image_.Cols() - 1));
  updates_.Reset();
  const RECT& painted = paint_.DirtyRect();
  BitBlt(dc, painted.left, painted.top, painted.right - painted.left, painted.bottom - painted.top,
         backBuffer_.Dc(), painted.left, painted.top, SRCCOPY);
  ReleaseDC(window_, dc);
}

}  // namespace ql
