// The character grid: the cell (from the current font, or scaled to the
// window), the pixel tables of rows and columns, the rows and columns in
// view, the text rectangle, the report of the grid's size to the
// emulation, the fixed size, the mapping of window points to cells, the
// caret inside a cell and the back buffer.
#include <algorithm>
#include <cstdlib>

#include "api/emulationmessages.h"
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

bool HasSize(const RECT& rect) { return rect.right > 0 && rect.bottom > 0; }

}  // namespace

void TGuiWindow::Layout(const RECT& client) {
  // The emulation may answer the size report by resizing the screen: the
  // layout under way takes the new size.
  if (inLayout_) return;
  inLayout_ = true;
  if (HasSize(client)) {
    client_ = client;
    available_ = client;
    // A bar that hides itself when it is not needed leaves its room to the
    // grid: whether it is needed is decided afresh.
    const LONG_PTR style = window_ ? GetWindowLongPtrW(window_, GWL_STYLE) : 0;
    if (hBarMode_ == 2 && (style & WS_HSCROLL)) available_.bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (vBarMode_ == 2 && (style & WS_VSCROLL)) available_.right += GetSystemMetrics(SM_CXVSCROLL);
    FitFont();
    if (settings_.DynamicDisplaySize && !settings_.AutoScale) ReportGridSize();
    ComputeVisibleArea();
    scroller_.UpdateScrollBars();
    CentreTextArea();
    ComposeBackgroundImage();
    PlaceComposition();
  }
  painter_.RecreateBackBuffer();
  inLayout_ = false;
}

void TGuiWindow::FitFont() {
  HDC dc = GetDC(window_);
  if (!dc) return;
  const int32_t rows = image_.Rows();
  const int32_t cols = image_.Cols();
  if (settings_.AutoScale) {
    const int32_t targetRows = settings_.VisibleRows > 0 && settings_.VisibleRows < rows ? settings_.VisibleRows : rows;
    const int32_t targetCols = settings_.VisibleCols > 0 && settings_.VisibleCols < cols ? settings_.VisibleCols : cols;
    // A screen that is not all in view needs its scroll bar.
    int32_t width = available_.right - available_.left;
    if ((targetRows < rows || display_.History()) && vBarMode_ != 0) width -= GetSystemMetrics(SM_CXVSCROLL);
    int32_t height = available_.bottom - available_.top;
    if (targetCols < cols && hBarMode_ != 0) height -= GetSystemMetrics(SM_CYHSCROLL);
    width = std::max(width, 0);
    height = std::max(height, 0);
    int32_t cellWidth = targetCols > 0 ? width / targetCols : 0;
    int32_t cellHeight = targetRows > 0 ? height / targetRows : 0;
    if (settings_.SmoothScaling) {
      // Rounded up: the cell tables take the surplus back pixel by pixel.
      if (targetCols > 0 && width % targetCols != 0) ++cellWidth;
      if (targetRows > 0 && height % targetRows != 0) ++cellHeight;
    }
    fonts_.SetFitMode(settings_.SmoothScaling ? 0 : 1);
    fonts_.ProbeCellSize(cellHeight, cellWidth);
    fonts_.SetCellSize(dc, cellHeight, cellWidth);
  } else {
    // Without a base font of its own, font 0 is the default chain's.
    const LOGFONTW& font =
        currentFont_.logFont.lfFaceName[0] != 0 ? currentFont_.logFont : fonts_.Slot(kBaseFontIndex).spec.logFont;
    const int32_t height = std::abs(font.lfHeight);
    const int32_t width = font.lfWidth != 0 ? std::abs(font.lfWidth) : height / 2;
    if (!fonts_.Slot(kBaseFontIndex).font || height != cellHeight_ || width != cellWidth_) {
      fonts_.SetFitMode(1);
      fonts_.SetCellSize(dc, height, width);
    }
  }
  ReleaseDC(window_, dc);
  // Without a font 0 the grid keeps the cell it had.
  const FontSlot& base = fonts_.Slot(kBaseFontIndex);
  if (base.font && base.cellHeight > 0 && base.cellWidth > 0) {
    cellHeight_ = base.cellHeight;
    cellWidth_ = base.cellWidth;
  }
  BuildCellTables();
  painter_.State().ResetDirtyRect(RECT{});
  UpdateCaretShape();
}

void TGuiWindow::BuildCellTables() {
  tables_.Build(cellHeight_, cellWidth_, SmoothFill(), image_.Rows(), image_.Cols(),
                available_.bottom - available_.top, available_.right - available_.left);
  grid_.SetCellMetrics(tables_.colWidths, tables_.rowHeights);
  crossHair_.SetCellMetrics(tables_.colWidths, tables_.rowHeights);
}

