// The layout of the desktop's main window: a frame managed by an AUI
// manager, with a menu bar of eight menus, the main toolbar as a toolbar
// pane docked at the top, and a status bar of one field. Its menu items and
// tools carry ids of their own (1001 to 1053), bound to no command; the
// main frame replaces them with the ones built from the menu definitions.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace ql::desktop {

inline constexpr wxWindowID kMainFrameId = 1000;
inline constexpr wxWindowID kMainStatusBarId = 1054;
// The default frame style with tab traversal.
inline constexpr long kMainFrameStyle = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL;
static_assert(kMainFrameStyle == 0x20481E40);
static_assert(wxAUI_MGR_DEFAULT == 201);

class fbcMainFrame : public wxFrame {
 public:
  fbcMainFrame(const wxString& title, const wxSize& size);
  ~fbcMainFrame() override;

 protected:
  wxMenu* m_menuMenusToolbars = nullptr;
  wxAuiToolBarItem* m_toolOpen = nullptr;
  wxAuiToolBarItem* m_toolSave = nullptr;
  wxAuiToolBarItem* m_toolCopy = nullptr;
  wxAuiToolBarItem* m_toolCut = nullptr;
  wxAuiToolBarItem* m_toolPaste = nullptr;
  wxAuiToolBarItem* m_toolConnect = nullptr;
  wxAuiToolBarItem* m_toolGeneral = nullptr;
  wxAuiToolBarItem* m_toolHelpIndex = nullptr;
  wxMenuBar* m_menubar = nullptr;
  wxMenu* m_menuFile = nullptr;
  wxMenu* m_menuEdit = nullptr;
  wxMenu* m_menuView = nullptr;
  wxMenu* m_menuActions = nullptr;
  wxMenu* m_menuConfigure = nullptr;
  wxMenu* m_menuScripts = nullptr;
  wxMenu* m_menuWindow = nullptr;
  wxMenu* m_menuHelp = nullptr;
  wxAuiToolBar* m_toolBar = nullptr;
  wxStatusBar* m_statusBar = nullptr;
  wxAuiManager m_mgr;
};

}  // namespace ql::desktop
