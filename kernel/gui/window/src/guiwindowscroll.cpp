// The view over the screen and its scroll-back history: the first row and
// column in view moved by the scroll bars, the wheel, the host's
// SetWindowOffset, the cursor and a dragged pointer; entering and leaving
// the history; and the two scroll bars (the host window's own, or the
// separate controls the host gave) that show the view.
#include <algorithm>
#include <cstdlib>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "gui/guiwindow.h"

namespace ql {
namespace {

// The session's pause while the view shows the history.
constexpr uint32_t kPauseViewingHistory = 2;
// A page of horizontal scrolling, whatever the columns in view.
constexpr int32_t kColumnsPerPage = 8;
// Lines the wheel scrolls for 0, 1, 2, 3 and 4 or more notches.
constexpr int32_t kWheelLines[] = {1, 4, 16, 32, 64};
// The largest position a 16-bit thumb carries.
constexpr int32_t kLargestBarUnit = 32767;
// The auto-scroll speed that means a page.
constexpr int32_t kPageSpeed = 10;
// OnScroll's kinds.
constexpr int32_t kScrollFollow = 1;
constexpr int32_t kScrollCentred = 2;

}  // namespace

int32_t TGuiWindow::HistoryLines() const {
  return display_.History() ? static_cast<int32_t>(image_.HistoryLineCount()) : 0;
}

// ---- the first row -------------------------------------------------------------------

void TGuiWindow::ScrollVertical(int32_t row) {
  if (!window_) return;
  const int32_t history = HistoryLines();
  const int32_t lastRow = image_.Rows() - visibleRows_;
  if (row >= 0 && static_cast<uint32_t>(row) > static_cast<uint32_t>(lastRow)) row = lastRow;
  if (row < -history) row = -history;
  const bool leaving = firstRow_ < 0 && row >= 0;
  if ((row < 0) != (firstRow_ < 0)) {
    if (row < 0)
      EnteredHistoryView();
    else
      LeftHistoryView();
  }
  firstRow_ = row;
  // Back on the live screen the cursor shows again at once.
  if (leaving) painter_.OnCursorChanged();
  if (DraggingSelection()) ExtendSelectionTo(lastPoint_);
  Invalidate(false);
  vBar_.SetPos((row + history) >> barScale_, true);
}

void TGuiWindow::EnteredHistoryView() {
  session_.AddPauseFlags(kPauseViewingHistory);
  session_.Events().AsyncNotify(NEV_VIEWINGHISTORY, 1, 0);
  display_.Cursor().hiddenInHistory = true;
  painter_.OnCursorChanged();
}

void TGuiWindow::LeftHistoryView() {
  session_.RemovePauseFlags(kPauseViewingHistory);
  session_.Events().AsyncNotify(NEV_VIEWINGHISTORY, 0, 0);
  display_.Cursor().hiddenInHistory = false;
}

void TGuiWindow::VScrollCommand(int32_t code, int32_t thumb) {
  int32_t row = firstRow_;
  switch (code) {
    case SB_LINEUP:
      row = firstRow_ - 1;
      break;
    case SB_LINEDOWN:
      row = firstRow_ + 1;
      break;
    case SB_PAGEUP:
      row = firstRow_ - visibleRows_;
      break;
    case SB_PAGEDOWN:
      row = firstRow_ + visibleRows_;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      row = (thumb << barScale_) - HistoryLines();
      break;
    case SB_TOP:
      row = -HistoryLines();
      break;
    case SB_BOTTOM:
      row = image_.Rows() - visibleRows_;
      break;
    default:
      break;
  }
  if (row != firstRow_) ScrollVertical(row);
}

void TGuiWindow::EvVScroll(WORD code, WORD thumb) {
  if (visibleRows_ > 0) VScrollCommand(code, thumb);
}

void TGuiWindow::EvMouseWheel(WPARAM wParam) {
  if (visibleRows_ <= 0) return;
  const int32_t delta = static_cast<int16_t>(HIWORD(wParam));
  const int32_t notches = std::min(std::abs(delta) / WHEEL_DELTA, 4);
  const int32_t lines = kWheelLines[notches];
  const int32_t row = delta > 0 ? firstRow_ - lines : firstRow_ + lines;
  if (row != firstRow_) ScrollVertical(row);
}

void TGuiWindow::LeaveHistoryView() {
  if (firstRow_ < 0) ScrollToBottom();
  if (session_.GuiProperties()->PauseWhenMarked) RemoveSelection();
}

// ---- the first column -------------------------------------------------------------------

void TGuiWindow::ScrollHorizontal(int32_t code, int32_t value) {
  if (!window_) return;
  const int32_t lastCol = image_.Cols() - visibleCols_;
  int32_t col = firstCol_;
  switch (code) {
    case SB_LINELEFT:
      col = firstCol_ - 1;
      break;
    case SB_LINERIGHT:
      col = firstCol_ + 1;
      break;
    case SB_PAGELEFT:
      col = firstCol_ - kColumnsPerPage;
      break;
    case SB_PAGERIGHT:
      col = firstCol_ + kColumnsPerPage;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      col = value;
      break;
    case SB_LEFT:
      col = 0;
      break;
    case SB_RIGHT:
      col = lastCol;
      break;
    default:
      break;
  }
  col = col < 0 ? 0 : std::min(col, lastCol);
  if (col == firstCol_) return;
  if (code == SB_THUMBPOSITION || code == SB_LEFT || code == SB_RIGHT) {
    firstCol_ = col;
    Invalidate(false);
    if (DraggingSelection()) ExtendSelectionTo(lastPoint_);
  } else {
    // The text in view moves; only the strip it uncovers is painted.
    ScrollWindowEx(window_, (firstCol_ - col) * cellWidth_, 0, &textRect_, &textRect_, nullptr, nullptr,
                   SW_INVALIDATE);
    firstCol_ = col;
    if (DraggingSelection()) ExtendSelectionTo(lastPoint_);
    UpdateWindow(window_);
  }
  hBar_.SetPos(firstCol_, true);
}

void TGuiWindow::EvHScroll(WORD code, WORD thumb) {
  if (visibleCols_ > 0) ScrollHorizontal(code, thumb);
}

// ---- following the cursor, and the host's offsets -----------------------------------

void TGuiWindow::OnScroll(int32_t kind, int32_t row, int32_t col, int32_t allowHistory) {
  int32_t top = firstRow_;
  int32_t left = firstCol_;
  if (kind == kScrollFollow) {
    const int32_t statusRow = settings_.LockStatusLine && statusLine_ ? 1 : 0;
    if (row < top)
      top = row - 1;
    else if (row >= top + visibleRows_ - statusRow)
      top = row + statusRow - visibleRows_ + 2;
    if (col < left)
      left = col - 1;
    else if (col >= left + visibleCols_)
      left = col - visibleCols_ + 2;
  } else if (kind == kScrollCentred) {
    top = row - visibleRows_ / 2;
    left = col - visibleCols_ / 2;
  }
  left = std::max(std::min(left, image_.Cols() - visibleCols_), 0);
  if (left != firstCol_) ScrollHorizontal(SB_THUMBPOSITION, left);
  if (top < 0 && allowHistory == 0) top = 0;
  if (top != firstRow_) ScrollVertical(top);
}

void TGuiWindow::ScrollToCursor() {
  const TextCursor& cursor = display_.Cursor();
  OnScroll(settings_.FollowCursor, cursor.Row(), cursor.Col(), 0);
}

int32_t TGuiWindow::SetWindowOffset(uint32_t position, int32_t row, int32_t col) {
  switch (position) {
    case 0:
      ScrollHorizontal(SB_THUMBPOSITION, col);
      ScrollVertical(row);
      break;
    case 1:
      ScrollHorizontal(SB_LEFT, 0);
      ScrollVertical(0);
      break;
    case 2:
      ScrollHorizontal(SB_RIGHT, 0);
      ScrollVertical(0);
      break;
    case 3:
      ScrollHorizontal(SB_LEFT, 0);
      ScrollToBottom();
      break;
    case 4:
      ScrollHorizontal(SB_RIGHT, 0);
      ScrollToBottom();
      break;
    case 5:
      ScrollVertical((image_.Rows() - visibleRows_) >> 1);
      ScrollHorizontal(SB_THUMBPOSITION, (image_.Cols() - visibleCols_) >> 1);
      break;
    default:
      return TE_INVALID_PARAM;
  }
  return TE_OK;
}

// ---- the pointer ----------------------------------------------------------------------------

void TGuiWindow::DragScroll(POINT point) {
  const int32_t cols = cellWidth_ > 0 ? (dragOrigin_.x - point.x) / cellWidth_ : 0;
  const int32_t rows = cellHeight_ > 0 ? (dragOrigin_.y - point.y) / cellHeight_ : 0;
  if (cols != 0) ScrollHorizontal(SB_THUMBPOSITION, dragOriginCol_ + cols);
  if (rows != 0) ScrollVertical(dragOriginRow_ + rows);
}

// The messages take the window's own path: through the host's procedure
// to WindowProc. The poll runs on the window's thread, so each is a direct
// call.
void TGuiWindow::AutoScroll() {
  if (!window_ || !DraggingSelection()) return;
  if (lastPoint_.x < textRect_.left)
    SendMessageW(window_, WM_HSCROLL, SB_LINELEFT, 0);
  else if (lastPoint_.x >= textRect_.right)
    SendMessageW(window_, WM_HSCROLL, SB_LINERIGHT, 0);
  const auto send = [&](int32_t speed, WORD line, WORD page) {
    if (speed == kPageSpeed) {
      SendMessageW(window_, WM_VSCROLL, page, 0);
      return;
    }
    for (int32_t step = 0; step < speed; ++step) SendMessageW(window_, WM_VSCROLL, line, 0);
  };
  if (lastPoint_.y < textRect_.top)
    send(scrollUpSpeed_, SB_LINEUP, SB_PAGEUP);
  else if (lastPoint_.y >= textRect_.bottom)
    send(scrollDownSpeed_, SB_LINEDOWN, SB_PAGEDOWN);
}

void TGuiWindow::StartAutoScroll() {
  if (autoScroll_.Running()) return;
  AutoScroll();
  autoScroll_.Start(kAutoScrollMs);
}

// ---- the scroll bars ----------------------------------------------------------------------

void TGuiWindow::UpdateScrollBars() {
  if (visibleRows_ <= 0 || !window_) return;
  hBar_.SetMax(image_.Cols() - 1, false);
  hBar_.SetPage(visibleCols_, false);
  hBar_.SetPos(firstCol_, true);
  UpdateVerticalBar();
  // Showing or hiding a bar changes the client area.
  RECT client{};
  if (GetClientRect(window_, &client) && client.right > 0 && client.bottom > 0) client_ = client;
}

void TGuiWindow::UpdateVerticalBar() {
  const int32_t history = HistoryLines();
  const int32_t total = image_.Rows() + history;
  barScale_ = 0;
  while ((total >> barScale_) > kLargestBarUnit) ++barScale_;
  vBar_.SetMax((total - 1) >> barScale_, false);
  vBar_.SetPage(std::max(visibleRows_ >> barScale_, 1), false);
  vBar_.SetPos((firstRow_ + history) >> barScale_, false);
}

// A view beyond the oldest line (the history was cleared under it) goes to
// what is left of the history, or back to the live screen.
void TGuiWindow::OnHistoryReset() {
  UpdateVerticalBar();
  if (firstRow_ < -HistoryLines()) ScrollVertical(-HistoryLines());
}

void TGuiWindow::SyncVerticalBar() {
  if (vBar_.Dirty()) vBar_.Sync();
}

void TGuiWindow::SetScrollBarControls(const ScrollBarControlsRecord& record) {
  const bool remove = record.remove != 0;
  vBar_.SetControl(remove ? nullptr : reinterpret_cast<HWND>(record.vertical), ScrollBarControl::kAutoHide);
  hBar_.SetControl(remove ? nullptr : reinterpret_cast<HWND>(record.horizontal), ScrollBarControl::kAutoHide);
  UpdateScrollBars();
}

}  // namespace ql
