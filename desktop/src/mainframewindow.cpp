// The main frame as a window: its layout applied from and captured into
// the layout settings, its place inside the work area, the growth that
// shows a session's fixed grid whole, full screen, the
// size hint while it is resized, the paints under its panes, the status
// fields of the idle passes, the show states sessions ask for, the focus
// on activation and the keys it keeps for itself.
#include <wx/dcclient.h>
#include <wx/display.h>

#include <algorithm>
#include <optional>

#include "desktop/commandids.h"
#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktop/gridfit.h"
#include "desktop/mainframe.h"
#include "desktop/menuconfig.h"
#include "desktop/sessionpanel.h"
#include "desktop/wxtext.h"
#include "mainframekernel.h"
#include "platform/guiwindows.h"

namespace ql::desktop {

void TMainFrame::OnPaintUnderPanes(wxPaintEvent& event) {
  const auto covered = [this](const wxRect& part) {
    for (const wxWindow* child : GetChildren())
      if (child->IsShown() && !child->IsTopLevel() && child->GetRect().Contains(part)) return true;
    return false;
  };
  for (wxRegionIterator part(GetUpdateRegion()); part; ++part) {
    if (!covered(part.GetRect())) {
      event.Skip();
      return;
    }
  }
  // Nothing of the frame shows there: the region is validated, unpainted.
  wxPaintDC dc(this);
}

void TMainFrame::ApplyLayout() {
  const TGlobalCfg& layout = *layout_;
  if (!layout.fullScreen && !layout.maximized) ApplyWindowRect(layout.windowRect);
  ApplyToolbarLayout(kMainToolbarName, m_toolBar);
  if (wxAuiPaneInfo& pane = m_mgr.GetPane(sessionBar_); pane.IsOk()) {
    // A side the file may hold that is none of the four is the left one.
    const bool side = layout.sessionBarDockPos >= kDockTop && layout.sessionBarDockPos <= kDockLeft;
    pane.Show(layout.sessionBarVisible)
        .Direction(side ? layout.sessionBarDockPos : kDockLeft)
        .BestSize(layout.sessionBarWidth, layout.sessionBarHeight);
  }
  notebook_->SetTabCtrlHeight(layout.tabsVisible ? -1 : 0);
  m_statusBar->Show(layout.statusBarVisible);
  SendSizeEvent();
  m_mgr.Update();
  if (layout.maximized) Maximize(true);
  // Full screen once the frame is shown.
  wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, kCmdApplyFullScreen));
}

void TMainFrame::CaptureLayout() {
  TGlobalCfg& layout = *layout_;
  if (!IsFullScreen()) {
    if (!IsMaximized()) {
      const wxRect rect = GetRect();
      layout.windowRect = {rect.x, rect.y, rect.width, rect.height};
    }
    if (const wxAuiPaneInfo& pane = m_mgr.GetPane(sessionBar_); pane.IsOk()) {
      layout.sessionBarVisible = pane.IsShown();
      layout.sessionBarDockPos = pane.dock_direction;
      layout.sessionBarWidth = sessionBar_->GetSize().x;
      layout.sessionBarHeight = sessionBar_->GetSize().y;
    }
    layout.tabsVisible = notebook_->GetTabCtrlHeight() != 0;
    layout.statusBarVisible = m_statusBar->IsShown();
    SaveToolbarLayouts();
  }
  layout.fullScreen = IsFullScreen();
  layout.maximized = IsMaximized();
}

void TMainFrame::ApplyWindowRect(const TLayoutRect& rect) {
  if (rect.width < 1 || rect.height < 1) return;
  const wxRect area = wxDisplay(0u).GetClientArea();
  const int width = std::min(rect.width, area.width);
  const int height = std::min(rect.height, area.height);
  int x = rect.left;
  int y = rect.top;
  if (x + width - 1 > area.x + area.width - 1) x = area.x + area.width - 1 - width;
  if (y + height - 1 > area.y + area.height - 1) y = area.y + area.height - 1 - height;
  x = std::max(x, area.x);
  y = std::max(y, area.y);
  SetSize(x, y, width, height, wxSIZE_AUTO);
}

void TMainFrame::FitFrameToGrid(TSessionPanel& panel) {
  if (GetSize() != firstSize_ || IsFullScreen() || IsMaximized() || IsIconized() || !panel.Control()) return;
  if (GetSessionCount() > 1 && layout_->ArrangeMode != TCommandLine::kArrangeTabbed) return;
  const std::optional<TGridRoom> room = FixedGridRoom(*panel.Control());
  if (!room) return;
  const wxSize growth = GrowthToShowGrid(*room);
  if (growth.x == 0 && growth.y == 0) return;
  firstSize_ = wxDefaultSize;
  const wxRect rect = GetRect();
  ApplyWindowRect(TLayoutRect{rect.x, rect.y, rect.width + growth.x, rect.height + growth.y});
}

