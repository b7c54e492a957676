// The view over the screen and its scroll-back history: the first row and
// column in view moved by the scroll bars, the wheel, the host's
// SetWindowOffset, the cursor and a dragged pointer; entering and leaving
// the history; and the two scroll bars (the host window's own, or the
// separate controls the host gave) that show the view.
#include <algorithm>
#include <cstdlib>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"
#include "platform/ticks.h"
#include "session/session.h"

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
// A kind that is neither of these two sets no new row or column in OnScroll; only its closing
// limits then apply.
constexpr int32_t kScrollCentred = 2;

}  // namespace

void TGuiWindowScroller::SetWindow(HWND window) {
  vBar_.SetWindow(window);
  hBar_.SetWindow(window);
}

void TGuiWindowScroller::SetBarModes(int32_t vertical, int32_t horizontal) {
  vBar_.SetMode(vertical);
  hBar_.SetMode(horizontal);
}

// Without a history the count is 0, so the lowest row the view can take is 0. The count is made
// signed because callers negate it: row -1 is the newest history line and -HistoryLines() the
// oldest.
int32_t TGuiWindowScroller::HistoryLines() const {
  return view_.display_.History() ? static_cast<int32_t>(view_.image_.HistoryLineCount()) : 0;
}

// ---- the first row -------------------------------------------------------------------

void TGuiWindowScroller::ScrollVertical(int32_t row) {
  if (!view_.window_) return;
  const int32_t history = HistoryLines();
  const int32_t lastRow = view_.image_.Rows() - view_.visibleRows_;
  // The test for row >= 0 comes first because a negative row, which is a place in the history,
  // would turn into a huge number in the unsigned comparison and be moved to the last row.
  if (row >= 0 && static_cast<uint32_t>(row) > static_cast<uint32_t>(lastRow)) row = lastRow;
  if (row < -history) row = -history;
  // Noted before firstRow_ is overwritten: the cursor update below has to run once the new row is
  // in place.
  const bool leaving = view_.firstRow_ < 0 && row >= 0;
  // Only a crossing between history (negative rows) and live screen (0 and up) pauses or resumes
  // the session and tells the host. Going from row -5 to -9 does neither.
  if ((row < 0) != (view_.firstRow_ < 0)) {
    if (row < 0)
      EnteredHistoryView();
    else
      LeftHistoryView();
  }
  view_.firstRow_ = row;
  // Back on the live screen the cursor shows again at once.
  if (leaving) view_.OnCursorChanged();
  view_.FollowDraggedSelection();
  view_.Invalidate(false);
  // The bar counts from the oldest line, so the history's length is added. With 500 history lines,
  // row -500 is position 0 and row 0 is position 500, before scaling.
  vBar_.SetPos((row + history) >> barScale_, true);
}

void TGuiWindowScroller::EnteredHistoryView() {
  view_.session_.AddPauseFlags(kPauseViewingHistory);
  view_.session_.Events().AsyncNotify(NEV_VIEWINGHISTORY, 1, 0);
  view_.display_.Cursor().hiddenInHistory = true;
  view_.OnCursorChanged();
}

// Undoes EnteredHistoryView except for the cursor update, which ScrollVertical makes itself after
// it has stored the new row.
void TGuiWindowScroller::LeftHistoryView() {
  view_.session_.RemovePauseFlags(kPauseViewingHistory);
  view_.session_.Events().AsyncNotify(NEV_VIEWINGHISTORY, 0, 0);
  view_.display_.Cursor().hiddenInHistory = false;
}

// Turns a scroll bar code into a row without limiting it, since ScrollVertical does that. A code
// not listed leaves the row unchanged, so nothing is scrolled.
void TGuiWindowScroller::VScrollCommand(int32_t code, int32_t thumb) {
  int32_t row = view_.firstRow_;
  switch (code) {
    case SB_LINEUP:
      row = view_.firstRow_ - 1;
      break;
    case SB_LINEDOWN:
      row = view_.firstRow_ + 1;
      break;
    case SB_PAGEUP:
      row = view_.firstRow_ - view_.visibleRows_;
      break;
    case SB_PAGEDOWN:
      row = view_.firstRow_ + view_.visibleRows_;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Reverses the bar's scaling and its offset. At a barScale_ of 2 with 99976 history lines,
      // thumb 24000 gives 96000 - 99976 = row -3976. The lost low bits make a dragged thumb move
      // in steps of 4 rows there.
      row = (thumb << barScale_) - HistoryLines();
      break;
    case SB_TOP:
      row = -HistoryLines();
      break;
    case SB_BOTTOM:
      row = view_.image_.Rows() - view_.visibleRows_;
      break;
    default:
      break;
  }
  if (row != view_.firstRow_) ScrollVertical(row);
}

