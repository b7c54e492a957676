// One scroll bar of the terminal window's view: the host window's own bar
// of that direction and, when the host gave one, a separate scroll-bar
// control, both shown from one set of values (maximum, page, position).
// The values are kept until Sync applies them; a bar in "Auto hide" mode
// shows only while there is something to scroll.
#pragma once

#include <cstdint>

#include "gui/ticktimeout.h"
#include "platform/guiwindows.h"

namespace ql {

class ScrollBarControl {
 public:
  enum Kind : int32_t { kVertical = 0, kHorizontal = 1 };
  // Modes of a bar: the window settings' VScrollMode and HScrollMode.
  enum Mode : int32_t { kAlwaysOff = 0, kAlwaysOn = 1, kAutoHide = 2 };

  explicit ScrollBarControl(int32_t kind) : kind_(kind) {}

  // The host window whose own bar this is.
  void SetWindow(HWND window) { window_ = window; }
  // A separate control (null: none) and the mode it shows in; the next
  // Sync gives it the values.
  void SetControl(HWND control, int32_t mode) {
    control_ = control;
    controlMode_ = mode;
    dirty_ = true;
  }
  // A new mode shows or hides the bar at the next Sync.
  void SetMode(int32_t mode) {
    if (mode == mode_) return;
    mode_ = mode;
    dirty_ = true;
  }
  // A value that changes makes the bar dirty; `apply` applies every value
  // at once.
  void SetMax(int32_t value, bool apply) { Change(max_, value, apply); }
  void SetPage(int32_t value, bool apply) { Change(page_, value, apply); }
  void SetPos(int32_t value, bool apply) { Change(pos_, value, apply); }
  int32_t Max() const { return max_; }
  int32_t Page() const { return page_; }
  int32_t Pos() const { return pos_; }
  bool Dirty() const { return dirty_; }

  // Applies the values: the window's bar shown or hidden as its mode wants
  // and set, and the control set.
  void Sync();
  // As Sync, paced for a bar that host data keeps changing: while more of it
  // waits, the values are applied at most once a frame (`now` the tick
  // count); with none waiting they are applied at once.
  void SyncPaced(bool hostDataWaiting, DWORD now);
  // Whether the host window shows its bar of this direction now.
  bool IsShown() const;
  // The values for a bar in the mode: "Always off" with no range, "Always
  // on" disabled rather than hidden when nothing scrolls.
  SCROLLINFO FillScrollInfo(int32_t mode) const;

 private:
  void Change(int32_t& field, int32_t value, bool apply);

  int32_t kind_;
  int32_t controlMode_ = kAutoHide;
  HWND window_ = nullptr;
  HWND control_ = nullptr;
  int32_t max_ = 0;
  int32_t page_ = 0;
  int32_t pos_ = 0;
  bool dirty_ = false;
  int32_t mode_ = kAutoHide;
  // Started by each paced application.
  static constexpr int32_t kFrameMs = 33;
  TickTimeout frame_;
};

}  // namespace ql
