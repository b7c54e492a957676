// The terminal window: binding to the host's window, the message table,
// the display's notifications, the layout of the grid and the view.
#include <algorithm>
#include <cstddef>

#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// Milliseconds a pending change waits before it is painted, unless more
// changes come or a key was pressed.
constexpr int32_t kDisplayBusyRefresh = 500;

}  // namespace

TGuiWindow::TGuiWindow(TGuiSession& session, TDisplay& display)
    : session_(session),
      display_(display),
      settings_(&session, this),
      fonts_(*this),
      image_(display.Image()),
      keyboard_(session) {
  updates_.SetDelay(kDisplayBusyRefresh);
  display_.SetView(this);
  charFontMap_.Reset();
  charFontMap_.Load(session.ConfigDirs().IniPath());
}

TGuiWindow::~TGuiWindow() {
  display_.SetView(nullptr);
}

void TGuiWindow::SetRemoteWindow(HWND window) {
  if (window == window_) return;
  window_ = window;
  if (window_) SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
}

LRESULT TGuiWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) return 0;
  switch (message) {
    case WM_SIZE:
      EvSize();
      return 0;
    case WM_SETFOCUS:
      EvFocus(true);
      return 0;
    case WM_KILLFOCUS:
      EvFocus(false);
      return 0;
    case WM_PAINT:
      EvPaint();
      return 0;
    case WM_ERASEBKGND:
      // Painting covers the client area.
      return 1;
    case WM_KEYDOWN:
      return EvKeyDown(wParam, lParam);
    case WM_KEYUP:
      EvKeyUp(wParam, lParam);
      return 0;
    case WM_CHAR:
      EvChar(wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      EvSysKeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYUP:
      EvSysKeyUp(wParam, lParam);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void TGuiWindow::OnSessionStarted() {
  LayoutAndRepaint();
  FlushUpdates();
}

void TGuiWindow::ReplaceAttribute(const CellAttr& to, const CellAttr& from) {
  for (int32_t row = 0; row < image_.Rows(); ++row) {
    CellAttr* cells = image_.AttrAt(row, 0);
    for (int32_t col = 0; col < image_.Cols(); ++col)
      if (cells[col] == from) cells[col] = to;
  }
  AddUpdate(0, image_.Rows() - 1, 0, image_.Cols() - 1);
}

// ---- layout -------------------------------------------------------------------

void TGuiWindow::Layout(const RECT& client) {
  if (client.right > 0 && client.bottom > 0) {
    client_ = client;
    FitFont();
    ComputeVisibleArea();
    CentreTextArea();
  }
  if (window_) {
    HDC dc = GetDC(window_);
    backBuffer_.Recreate(dc, client_);
    ReleaseDC(window_, dc);
  }
  backBufferReady_ = true;
}

void TGuiWindow::ComputeVisibleArea() {
  const int32_t rows = image_.Rows();
  const int32_t cols = image_.Cols();
  const int32_t availableHeight = client_.bottom - client_.top;
  const int32_t availableWidth = client_.right - client_.left;
  visibleRows_ = rows * cellHeight_ <= availableHeight ? rows : (cellHeight_ ? availableHeight / cellHeight_ : 0);
  visibleCols_ = cols * cellWidth_ <= availableWidth ? cols : (cellWidth_ ? availableWidth / cellWidth_ : 0);
  textRect_ = RECT{0, 0, visibleCols_ * cellWidth_, visibleRows_ * cellHeight_};
  // A negative first row (the history in view) stays.
  if (firstRow_ >= 0) firstRow_ = std::min(firstRow_, std::max(rows - visibleRows_, 0));
  firstCol_ = std::clamp(firstCol_, 0, std::max(cols - visibleCols_, 0));
}

void TGuiWindow::CentreTextArea() {
  const int32_t width = textRect_.right - textRect_.left;
  const int32_t height = textRect_.bottom - textRect_.top;
  textRect_.left = (client_.right - width) / 2;
  textRect_.top = (client_.bottom - height) / 2;
  textRect_.right = textRect_.left + width;
  textRect_.bottom = textRect_.top + height;
}

void TGuiWindow::LayoutAndRepaint() {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  Layout(client);
  Invalidate();
}

void TGuiWindow::Invalidate() {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void TGuiWindow::EvSize() {
  if (sizing_ || !window_) return;
  sizing_ = true;
  LayoutAndRepaint();
  sizing_ = false;
}

POINT TGuiWindow::CellToPoint(int32_t row, int32_t col) const {
  return POINT{(col - firstCol_) * cellWidth_ + textRect_.left, (row - firstRow_) * cellHeight_ + textRect_.top};
}

// ---- the view ------------------------------------------------------------------------

int32_t TGuiWindow::GetDisplayInfo(DispDisplayInfoRecord* record) {
  record->rows = image_.Rows();
  record->columns = image_.Cols();
  record->visibleRows = visibleRows_;
  record->visibleColumns = visibleCols_;
  record->firstVisibleRow = firstRow_;
  record->firstVisibleColumn = firstCol_;
  record->historyLines = static_cast<int32_t>(image_.History().LineCount());
  return TE_OK;
}

int32_t TGuiWindow::SetWindowOffset(uint32_t position, int32_t row, int32_t col) {
  const int32_t lastRow = std::max(image_.Rows() - visibleRows_, 0);
  const int32_t lastCol = std::max(image_.Cols() - visibleCols_, 0);
  switch (position) {
    case 0:
      break;
    case 1:
      row = 0;
      col = 0;
      break;
    case 2:
      row = 0;
      col = lastCol;
      break;
    case 3:
      row = lastRow;
      col = 0;
      break;
    case 4:
      row = lastRow;
      col = lastCol;
      break;
    case 5:
      row = lastRow / 2;
      col = lastCol / 2;
      break;
    default:
      return TE_INVALID_PARAM;
  }
  const int32_t history = static_cast<int32_t>(image_.History().LineCount());
  firstRow_ = std::clamp(row, -history, lastRow);
  firstCol_ = std::clamp(col, 0, lastCol);
  Invalidate();
  return TE_OK;
}

// ---- the display's notifications -------------------------------------------------

void TGuiWindow::AddUpdate(int32_t top, int32_t bottom, int32_t left, int32_t right) {
  if (updates_.Add(top, bottom, left, right)) FlushUpdates();
}

void TGuiWindow::AddCursorCell() {
  const TextCursor& cursor = display_.Cursor();
  AddUpdate(cursor.Row(), cursor.Row(), cursor.Col(), cursor.Col());
}

// The disconnect screen is still to come: the cells show whatever the
// connection.
void TGuiWindow::OnConnectionState(int32_t, uint8_t) {}

void TGuiWindow::OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  AddUpdate(row1, row2, col1, col2);
}

void TGuiWindow::OnLinesChanged(int32_t top, int32_t bottom) {
  // Jump scroll: a host that scrolls on is shown every few line changes.
  constexpr int32_t kJumpScrollLines = 4;
  ++linesChanged_;
  // Lines that move end the keypress period: a host that scrolls is shown
  // by the jump scroll, not at every change it makes.
  updates_.StartImmediate(0);
  updates_.Add(top, bottom, 0, image_.Cols() - 1);
  if (linesChanged_ >= kJumpScrollLines) FlushUpdates();
}

void TGuiWindow::OnCursorChanged() { AddCursorCell(); }

void TGuiWindow::OnRepaintAll() { Invalidate(); }

void TGuiWindow::OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) {
  AddUpdate(oldRow, oldRow, oldCol, oldCol);
  AddUpdate(newRow, newRow, newCol, newCol);
}

void TGuiWindow::OnStatusChanged() {
  display_.Cursor().hiddenByView = false;
  AddCursorCell();
}

// The emulation's display properties (the record's address and size): its
// display mode and features, the names of its colour entries and attribute
// bits, and its normal colours unless it has read the scheme's already.
void TGuiWindow::OnColourTableChanged(uint64_t address, uint64_t size, uint64_t) {
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(address);
  if (record && size >= offsetof(DisplayPropertiesRecord, defaultAttribute) + sizeof(CellAttr)) {
    AttrMap& colours = session_.Colours();
    colours.SetDisplayMode(record->valueA, record->valueB);
    if (record->colourCount > 0 && record->colourTable)
      colours.SetAttrNames(record->colourCount, static_cast<const DisplayEntryNameRecord*>(record->colourTable));
    if (record->featureCount > 0 && record->featureTable)
      colours.SetExtraAttributes(record->featureCount,
                                 static_cast<const DisplayExtraAttributeRecord*>(record->featureTable));
    if (!session_.NormalColourLock()) colours.SetNormalColours(record->defaultAttribute);
  }
  Invalidate();
}

void TGuiWindow::OnScreenSizeChanged() { LayoutAndRepaint(); }

// Scroll bars and the history view are still to come: nothing shows the
// history's size.
void TGuiWindow::OnHistoryReset() {}

void TGuiWindow::OnLayoutChanged() { LayoutAndRepaint(); }

// No HLLAPI client is notified yet.
void TGuiWindow::OnUpdatePending() {}

// The view does not scroll yet: a search's hit is shown where it is.
void TGuiWindow::OnScroll(int32_t, int32_t, int32_t, int32_t) {}

}  // namespace ql