void TMainFrame::SetFullScreen(bool on) {
  if (IsFullScreen() == on) return;
  if (on) {
    CaptureLayout();
    m_mgr.GetPane(m_toolBar).Hide();
    if (wxAuiPaneInfo& pane = m_mgr.GetPane(sessionBar_); pane.IsOk()) pane.Hide();
    notebook_->SetTabCtrlHeight(0);
    m_statusBar->Hide();
    m_mgr.Update();
    ShowFullScreen(true, kFullScreenFlags);
  } else {
    ShowFullScreen(false, kFullScreenFlags);
    ApplyLayout();
  }
}

void TMainFrame::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The window manager may report the new state before the new size: the
  // sessions are arranged again once per change, on the idle pass after
  // the size has followed it.
  const bool maximized = IsMaximized();
  if (maximized != lastMaximized_) {
    lastMaximized_ = maximized;
    arrangeOnResize_ = true;
  }
  const bool resized = GetSize() != lastSize_;
  lastSize_ = GetSize();
  if (arrangeOnResize_) {
    // The next idle pass arranges them, once the panes are laid out.
    if (resized) arrangeOnIdle_ = true;
    return;
  }
  ShowSizeHint();
}

void TMainFrame::ShowSizeHint() {
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!control) return;
  if (BooleanProperty(*control, u"AutoScale") || !BooleanProperty(*control, u"DynamicDisplaySize")) return;
  DispImageInfoRecord info{};
  info.Size = sizeof info;
  if (!control->Kernel.DispGetImageInfo || control->Kernel.DispGetImageInfo(control->Session, &info) != 0) return;
  if (!sizeHint_) sizeHint_ = new TSizeHintWindow(this);
  sizeHint_->Text()->SetLabel(wxString::Format("%dx%d", info.rows, info.columns));
  const wxRect place = panel->GetRect();
  const wxPoint corner = notebook_->ClientToScreen(wxPoint(place.x + place.width - 1, place.y + place.height - 1));
  sizeHint_->ShowAt(corner - wxPoint(8, 8));
}

void TMainFrame::UpdateStatusFields() {
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!control || m_statusBar->GetFieldsCount() < 5) return;
  wxString cursor;
  uint32_t row = 0;
  uint32_t column = 0;
  if (control->Kernel.DispGetCursorPos && control->Kernel.DispGetCursorPos(control->Session, &row, &column) == 0)
    cursor = wxString::Format("(%u, %u)", row + 1, column + 1);
  // The locks as the toolkit keeps them from the display server's
  // notices: asking the server on every idle pass would cost round trips
  // that hold up the next key and the next host data.
  const auto locked = [](int virtualKey) { return (::GetKeyState(virtualKey) & 1) != 0; };
  const wxString fields[] = {cursor, locked(VK_CAPITAL) ? "CL" : "", locked(VK_NUMLOCK) ? "NL" : "",
                             locked(VK_SCROLL) ? "SL" : ""};
  // Only a changed field is written, so idle passes do not redraw the bar.
  for (int field = 1; field <= 4; ++field)
    if (m_statusBar->GetStatusText(field) != fields[field - 1]) m_statusBar->SetStatusText(fields[field - 1], field);
}

void TMainFrame::ApplyShowState(int32_t state) {
  switch (state) {
    case 2:
    case 6:
      Iconize(true);
      break;
    case 3:
      Maximize(true);
      break;
    case 1:
    case 4:
    case 5:
      Iconize(false);
      Maximize(false);
      break;
    default:
      break;
  }
}

void TMainFrame::OnActivate(wxActivateEvent& event) {
  if (event.GetActive() && notebook_)
    if (TSessionPanel* panel = ActivePanel(); panel && panel->Control()) panel->Control()->SetFocus();
  event.Skip();
}

void TMainFrame::OnCharHook(wxKeyEvent& event) {
  // Ctrl+Tab and Ctrl+Shift+Tab are the frame's: run here, they never
  // reach the focused terminal, which would otherwise see the key before
  // wx looks at the accelerators.
  if (event.GetKeyCode() == WXK_TAB && event.RawControlDown() && !event.AltDown()) {
    const int id = !switchSessions_ ? kCmdNoAction : event.ShiftDown() ? kCmdWindowPrev : kCmdWindowNext;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
    return;
  }
  // Every other key goes to the focused window first: a terminal uses it
  // before menu mnemonics and wx's own handling see it.
  event.Skip();
}

}  // namespace ql::desktop
