#include "gui/scrollbarcontrol.h"

namespace ql {

void ScrollBarControl::Change(int32_t& field, int32_t value, bool apply) {
  if (field != value) {
    field = value;
    dirty_ = true;
  }
  if (apply) Sync();
}

bool ScrollBarControl::IsShown() const {
  if (!window_) return false;
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  return (style & (kind_ == kVertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

SCROLLINFO ScrollBarControl::FillScrollInfo(int32_t mode) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (mode == kAlwaysOn) info.fMask |= SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = mode == kAlwaysOff ? 0 : max_;
  info.nPage = static_cast<UINT>(page_);
  info.nPos = pos_;
  return info;
}

void ScrollBarControl::Sync() {
  dirty_ = false;
  if (window_) {
    const int bar = kind_ == kVertical ? SB_VERT : SB_HORZ;
    const bool wanted = mode_ == kAlwaysOn || (mode_ == kAutoHide && max_ >= page_);
    if (IsShown() != wanted) ShowScrollBar(window_, bar, wanted ? TRUE : FALSE);
    const SCROLLINFO info = FillScrollInfo(mode_);
    SetScrollInfo(window_, bar, &info, TRUE);
  }
  if (control_) {
    const SCROLLINFO info = FillScrollInfo(controlMode_);
    SetScrollInfo(control_, SB_CTL, &info, TRUE);
  }
}

void ScrollBarControl::SyncPaced(bool hostDataWaiting, DWORD now) {
  if (hostDataWaiting && frame_.Running() && !frame_.ExpiredAt(now)) return;
  Sync();
  frame_.StartAt(kFrameMs, now);
}

}  // namespace ql