void TGuiWindow::ComputeVisibleArea() {
  // The tables end the grid: a larger screen is shown up to them.
  const int32_t rows = std::min(image_.Rows(), kCellTableSize);
  const int32_t cols = std::min(image_.Cols(), kCellTableSize);
  if (SmoothFill()) {
    textRect_ = available_;
    if (firstRow_ < 0) scroller_.LeftHistoryView();
    firstRow_ = 0;
    firstCol_ = 0;
    visibleRows_ = rows;
    visibleCols_ = cols;
    return;
  }
  const int32_t textHeight = rows * cellHeight_;
  const int32_t textWidth = cols * cellWidth_;
  int32_t availableHeight = available_.bottom - available_.top;
  int32_t availableWidth = available_.right - available_.left;
  if (hBarMode_ == 2 || vBarMode_ == 2) {
    // A bar that shows takes room that the other direction may then need.
    bool hBar = false;
    bool vBar = false;
    for (int pass = 0; pass < 2; ++pass) {
      if (!hBar && textWidth > availableWidth && hBarMode_ == 2) {
        availableHeight -= GetSystemMetrics(SM_CYHSCROLL);
        hBar = true;
      }
      if (!vBar && textHeight > availableHeight && vBarMode_ == 2) {
        availableWidth -= GetSystemMetrics(SM_CXVSCROLL);
        vBar = true;
      }
    }
  }
  textRect_ = RECT{};
  if (textHeight <= availableHeight) {
    visibleRows_ = rows;
  } else {
    visibleRows_ = cellHeight_ > 0 ? std::max(availableHeight, 0) / cellHeight_ : 0;
  }
  textRect_.bottom = visibleRows_ * cellHeight_;
  if (textWidth <= availableWidth) {
    visibleCols_ = cols;
  } else {
    visibleCols_ = cellWidth_ > 0 ? std::max(availableWidth, 0) / cellWidth_ : 0;
  }
  textRect_.right = visibleCols_ * cellWidth_;
  // A negative first row (the history in view) stays.
  if (firstRow_ >= 0 && firstRow_ > rows - visibleRows_) firstRow_ = std::max(rows - visibleRows_, 0);
  if (firstCol_ > cols - visibleCols_) firstCol_ = std::max(cols - visibleCols_, 0);
}

void TGuiWindow::CentreTextArea() {
  const int32_t width = textRect_.right - textRect_.left;
  const int32_t height = textRect_.bottom - textRect_.top;
  if (settings_.DynamicDisplaySize && !settings_.AutoScale) {
    // The emulation sizes its screen to the window: it starts at the corner.
    textRect_.left = 0;
    textRect_.top = 0;
  } else {
    textRect_.left = (client_.right - width) / 2;
    textRect_.top = (client_.bottom - height) / 2;
  }
  textRect_.right = textRect_.left + width;
  textRect_.bottom = textRect_.top + height;
}

void TGuiWindow::ReportGridSize() {
  CustomSizeRecord size{};
  size.lines = cellHeight_ > 0 ? (available_.bottom - available_.top) / cellHeight_ : 0;
  size.columns = cellWidth_ > 0 ? (available_.right - available_.left) / cellWidth_ : 0;
  session_.AskEmulation(kEmMsgCustomSize, 0, &size);
}

void TGuiWindow::LayoutAndRepaint(bool erase) {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  Layout(client);
  Invalidate(erase);
}

void TGuiWindow::Invalidate(bool erase) {
  // Whatever changed may change how rows look: none is reused as it is.
  painter_.ForgetRowImages();
  if (window_) InvalidateRect(window_, nullptr, erase ? TRUE : FALSE);
}

RECT TGuiWindow::VectorBand() const {
  const int32_t height = client_.bottom - client_.top;
  return RECT{client_.left, client_.top + height * 11 / 26, client_.right, client_.top + height * 20 / 26};
}

void TGuiWindow::InvalidateVectorBand() {
  painter_.ForgetRowImages();
  if (!window_) return;
  const RECT band = VectorBand();
  InvalidateRect(window_, &band, FALSE);
}

void TGuiWindow::EvSize() {
  if (sizing_ || !window_) return;
  sizing_ = true;
  RECT client{};
  GetClientRect(window_, &client);
  if (!fixedSize_) Layout(client);
  Invalidate(false);
  sizing_ = false;
}

void TGuiWindow::SetFixedSize(int32_t height, int32_t width) {
  fixedSize_ = height != 0 || width != 0;
  Layout(RECT{0, 0, width, height});
  client_ = RECT{0, 0, textRect_.right - textRect_.left, textRect_.bottom - textRect_.top};
  available_ = client_;
  textRect_ = client_;
  if (!window_) return;
  // The WM_SIZE of the window's new size finds the layout done.
  sizing_ = true;
  SetWindowPos(window_, nullptr, 0, 0, client_.right, client_.bottom, SWP_NOZORDER | SWP_NOMOVE);
  sizing_ = false;
}

