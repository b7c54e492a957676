// "ScrollBar": a bar of its own that tells its parent what the user does
// with it and shows the position the parent sets.
#include <wx/scrolbar.h>

#include <algorithm>

#include "controlclasses.h"
#include "nativecontrol.h"
#include "platform/controls.h"
#include "scrollcodes.h"

namespace ql::gui {
namespace {

// values_ is the one record of range, page and position, in the parent's units. The wx bar only
// shows a copy of it, shifted to start at zero, so a change to values_ is not visible until Show
// runs.
class ScrollBarControl final : public NativeControl {
 public:
  ScrollBarControl(wxScrollBar* bar, bool vertical) : NativeControl(bar), bar_(bar), vertical_(vertical) {
    // Until the parent sets a range it is 0 to 100, both ends included, which Show passes to wx as
    // 101 positions.
    values_.cbSize = sizeof values_;
    values_.nMax = 100;
    for (const wxEventType type : kControlScrollEvents)
      bar_->Bind(wxEventTypeTag<wxScrollEvent>(type), &ScrollBarControl::OnScroll, this);
    RouteKeys(*bar_);
    Show(true);
  }

  LRESULT DialogCode() const override { return DLGC_WANTARROWS; }
  SCROLLINFO* ScrollValues(int bar) override { return bar == SB_CTL ? &values_ : nullptr; }
  void BarChanged(int bar, bool enabled) override {
    if (bar != SB_CTL) return;
    Show(enabled);
  }

  LRESULT OnSetPosition(WPARAM wParam, LPARAM lParam) {
    const int previous = values_.nPos;
    // SIF_POS alone keeps the zeros in the other fields from being taken for a range or a page.
    // The old position is read first, as it is the message's answer.
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
    SetScrollInfo(Handle(), SB_CTL, &info, lParam != 0);
    return previous;
  }
  LRESULT OnGetPosition(WPARAM, LPARAM) { return values_.nPos; }
  LRESULT OnSetRange(WPARAM wParam, LPARAM lParam) {
    SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
    SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
    return values_.nPos;
  }
  LRESULT OnGetRange(WPARAM wParam, LPARAM lParam) {
    // Either pointer may be null, and then that end of the range is not written.
    if (auto* low = reinterpret_cast<int*>(wParam)) *low = values_.nMin;
    if (auto* high = reinterpret_cast<int*>(lParam)) *high = values_.nMax;
    return 0;
  }
  LRESULT OnSetScrollInfo(WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
    return info ? SetScrollInfo(Handle(), SB_CTL, info, static_cast<BOOL>(wParam)) : 0;
  }
  LRESULT OnGetScrollInfo(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    return info ? GetScrollInfo(Handle(), SB_CTL, info) : FALSE;
  }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The thumb where the values put it.
  void Show(bool enabled) {
    // Both ends count, so 10 to 19 is 10 positions; with page 4 and position 12, wx gets position
    // 2, thumb 4, range 10. An inverted range still gives 1, and the page step is at least 1
    // although nPage may be 0.
    const int range = std::max(values_.nMax - values_.nMin + 1, 1);
    const int page = static_cast<int>(values_.nPage);
    bar_->SetScrollbar(values_.nPos - values_.nMin, page, range, std::max(page, 1));
    bar_->Enable(enabled);
  }
  void OnScroll(wxScrollEvent& event) {
    const WORD code = ControlScrollCode(event.GetEventType());
    // Undoes the shift made by Show: wx position 2 with nMin 10 is 12 for the parent.
    const int position = event.GetPosition() + values_.nMin;
    // Taken before the message is sent, because the parent's handler may destroy this control.
    // Afterwards no member may be touched until Find has shown that the handle still belongs to
    // this object.
    const HWND handle = Handle();
    const HWND parent = Parent();
    // The position shares the message's wParam with the code, so only its low 16 bits travel:
    // 70000 arrives as 4464.
    if (parent)
      SendMessageW(parent, vertical_ ? WM_VSCROLL : WM_HSCROLL, MAKELONG(code, static_cast<WORD>(position)),
                   reinterpret_cast<LPARAM>(handle));
    // The thumb stays where the parent puts it, except while it is dragged.
    if (code != SB_THUMBTRACK && ManagedWindows::Find(handle) == this) Show(bar_->IsEnabled());
  }

  wxScrollBar* bar_;
  bool vertical_;
  SCROLLINFO values_{};
};

const MessageHandler<ScrollBarControl> kMessages[] = {
    {SBM_SETPOS, &ScrollBarControl::OnSetPosition},       {SBM_GETPOS, &ScrollBarControl::OnGetPosition},
    {SBM_SETRANGE, &ScrollBarControl::OnSetRange},        {SBM_GETRANGE, &ScrollBarControl::OnGetRange},
    {SBM_SETSCROLLINFO, &ScrollBarControl::OnSetScrollInfo}, {SBM_GETSCROLLINFO, &ScrollBarControl::OnGetScrollInfo},
};

std::optional<LRESULT> ScrollBarControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<ScrollBarControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeScrollBar(wxWindow* parent, const WindowRequest& request) {
  // SBS_HORZ is zero, so a bar without SBS_VERT is horizontal. The choice also decides between
  // WM_VSCROLL and WM_HSCROLL.
  const bool vertical = (request.style & SBS_VERT) != 0;
  auto* bar = new wxScrollBar(parent, wxID_ANY, wxPoint(request.x, request.y), wxSize(request.width, request.height),
                              vertical ? wxSB_VERTICAL : wxSB_HORIZONTAL);
  return std::make_unique<ScrollBarControl>(bar, vertical);
}

}  // namespace ql::gui
