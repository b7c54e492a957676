// Painting the window: WM_PAINT through the back buffer, the rows of a cell
// rectangle as segments of the screen image, and the graphics items over
// them. Everything is drawn into the back buffer and the painted rectangle
// copied to the window, so the window never shows a half-painted row.
#include <algorithm>

#include "gui/guiwindow.h"
#include "gui/linechars.h"
#include "session/session.h"

namespace ql {
namespace {

// The outline colour of the emulation's text rectangles.
constexpr COLORREF kGraphicsItemColour = 0x808080;

bool Intersect(const RECT& a, const RECT& b, RECT& out) {
  out =
      RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

int32_t SumColumnWidths(const std::array<int32_t, kCellTableSize>& table, int32_t first, int32_t count,
                        int32_t outside) {
  int32_t sum = 0;
  for (int32_t index = first; index < first + count; ++index)
    sum += index >= 0 && index < kCellTableSize ? table[static_cast<size_t>(index)] : outside;
  return sum;
}

TGuiWindowPainter::TGuiWindowPainter(TGuiWindow& view) : view_(view) { ResetLineShapes(); }

TGuiWindowPainter::~TGuiWindowPainter() {
  if (disconBitmap_) DeleteObject(disconBitmap_);
}

void TGuiWindowPainter::ResetLineShapes() {
  lineShapes_.Clear();
  lineShapes_.LoadTable(LineShapeTable());
}

void TGuiWindow::EvPaint() {
  if (!window_) return;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  if (!dc) return;
  painter_.PaintToDC(dc, paint.rcPaint);
  EndPaint(window_, &paint);
  FinishHotspotPass();
}

HBRUSH TGuiWindow::BackgroundBrush() const {
  if (backgroundBrush_) return backgroundBrush_;
  const AttrMap& colours = owner_.Colours();
  return CreateSolidBrush(colours.PaletteColour(colours.BackgroundIndex()));
}

void TGuiWindowPainter::EnsureBackBuffer(HDC dc) {
  backBuffer_.DeleteBitmap();
  backBuffer_.CreateBitmap(dc, view_.available_);
  ForgetRowImages();
}

void TGuiWindowPainter::BlitRect(HDC destination, HDC source, const RECT& rect) {
  BitBlt(destination, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, rect.left, rect.top,
         SRCCOPY);
}

void TGuiWindowPainter::RecreateBackBuffer() {
  if (view_.window_) {
    HDC dc = GetDC(view_.window_);
    backBuffer_.Recreate(dc, view_.client_);
    ReleaseDC(view_.window_, dc);
    ForgetRowImages();
  }
  backBufferReady_ = true;
}

void TGuiWindowPainter::PaintToDC(HDC dc, const RECT& rect) {
  if (view_.disconShown_) {
    PaintDisconnectScreen(dc);
    return;
  }
  HDC memory = backBuffer_.Dc();
  if (!memory) return;
  context_.targetDc = dc;
  if (!backBufferReady_) {
    backBufferReady_ = true;
    EnsureBackBuffer(dc);
  }
  context_.memoryDc = memory;
  SelectClipRgn(memory, nullptr);
  HBRUSH brush = view_.BackgroundBrush();
  RECT cells{};
  if (!Intersect(rect, view_.textRect_, cells)) {
    FillRect(memory, &rect, brush);
  } else {
    // Around the cells the background shows; the cells are painted over it.
    if (!Contains(view_.textRect_, rect)) {
      FillRect(memory, &rect, brush);
      ForgetRowImages();
    }
    int32_t offset = 0;
    context_.topRow = view_.PointToRow(cells.top);
    context_.leftCol = view_.PointToColumn(cells.left, offset);
    context_.bottomRow = view_.PointToRow(cells.bottom - 1);
    context_.rightCol = view_.PointToColumn(cells.right - 1, offset);
    if (context_.rightCol >= context_.leftCol) PaintRows(context_);
    // Hotspots over the whole screen.
    if (view_.HotspotsActive()) {
      context_.topRow = 0;
      context_.leftCol = 0;
      context_.bottomRow = view_.image_.Rows() - 1;
      context_.rightCol = view_.image_.Cols() - 1;
      view_.PaintHotspots(context_);
    }
  }
  if (brush != view_.backgroundBrush_) DeleteObject(brush);
  BlitRect(dc, memory, rect);
}

void TGuiWindowPainter::PaintRows(PaintContext& context) {
  const int32_t rows = view_.image_.Rows();
  const int32_t cols = view_.image_.Cols();
  if (rows <= 0 || cols <= 0) return;
  view_.image_.ClampWithHistory(context.topRow, context.leftCol);
  view_.image_.ClampWithHistory(context.bottomRow, context.rightCol);
  paint_.SetImagePtr(view_.image_, context.topRow, 0);
  // Fonts may have been made anew since the last paint.
  plainFont_ = PlainFontCheck{};
  const POINT origin = view_.CellToPoint(context.topRow, context.leftCol);
  context.x = context.rowStartX = origin.x;
  context.y = origin.y;
  paint_.ResetDirtyRect(RECT{origin.x, origin.y, origin.x, origin.y});
  int32_t count = context.rightCol - context.leftCol + 1;
  if (context.rightCol + 1 >= cols) count = cols - context.leftCol;
  // The buffers and the cell tables end the painted columns.
  context.columnCount = std::min(count, kCellTableSize - context.leftCol);
  if (context.columnCount > 0) {
    // Without fields every cell has the same field attribute: one question
    // instead of one a cell.
    outsideFields_.reset();
    if (!view_.display_.Fields().HasFields()) outsideFields_ = FieldAttrAt(context.topRow, context.leftCol);
    HDC memory = context.memoryDc;
    textClip_ = CreateRectRgn(view_.textRect_.left, view_.textRect_.top, view_.textRect_.right, view_.textRect_.bottom);
    SelectClipRgn(memory, textClip_);
    context.bottomRow = std::min(context.bottomRow, rows - 1);
    for (int32_t row = context.topRow; row <= context.bottomRow; ++row) {
      // The status line stays at the window's bottom while history is in
      // view.
      const int32_t drawn =
          view_.LockedStatusLines() == 1 && row + 1 == view_.firstRow_ + view_.visibleRows_ ? rows - 1 : row;
      const uint8_t lineAttrs = view_.image_.GetLineAttr(drawn);
      int32_t left = context.leftCol;
      int32_t cells = context.columnCount;
      context.x = context.rowStartX;
      if (lineAttrs & kLineWideMask) {
        // The row holds a character for each pair of columns: those under
        // the columns asked for, whether they name screen columns (a
        // window's area) or the row's characters (changed cells).
        left = context.leftCol / 2;
        const int32_t last = std::min(context.leftCol + context.columnCount - 1, cols / 2);
        cells = last - left + 1;
        context.x = view_.CellToPoint(drawn, 2 * left).x;
      }
      context.row = drawn;
      context.col = left;
      context.cellsLeft = std::min({cells, cols - left, PaintContext::kMaxSegment});
      context.rowHeight = view_.VisibleRowHeight(row);
      paint_.ImagePtr()->MoveTo(drawn, left);
      if (!ReuseRowImage(context, row - view_.firstRow_)) TextSegmentOut(context);
      context.y += context.rowHeight;
    }
    context.x = context.rowStartX;
    outsideFields_.reset();
    DeleteObject(textClip_);
    textClip_ = nullptr;
    // The painter's fonts leave the context, so that a new layout can
    // delete them.
    if (context.savedFont) SelectObject(memory, context.savedFont);
    context.savedFont = nullptr;
  }
  DrawGraphicsItems(context);
}

int32_t TGuiWindow::VisibleRowHeight(int32_t row) const {
  const int32_t index = row - firstRow_;
  return index >= 0 && index < kCellTableSize ? tables_.rowHeights[static_cast<size_t>(index)] : cellHeight_;
}

RECT TGuiWindow::CellRectToPixels(int32_t top, int32_t left, int32_t bottom, int32_t right) const {
  const POINT topLeft = CellToPoint(top, left);
  const POINT bottomRight = CellToPoint(bottom + 1, right + 1);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int32_t TGuiWindow::LockedStatusLines() const { return settings_.LockStatusLine && statusLine_ ? 1 : 0; }

bool TGuiWindow::UseDirectScreen() const {
  const TGuiGlobalProperties* global = owner_.GuiGlobalProperties();
  return global && global->DirectScreen && !BackgroundGraphicInUse() && !HotspotsActive();
}

// Over the window colour, each line from (x1, y1) to (x2, y2) of a logical
// space 1024 wide and 768 high laid over the whole client area with y
// growing upward, its 0 on the band's bottom edge; clipped to the band.
void TGuiWindowPainter::DrawVectorLines(HDC dc, const TGrVectorLines& item) {
  const RECT band = view_.VectorBand();
  if (band.top >= band.bottom || band.left >= band.right) return;
  const int64_t width = view_.client_.right - view_.client_.left;
  const int64_t height = view_.client_.bottom - view_.client_.top;
  HRGN clip = CreateRectRgn(band.left, band.top, band.right, band.bottom);
  SelectClipRgn(dc, clip);
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &band, window);
  DeleteObject(window);
  const auto x = [&](int32_t value) { return static_cast<int>(view_.client_.left + value * width / 1024); };
  const auto y = [&](int32_t value) {
    return static_cast<int>(view_.client_.top + 20 * height / 26 - value * height / 768);
  };
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  for (int32_t i = 0; i < item.count; ++i) {
    const TGrVectorLine& line = item.lines[i];
    MoveToEx(dc, x(line.x1), y(line.y1), nullptr);
    LineTo(dc, x(line.x2), y(line.y2));
  }
  SelectObject(dc, oldPen);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

void TGuiWindowPainter::DrawGraphicsItems(PaintContext& context) {
  HDC dc = context.memoryDc;
  for (const TGraphicsItem& item : view_.session_.Graphics().Items()) {
    if (item.Kind() == TGraphicsItem::kKindVectorLines) {
      DrawVectorLines(dc, static_cast<const TGrVectorLines&>(item));
      continue;
    }
    if (item.Kind() != TGraphicsItem::kKindTextRectangle) continue;
    const auto& frame = static_cast<const TGrTextRectangle&>(item);
    const RECT pixels = view_.CellRectToPixels(frame.top, frame.left, frame.bottom, frame.right);
    HPEN pen = CreatePen(PS_SOLID, frame.penWidth, kGraphicsItemColour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, pixels.left, pixels.top, pixels.right, pixels.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
}

}  // namespace ql
