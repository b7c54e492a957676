// The view of the terminal window over the screen and its scroll-back
// history: the first row and column in view moved by the scroll bars, the
// wheel, the host's offsets, the cursor and a dragged pointer; entering and
// leaving the history; the auto-scroll of a marking dragged outside the
// text; and the two scroll bars that show the view. It owns the bars and
// what only scrolling uses, and moves the window's first row and column.
#pragma once

#include <cstdint>

#include "api/kernelmessages.h"
#include "gui/scrollbarcontrol.h"
#include "gui/ticktimeout.h"
#include "platform/guiwindows.h"

namespace ql {

class TGuiWindow;

class TGuiWindowScroller {
 public:
  explicit TGuiWindowScroller(TGuiWindow& view) : view_(view) {}
  TGuiWindowScroller(const TGuiWindowScroller&) = delete;
  TGuiWindowScroller& operator=(const TGuiWindowScroller&) = delete;

  // The bars belong to the host's window (or to its separate controls).
  void SetWindow(HWND window);
  // Scroll-bar modes: 0 always off, 1 always on, 2 auto hide.
  void SetBarModes(int32_t vertical, int32_t horizontal);

  // ---- scroll messages ----
  void EvVScroll(WORD code, WORD thumb);
  void EvHScroll(WORD code, WORD thumb);
  void EvMouseWheel(WPARAM wParam);
  // A scroll-bar code (SB_LINEUP ...) on the first row.
  void VScrollCommand(int32_t code, int32_t thumb);
  // A scroll-bar code on the first column: line and page codes move the
  // window's pixels, jumps repaint.
  void ScrollHorizontal(int32_t code, int32_t value);
  // The first row, taken into the screen and the history; entering or
  // leaving the history pauses or resumes host input.
  void ScrollVertical(int32_t row);
  void ScrollToBottom() { VScrollCommand(SB_BOTTOM, 0); }

  // ---- the view ----
  // The view moved to the cursor as FollowCursor says.
  void ScrollToCursor();
  // The display's scroll request: follow the cell, or centre it.
  void OnScroll(int32_t kind, int32_t row, int32_t col, int32_t allowHistory);
  // Moves the view (SetWindowOffset): TE_INVALID_PARAM for a position above
  // 5.
  int32_t SetWindowOffset(uint32_t position, int32_t row, int32_t col);
  // Back to the live screen when the history is in view; with the session
  // setting PauseWhenMarked the selection and its pause go too.
  void LeaveHistoryView();
  // The view came back from the history to the screen (scrolled, or put
  // back by smooth scaling): host input resumes, the cursor shows again.
  void LeftHistoryView();
  // The history was cleared or shortened under the view.
  void OnHistoryReset();
  // The history lines in view's reach: 0 while the history is off.
  int32_t HistoryLines() const;

  // ---- the pointer ----
  // A drag of the screen starts at the point, from the view as it is.
  void StartDrag(POINT point);
  // Dragging the screen: the view follows the pointer from the drag's
  // origin.
  void DragScroll(POINT point);
  // The pointer of a marking left the window by `y` (above 0 or below
  // `lastLine`): the lines per auto-scroll step there; they stay when the
  // pointer comes back.
  void TrackPointer(int32_t y, int32_t lastLine);
  void StartAutoScroll();
  void StopAutoScroll() { autoScroll_.Stop(); }
  // The session's poll: an auto-scroll step every 8 ms while it runs.
  void Tick();

  // ---- the scroll bars ----
  // The bars' values from the grid and the view.
  void UpdateScrollBars();
  // The vertical bar's values, applied when they changed (the poll). While
  // host data keeps coming they are applied at most once a frame: each
  // application goes through the toolkit's bar, which costs more than the
  // host data of a poll; the poll that takes the last of it applies them.
  void SyncVerticalBar(bool hostDataWaiting);
  // Kernel message 39 with wParam 1.
  void SetScrollBarControls(const ScrollBarControlsRecord& record);

 private:
  void EnteredHistoryView();
  // One step of the auto-scroll: scroll messages to the window for a
  // pointer outside the text.
  void AutoScroll();
  void UpdateVerticalBar();

  TGuiWindow& view_;
  ScrollBarControl vBar_{ScrollBarControl::kVertical};
  ScrollBarControl hBar_{ScrollBarControl::kHorizontal};
  // The shift that brings the vertical bar's rows into 16 bits.
  int32_t barScale_ = 0;
  // Where a drag of the screen started: the point and the view.
  POINT dragOrigin_{};
  int32_t dragOriginRow_ = 0;
  int32_t dragOriginCol_ = 0;
  // Lines per auto-scroll step above and below the text; 10 a page.
  int32_t scrollUpSpeed_ = 0;
  int32_t scrollDownSpeed_ = 0;
  static constexpr int32_t kAutoScrollMs = 8;
  TickTimeout autoScroll_;
};

}  // namespace ql
