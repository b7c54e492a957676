// The View menu's toggles of the main frame: the main toolbar and the
// session bar panes and the tab strip (left alone while full screen), and
// the status bar (also while full screen). The layout settings of the panes
// follow when the layout is next captured; the tab strip's setting at once.
#include "desktop/commandids.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframe.h"

namespace ql::desktop {

void TMainFrame::BindViewToggles() {
  for (const int id : {kCmdViewMainToolbar, kCmdViewStatusBar, kCmdViewSessionPanel, kCmdViewPageTabs}) {
    Bind(wxEVT_MENU, &TMainFrame::OnViewToggle, this, id);
    Bind(wxEVT_UPDATE_UI, &TMainFrame::OnViewToggleState, this, id);
  }
}

void TMainFrame::OnViewToggle(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == kCmdViewStatusBar) {
    m_statusBar->Show(!m_statusBar->IsShown());
    SendSizeEvent();
    m_mgr.Update();
    return;
  }
  if (IsFullScreen()) return;
  if (id == kCmdViewPageTabs) {
    const bool visible = notebook_->GetTabCtrlHeight() <= 0;
    if (layout_) layout_->tabsVisible = visible;
    notebook_->SetTabCtrlHeight(visible ? -1 : 0);
    return;
  }
  wxWindow* window = id == kCmdViewMainToolbar ? static_cast<wxWindow*>(m_toolBar) : sessionBar_;
  wxAuiPaneInfo& pane = m_mgr.GetPane(window);
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  m_mgr.Update();
}

void TMainFrame::OnViewToggleState(wxUpdateUIEvent& event) {
  switch (event.GetId()) {
    case kCmdViewStatusBar:
      event.Check(m_statusBar->IsShown());
      break;
    case kCmdViewPageTabs:
      event.Check(notebook_->GetTabCtrlHeight() > 0);
      break;
    default: {
      wxWindow* window = event.GetId() == kCmdViewMainToolbar ? static_cast<wxWindow*>(m_toolBar) : sessionBar_;
      const wxAuiPaneInfo& pane = m_mgr.GetPane(window);
      event.Check(pane.IsOk() && pane.IsShown());
    }
  }
}

}  // namespace ql::desktop
