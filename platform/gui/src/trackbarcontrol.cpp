// "msctls_trackbar32": a slider (wxSlider) whose moves its parent hears of
// with WM_HSCROLL, or WM_VSCROLL for a vertical one.
#include <wx/slider.h>

#include <algorithm>

#include "controlclasses.h"
#include "nativecontrol.h"
#include "platform/controls.h"
#include "scrollcodes.h"

namespace ql::gui {
namespace {

// A new track bar's range.
constexpr int kDefaultMaximum = 100;

// Translates track bar messages into calls on the slider, and the slider's scroll events into
// scroll messages to the parent. The slider holds the position, range and step sizes, so nothing
// here can fall out of step with it.
class TrackBarControl final : public NativeControl {
 public:
  TrackBarControl(wxSlider* slider, bool vertical) : NativeControl(slider), slider_(slider), vertical_(vertical) {
    for (const wxEventType type : kControlScrollEvents)
      slider_->Bind(wxEventTypeTag<wxScrollEvent>(type), &TrackBarControl::OnScroll, this);
    RouteKeys(*slider_);
  }

  // The arrow keys move the thumb, so a dialog must not use them to move the focus.
  LRESULT DialogCode() const override { return DLGC_WANTARROWS; }

  LRESULT OnGetPosition(WPARAM, LPARAM) { return slider_->GetValue(); }
  LRESULT OnSetPosition(WPARAM, LPARAM lParam) {
    // A position outside the range lands on the nearer end: 150 in a range of 0 to 100 becomes
    // 100. The clamp needs minimum <= maximum, which the range handlers below keep.
    slider_->SetValue(std::clamp(static_cast<int>(lParam), slider_->GetMin(), slider_->GetMax()));
    return 0;
  }
  LRESULT OnSetRange(WPARAM, LPARAM lParam) {
    // Both ends come packed in one value as signed 16-bit words, so a low word of 0xFFF6 means -10
    // and not 65526.
    const auto low = static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    const auto high = static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(lParam)));
    // A high end below the low one is raised to it: 10 and 5 give the range 10 to 10.
    slider_->SetRange(low, std::max<int>(low, high));
    return 0;
  }
  LRESULT OnSetRangeMinimum(WPARAM, LPARAM lParam) {
    // The new minimum wins over the old maximum: 120 set on a range of 0 to 100 gives 120 to 120.
    slider_->SetRange(static_cast<int>(lParam), std::max(static_cast<int>(lParam), slider_->GetMax()));
    return 0;
  }
  LRESULT OnSetRangeMaximum(WPARAM, LPARAM lParam) {
    // Here the new maximum wins and pulls the minimum down: -5 set on 0 to 100 gives -5 to -5.
    slider_->SetRange(std::min(slider_->GetMin(), static_cast<int>(lParam)), static_cast<int>(lParam));
    return 0;
  }
  LRESULT OnGetRangeMinimum(WPARAM, LPARAM) { return slider_->GetMin(); }
  LRESULT OnGetRangeMaximum(WPARAM, LPARAM) { return slider_->GetMax(); }
  LRESULT OnSetPageSize(WPARAM, LPARAM lParam) {
    const int previous = slider_->GetPageSize();
    slider_->SetPageSize(static_cast<int>(lParam));
    return previous;
  }
  LRESULT OnSetLineSize(WPARAM, LPARAM lParam) {
    const int previous = slider_->GetLineSize();
    slider_->SetLineSize(static_cast<int>(lParam));
    return previous;
  }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnScroll(wxScrollEvent& event) {
    // The high word carries just the low 16 bits of the position; TBM_GETPOS gives the whole
    // value. The slider's handle goes in lParam, which tells the parent this is a control and not
    // its own scroll bar.
    if (const HWND parent = Parent())
      SendMessageW(parent, vertical_ ? WM_VSCROLL : WM_HSCROLL,
                   MAKELONG(ControlScrollCode(event.GetEventType()), static_cast<WORD>(slider_->GetValue())),
                   reinterpret_cast<LPARAM>(Handle()));
  }

  wxSlider* slider_;
  bool vertical_;
};

const MessageHandler<TrackBarControl> kMessages[] = {
    {TBM_GETPOS, &TrackBarControl::OnGetPosition},
    {TBM_SETPOS, &TrackBarControl::OnSetPosition},
    {TBM_SETRANGE, &TrackBarControl::OnSetRange},
    {TBM_SETRANGEMIN, &TrackBarControl::OnSetRangeMinimum},
    {TBM_SETRANGEMAX, &TrackBarControl::OnSetRangeMaximum},
    {TBM_GETRANGEMIN, &TrackBarControl::OnGetRangeMinimum},
    {TBM_GETRANGEMAX, &TrackBarControl::OnGetRangeMaximum},
    {TBM_SETPAGESIZE, &TrackBarControl::OnSetPageSize},
    {TBM_SETLINESIZE, &TrackBarControl::OnSetLineSize},
};

std::optional<LRESULT> TrackBarControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<TrackBarControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeTrackBar(wxWindow* parent, const WindowRequest& request) {
  const bool vertical = (request.style & TBS_VERT) != 0;
  long flags = vertical ? wxSL_VERTICAL : wxSL_HORIZONTAL;
  if (request.style & TBS_AUTOTICKS) flags |= wxSL_AUTOTICKS;
  // The parent window owns the slider, while the caller gets the object that serves its messages.
  auto* slider = new wxSlider(parent, wxID_ANY, 0, 0, kDefaultMaximum, wxPoint(request.x, request.y),
                              wxSize(request.width, request.height), flags);
  return std::make_unique<TrackBarControl>(slider, vertical);
}

}  // namespace ql::gui