void TGuiWindowScroller::EvVScroll(WORD code, WORD thumb) {
  if (view_.visibleRows_ > 0) VScrollCommand(code, thumb);
}

void TGuiWindowScroller::EvMouseWheel(WPARAM wParam) {
  if (view_.visibleRows_ <= 0) return;
  // The high word is signed: negative when the wheel turns towards the user, which scrolls down.
  const int32_t delta = static_cast<int16_t>(HIWORD(wParam));
  // The limit of 4 keeps the index inside kWheelLines. A delta of 240 is 2 notches and scrolls 16
  // lines; one below WHEEL_DELTA counts as 0 notches and still scrolls 1 line.
  const int32_t notches = std::min(std::abs(delta) / WHEEL_DELTA, 4);
  const int32_t lines = kWheelLines[notches];
  const int32_t row = delta > 0 ? view_.firstRow_ - lines : view_.firstRow_ + lines;
  if (row != view_.firstRow_) ScrollVertical(row);
}

void TGuiWindowScroller::LeaveHistoryView() {
  if (view_.firstRow_ < 0) ScrollToBottom();
  // Applies on the live screen too, not just when the view was in the history.
  if (view_.owner_.GuiProperties()->PauseWhenMarked) view_.RemoveSelection();
}

// ---- the first column -------------------------------------------------------------------

void TGuiWindowScroller::ScrollHorizontal(int32_t code, int32_t value) {
  if (!view_.window_) return;
  const int32_t lastCol = view_.image_.Cols() - view_.visibleCols_;
  int32_t col = view_.firstCol_;
  switch (code) {
    case SB_LINELEFT:
      col = view_.firstCol_ - 1;
      break;
    case SB_LINERIGHT:
      col = view_.firstCol_ + 1;
      break;
    case SB_PAGELEFT:
      col = view_.firstCol_ - kColumnsPerPage;
      break;
    case SB_PAGERIGHT:
      col = view_.firstCol_ + kColumnsPerPage;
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
  if (col == view_.firstCol_) return;
  // A jump repaints the whole view. The other codes, SB_THUMBTRACK among them, shift the pixels
  // already shown.
  if (code == SB_THUMBPOSITION || code == SB_LEFT || code == SB_RIGHT) {
    view_.firstCol_ = col;
    view_.Invalidate(false);
    view_.FollowDraggedSelection();
  } else {
    // The text in view moves; only the strip it uncovers is painted.
    ScrollWindowEx(view_.window_, (view_.firstCol_ - col) * view_.cellWidth_, 0, &view_.textRect_, &view_.textRect_,
                   nullptr, nullptr, SW_INVALIDATE);
    // Has to follow ScrollWindowEx, whose distance is taken from the old column, and precede
    // UpdateWindow, which paints the uncovered strip at once and needs the new one. From column 3
    // to 4 with cells 8 pixels wide, the text moves by -8.
    view_.firstCol_ = col;
    view_.FollowDraggedSelection();
    UpdateWindow(view_.window_);
  }
  hBar_.SetPos(view_.firstCol_, true);
}

void TGuiWindowScroller::EvHScroll(WORD code, WORD thumb) {
  if (view_.visibleCols_ > 0) ScrollHorizontal(code, thumb);
}

// ---- following the cursor, and the host's offsets -----------------------------------

void TGuiWindowScroller::OnScroll(int32_t kind, int32_t row, int32_t col, int32_t allowHistory) {
  int32_t top = view_.firstRow_;
  int32_t left = view_.firstCol_;
  if (kind == kScrollFollow) {
    // A locked status line covers the last row in view, so the cursor counts as out of view one
    // row earlier.
    const int32_t statusRow = view_.settings_.LockStatusLine && view_.statusLine_ ? 1 : 0;
    if (row < top)
      top = row - 1;
    else if (row >= top + view_.visibleRows_ - statusRow)
      top = row + statusRow - view_.visibleRows_ + 2;
    if (col < left)
      left = col - 1;
    else if (col >= left + view_.visibleCols_)
      left = col - view_.visibleCols_ + 2;
  } else if (kind == kScrollCentred) {
    top = row - view_.visibleRows_ / 2;
    left = col - view_.visibleCols_ / 2;
  }
  // The lower limit is applied last, so a view wider than the screen gives column 0 and not a
  // negative one.
  left = std::max(std::min(left, view_.image_.Cols() - view_.visibleCols_), 0);
  if (left != view_.firstCol_) ScrollHorizontal(SB_THUMBPOSITION, left);
  // Catches the margin above row 0 (row 0 less 1 is -1), which would otherwise enter the history
  // and pause the session. It also brings a view already in the history back to the live screen,
  // whatever the kind.
  if (top < 0 && allowHistory == 0) top = 0;
  if (top != view_.firstRow_) ScrollVertical(top);
}

void TGuiWindowScroller::ScrollToCursor() {
  const TextCursor& cursor = view_.display_.Cursor();
  OnScroll(view_.settings_.FollowCursor, cursor.Row(), cursor.Col(), 0);
}

// Position 0 takes the caller's row and column, 1 to 4 are the top left, top right, bottom left
// and bottom right corners, and 5 is the middle. The top is row 0 of the live screen, not the
// oldest history line. Any other position fails and leaves the view alone.
int32_t TGuiWindowScroller::SetWindowOffset(uint32_t position, int32_t row, int32_t col) {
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
      // Half of the rows that don't fit: 43 rows with 24 in view start at row 9.
      ScrollVertical((view_.image_.Rows() - view_.visibleRows_) >> 1);
      ScrollHorizontal(SB_THUMBPOSITION, (view_.image_.Cols() - view_.visibleCols_) >> 1);
      break;
    default:
      return TE_INVALID_PARAM;
  }
  return TE_OK;
}

