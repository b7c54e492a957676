// A host window's scroll bars (its own, or the window itself when it is a
// scroll-bar control), the moving of its surface's pixels, and the mouse
// capture.
#include <gtk/gtk.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

#include "hostwindowadapter.h"
#include "managedwindow.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }
int Orientation(int bar) { return bar == SB_HORZ ? wxHORIZONTAL : wxVERTICAL; }

// GTK's own scroll bar of a window that has one: wx makes a window with
// wxHSCROLL or wxVSCROLL a scrolled window around its drawing area.
GtkWidget* WindowBar(wxWindow& window, int bar) {
  if (!window.CanScroll(Orientation(bar))) return nullptr;
  GtkWidget* widget = window.GetHandle();
  if (!widget || !GTK_IS_SCROLLED_WINDOW(widget)) return nullptr;
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
  return bar == SB_HORZ ? gtk_scrolled_window_get_hscrollbar(scrolled) : gtk_scrolled_window_get_vscrollbar(scrolled);
}

// The values a bar takes from a record, as Windows clamps them: the page
// at most the range's length, the position from the minimum up to the
// last position a whole page still fits.
void Merge(SCROLLINFO& values, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    values.nMin = info.nMin;
    values.nMax = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) values.nPage = info.nPage;
  if (info.fMask & SIF_POS) values.nPos = info.nPos;
  const int64_t length = int64_t{values.nMax} - values.nMin + 1;
  values.nPage = static_cast<UINT>(std::min<int64_t>(values.nPage, length));
  const int64_t last = values.nMax - std::max<int64_t>(int64_t{values.nPage} - 1, 0);
  values.nPos = static_cast<int>(std::clamp<int64_t>(values.nPos, values.nMin, std::max<int64_t>(last, values.nMin)));
}

bool Scrolls(const SCROLLINFO& values) {
  return int64_t{values.nMax} - values.nMin + 1 > static_cast<int64_t>(values.nPage);
}

// How many pixels long a bar is: a window's own bar runs along its side, a
// control along its own length.
int BarLength(const wxWindow& host, const wxScrollBar* control, int bar) {
  const wxSize size = host.GetSize();
  if (control) return control->IsVertical() ? size.y : size.x;
  return bar == SB_VERT ? size.y : size.x;
}

}  // namespace

// A bar counts as shown while it takes its room from the client area, so
// that the style and the client rectangle always agree: GTK lays a bar out
// (or takes it away) only at its next layout.
bool ScrollBarShown(wxWindow& window, int bar) {
  GtkWidget* widget = WindowBar(window, bar);
  if (!widget || !gtk_widget_get_visible(widget) || !gtk_widget_get_child_visible(widget)) return false;
  const wxSize outer = window.GetSize();
  const wxSize inner = window.GetClientSize();
  const int room = bar == SB_VERT ? outer.x - inner.x : outer.y - inner.y;
  const int thickness = wxSystemSettings::GetMetric(bar == SB_VERT ? wxSYS_VSCROLL_X : wxSYS_HSCROLL_Y);
  return room >= std::max(thickness, 1);
}