void TGuiWindow::ApplyBaseFont(const TFontSpec& font) {
  currentFont_ = font;
  currentFont_.logFont.lfHeight = std::abs(currentFont_.logFont.lfHeight);
  fonts_.SetFont(kBaseFontIndex, &currentFont_, nullptr);
  Layout(client_);
  // The font that was made: the transient settings report it.
  const FontSlot& base = fonts_.Slot(kBaseFontIndex);
  if (base.font) {
    TFontSpec made = base.spec;
    made.logFont.lfHeight = cellHeight_;
    made.logFont.lfWidth = cellWidth_;
    HDC dc = GetDC(window_);
    if (dc) {
      const HGDIOBJ old = SelectObject(dc, base.font);
      char16_t face[LF_FACESIZE] = {};
      if (GetTextFaceW(dc, LF_FACESIZE, face) > 0) std::copy(face, face + LF_FACESIZE, made.logFont.lfFaceName);
      made.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
      SelectObject(dc, old);
      ReleaseDC(window_, dc);
    }
    currentFont_ = made;
  }
  Invalidate(false);
}

POINT TGuiWindow::CellToPoint(int32_t row, int32_t col) const {
  const auto index = [](int32_t value) { return static_cast<size_t>(std::clamp(value, 0, kCellTableSize - 1)); };
  const int32_t viewRow = row - firstRow_;
  const int32_t viewCol = col - firstCol_;
  // Beyond the tables a cell is where the last one's size puts it.
  const int32_t y = viewRow < kCellTableSize ? tables_.rowTops[index(viewRow)] + (viewRow < 0 ? viewRow * cellHeight_ : 0)
                                             : tables_.Height(kCellTableSize) + (viewRow - kCellTableSize) * cellHeight_;
  const int32_t x = viewCol < kCellTableSize ? tables_.colLefts[index(viewCol)] + (viewCol < 0 ? viewCol * cellWidth_ : 0)
                                             : tables_.Width(kCellTableSize) + (viewCol - kCellTableSize) * cellWidth_;
  return POINT{textRect_.left + x, textRect_.top + y};
}

int32_t TGuiWindow::PointToRow(int32_t y) const {
  if (cellHeight_ == 0) return 0;
  const int32_t rows = image_.Rows();
  int32_t row = 0;
  if (SmoothFill()) {
    // The first row whose bottom edge lies below the point.
    const int32_t limit = std::min(rows, kCellTableSize);
    while (row < limit && textRect_.top + tables_.rowTops[static_cast<size_t>(row)] +
                                  tables_.rowHeights[static_cast<size_t>(row)] <=
                              y)
      ++row;
  } else {
    row = (y - textRect_.top) / cellHeight_;
  }
  row += firstRow_;
  if (row >= rows) row = rows - 1;
  return row;
}

int32_t TGuiWindow::PointToColumn(int32_t x, int32_t& offset) const {
  offset = 0;
  if (cellWidth_ == 0) return 0;
  const int32_t cols = image_.Cols();
  int32_t col = 0;
  if (SmoothFill()) {
    // The first column whose right edge lies right of the point.
    const int32_t limit = std::min(cols, kCellTableSize);
    while (col < limit && textRect_.left + tables_.colLefts[static_cast<size_t>(col)] +
                                  tables_.colWidths[static_cast<size_t>(col)] <=
                              x)
      ++col;
    offset = x - textRect_.left - tables_.colLefts[static_cast<size_t>(std::min(col, kCellTableSize - 1))];
  } else {
    col = (x - textRect_.left) / cellWidth_;
    offset = (x - textRect_.left) % cellWidth_;
  }
  return std::clamp(col + firstCol_, 0, std::max(cols - 1, 0));
}

TGuiWindow::CellPoint TGuiWindow::PointToCell(int32_t x, int32_t y) const {
  CellPoint cell{};
  int32_t offset = 0;
  cell.row = PointToRow(y);
  cell.col = PointToColumn(x, offset);
  if (x < textRect_.left)
    cell.beforeMiddle = true;
  else if (x > textRect_.right)
    cell.beforeMiddle = false;
  else
    cell.beforeMiddle = offset < cellWidth_ / 2;
  return cell;
}

void TGuiWindow::UpdateCaretShape() {
  TextCursor& cursor = display_.Cursor();
  switch (cursor.GetShape()) {
    case kCursorFullBlock:
      cursor.SetCaretGeometry(0, 0, cellWidth_, cellHeight_);
      break;
    case kCursorHorizontalLine: {
      const int32_t border = GetSystemMetrics(SM_CYBORDER);
      cursor.SetCaretGeometry(0, cellHeight_ - 2 * border - 1, cellWidth_, 2 * border);
      break;
    }
    case kCursorVerticalLine:
      cursor.SetCaretGeometry(0, 0, 3 * GetSystemMetrics(SM_CXBORDER), cellHeight_);
      break;
    default:
      cursor.SetCaretGeometry(0, cellHeight_ / 2 - 1, cellWidth_, cellHeight_ - cellHeight_ / 2);
      break;
  }
}

}  // namespace ql