// ---- the pointer ----------------------------------------------------------------------------

void TGuiWindowScroller::StartDrag(POINT point) {
  dragOrigin_ = point;
  dragOriginCol_ = view_.firstCol_;
  dragOriginRow_ = view_.firstRow_;
}

void TGuiWindowScroller::DragScroll(POINT point) {
  // The content follows the pointer: moving 24 pixels left with cells 8 pixels wide shows the view
  // 3 columns further right. A cell size of 0, before a font is measured, gives no movement.
  const int32_t cols = view_.cellWidth_ > 0 ? (dragOrigin_.x - point.x) / view_.cellWidth_ : 0;
  const int32_t rows = view_.cellHeight_ > 0 ? (dragOrigin_.y - point.y) / view_.cellHeight_ : 0;
  if (cols != 0) ScrollHorizontal(SB_THUMBPOSITION, dragOriginCol_ + cols);
  if (rows != 0) ScrollVertical(dragOriginRow_ + rows);
}

// The messages take the window's own path: through the host's procedure
// to WindowProc. The poll runs on the window's thread, so each is a direct
// call.
void TGuiWindowScroller::AutoScroll() {
  if (!view_.window_ || !view_.DraggingSelection()) return;
  if (view_.lastPoint_.x < view_.textRect_.left)
    SendMessageW(view_.window_, WM_HSCROLL, SB_LINELEFT, 0);
  else if (view_.lastPoint_.x >= view_.textRect_.right)
    SendMessageW(view_.window_, WM_HSCROLL, SB_LINERIGHT, 0);
  // The page speed sends one page message; a lower speed sends that many line messages. Sideways,
  // each call moves a single column however far out the pointer is.
  const auto send = [&](int32_t speed, WORD line, WORD page) {
    if (speed == kPageSpeed) {
      SendMessageW(view_.window_, WM_VSCROLL, page, 0);
      return;
    }
    for (int32_t step = 0; step < speed; ++step) SendMessageW(view_.window_, WM_VSCROLL, line, 0);
  };
  if (view_.lastPoint_.y < view_.textRect_.top)
    send(scrollUpSpeed_, SB_LINEUP, SB_PAGEUP);
  else if (view_.lastPoint_.y >= view_.textRect_.bottom)
    send(scrollDownSpeed_, SB_LINEDOWN, SB_PAGEDOWN);
}