void UseWindowsScrollBars(wxWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if ((window.CanScroll(wxVERTICAL) || window.CanScroll(wxHORIZONTAL)) && widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

void UseWindowsTroughClicks() {
  // An animated page would reach the window as a run of thumb moves.
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_set(settings, "gtk-primary-button-warps-slider", FALSE, "gtk-enable-animations", FALSE, nullptr);
}

int WxBackend::SetScrollInfo(HWND window, int bar, const SCROLLINFO* info) {
  if (!OnGuiThread()) return 0;
  // A window of a dialog: a scroll-bar control's own bar, or the values
  // of the window's bars, which are kept but not shown.
  if (ManagedWindow* managed = ManagedWindows::Find(window)) {
    SCROLLINFO* values = managed->ScrollValues(bar);
    if (!values) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return 0;
    }
    Merge(*values, *info);
    managed->BarChanged(bar, !(info->fMask & SIF_DISABLENOSCROLL) || Scrolls(*values));
    return values->nPos;
  }
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return 0;
  wxWindow& host = *adapter->Window();
  auto* control = dynamic_cast<wxScrollBar*>(&host);
  GtkWidget* own = IsWindowBar(bar) ? WindowBar(host, bar) : nullptr;
  if (bar == SB_CTL ? !control : !own) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  SCROLLINFO& values = adapter->ScrollBarValues(bar);
  Merge(values, *info);
  BarSteps shown = StepsOf(values, BarLength(host, control, bar));
  shown.enabled = !(info->fMask & SIF_DISABLENOSCROLL) || Scrolls(values);
  BarSteps& given = adapter->ScrollBarSteps(bar);
  if (!adapter->TakeScrollBarMoved(bar) && shown == given) return values.nPos;
  given = shown;
  if (control) {
    control->SetScrollbar(shown.position, shown.page, shown.range, std::max(shown.page, 1));
    control->Enable(shown.enabled);
  } else {
    host.SetScrollbar(Orientation(bar), shown.position, shown.page, shown.range);
    gtk_widget_set_sensitive(own, shown.enabled);
  }
  return values.nPos;
}

BOOL WxBackend::GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!OnGuiThread()) return FALSE;
  ManagedWindow* managed = ManagedWindows::Find(window);
  HostWindowAdapter* adapter = managed ? nullptr : Adapter(window);
  if (!managed && !adapter) return FALSE;
  if (bar != SB_CTL && !IsWindowBar(bar)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SCROLLINFO* kept = managed ? managed->ScrollValues(bar) : &adapter->ScrollBarValues(bar);
  if (!kept) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const SCROLLINFO& values = *kept;
  if (info->fMask & SIF_RANGE) {
    info->nMin = values.nMin;
    info->nMax = values.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = values.nPage;
  if (info->fMask & SIF_POS) info->nPos = values.nPos;
  return TRUE;
}

BOOL WxBackend::ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!OnGuiThread()) return FALSE;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return FALSE;
  if (!IsWindowBar(bar) || !WindowBar(*adapter->Window(), bar)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(adapter->Window()->GetHandle());
  GtkPolicyType horizontal = GTK_POLICY_AUTOMATIC;
  GtkPolicyType vertical = GTK_POLICY_AUTOMATIC;
  gtk_scrolled_window_get_policy(scrolled, &horizontal, &vertical);
  const GtkPolicyType wanted = show ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER;
  (bar == SB_HORZ ? horizontal : vertical) = wanted;
  gtk_scrolled_window_set_policy(scrolled, horizontal, vertical);
  return TRUE;
}

int WxBackend::ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, UINT flags) {
  if (!OnGuiThread()) return REGION_ERROR;
  // A dialog's page: its controls move with it.
  if (ManagedWindows::Find(window) && !HostOfWindow(window)) {
    if (flags & SW_SCROLLCHILDREN)
      for (ManagedWindow* child : ManagedWindows::ChildrenOf(window))
        if (wxWindow* moved = child->Window()) moved->Move(moved->GetPosition() + wxPoint(dx, dy));
    return SIMPLEREGION;
  }
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return REGION_ERROR;
  const wxRect area = scroll ? ToRect(*scroll) : wxRect(adapter->ClientSize());
  adapter->ScrollSurface(dx, dy, area, clip ? ToRect(*clip) : area, (flags & SW_INVALIDATE) != 0);
  return SIMPLEREGION;
}

HWND WxBackend::SetCapture(HWND window) {
  if (!OnGuiThread()) return nullptr;
  HostWindowAdapter* adapter = Adapter(window);
  if (!adapter) return nullptr;
  const HWND previous = GetCapture();
  if (captured_ && captured_ != adapter) ReleaseCapture();
  if (!adapter->Window()->HasCapture()) adapter->Window()->CaptureMouse();
  captured_ = adapter;
  return previous;
}

BOOL WxBackend::ReleaseCapture() {
  if (!OnGuiThread()) return FALSE;
  HostWindowAdapter* adapter = std::exchange(captured_, nullptr);
  if (adapter && adapter->Window() && adapter->Window()->HasCapture()) adapter->Window()->ReleaseMouse();
  return TRUE;
}

HWND WxBackend::GetCapture() {
  if (!OnGuiThread() || !captured_ || !captured_->Window() || !captured_->Window()->HasCapture()) return nullptr;
  return captured_->Handle();
}

void WxBackend::CaptureLost(HostWindowAdapter& window) {
  if (captured_ == &window) captured_ = nullptr;
}

}  // namespace ql::gui