// Sets the speeds AutoScroll uses, from how far the pointer is outside the text: up to 10 pixels
// is 1 line, up to 40 is 2, and beyond that a page. So y = -25 gives 2 and y = -41 gives 10.
// Inside the text both speeds keep their values, as AutoScroll checks the pointer's position
// itself.
void TGuiWindowScroller::TrackPointer(int32_t y, int32_t lastLine) {
  if (y < 0) {
    scrollUpSpeed_ = y < -40 ? 10 : y < -10 ? 2 : 1;
  } else if (y > lastLine) {
    scrollDownSpeed_ = y > lastLine + 40 ? 10 : y > lastLine + 10 ? 2 : 1;
  }
}

void TGuiWindowScroller::StartAutoScroll() {
  // Further calls while the timer runs add no steps, so the pace doesn't depend on how often this
  // is called. The first step is taken at once, the later ones by Tick.
  if (autoScroll_.Running()) return;
  AutoScroll();
  autoScroll_.Start(kAutoScrollMs);
}

void TGuiWindowScroller::Tick() {
  if (autoScroll_.Expired()) {
    autoScroll_.Start(kAutoScrollMs);
    AutoScroll();
  }
}

// ---- the scroll bars ----------------------------------------------------------------------

void TGuiWindowScroller::UpdateScrollBars() {
  if (view_.visibleRows_ <= 0 || !view_.window_) return;
  hBar_.SetMax(view_.image_.Cols() - 1, false);
  hBar_.SetPage(view_.visibleCols_, false);
  hBar_.SetPos(view_.firstCol_, true);
  UpdateVerticalBar();
  // Showing or hiding a bar changes the client area.
  RECT client{};
  // An empty client area, as a minimised window has, is not taken over: client_ keeps its last
  // usable size.
  if (GetClientRect(view_.window_, &client) && client.right > 0 && client.bottom > 0) view_.client_ = client;
}

// Finds the smallest shift that fits all rows into a 16-bit thumb: 100000 rows become 50000, then
// 25000, so barScale_ is 2. ScrollVertical and VScrollCommand use the same shift, so this has to
// run again whenever the history or the screen changes size.
void TGuiWindowScroller::UpdateVerticalBar() {
  const int32_t history = HistoryLines();
  const int32_t total = view_.image_.Rows() + history;
  barScale_ = 0;
  while ((total >> barScale_) > kLargestBarUnit) ++barScale_;
  vBar_.SetMax((total - 1) >> barScale_, false);
  // A large shift could bring the page down to 0, so it is kept at 1 or more.
  vBar_.SetPage(std::max(view_.visibleRows_ >> barScale_, 1), false);
  vBar_.SetPos((view_.firstRow_ + history) >> barScale_, false);
}

// A view beyond the oldest line (the history was cleared under it) goes to
// what is left of the history, or back to the live screen.
void TGuiWindowScroller::OnHistoryReset() {
  // Comes first so that ScrollVertical sets its position on the new scale. With the history empty
  // the limit is 0, and scrolling there also ends the history view and its pause.
  UpdateVerticalBar();
  if (view_.firstRow_ < -HistoryLines()) ScrollVertical(-HistoryLines());
}

void TGuiWindowScroller::SyncVerticalBar(bool hostDataWaiting) {
  if (vBar_.Dirty()) vBar_.SyncPaced(hostDataWaiting, GetTickCount());
}

void TGuiWindowScroller::SetScrollBarControls(const ScrollBarControlsRecord& record) {
  const bool remove = record.remove != 0;
  vBar_.SetControl(remove ? nullptr : reinterpret_cast<HWND>(record.vertical), ScrollBarControl::kAutoHide);
  hBar_.SetControl(remove ? nullptr : reinterpret_cast<HWND>(record.horizontal), ScrollBarControl::kAutoHide);
  // Gives the bars their range, page and position again, now that they may be different controls.
  UpdateScrollBars();
}

}  // namespace ql
