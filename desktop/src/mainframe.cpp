#include "desktop/mainframe.h"

#include <algorithm>

#include "desktop/app.h"
#include "desktop/commandids.h"
#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/paths.h"
#include "mainframeicon.h"
#include "mainframepanel.h"
#include "platformgui/hostwindow.h"

namespace ql::desktop {
namespace {

constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                                wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE |
                                wxNO_BORDER;
constexpr int kStatusWidths[] = {-1, 70, 40, 40, 40};

}  // namespace

TMainFrame::TMainFrame(const std::vector<std::u16string>& configFiles, const std::u16string& iniFile,
                       TMenuConfig& menus, TMenuCommandList& commands, TGlobalCfg* layout)
    : fbcMainFrame(ToWx(kAppName), wxSize(842, 619)),
      layout_(layout ? layout : &ownLayout_),
      menus_(menus),
      commands_(commands),
      iniFile_(iniFile) {
  // The frame has a handle of its own, so a session's kernel finds it at the
  // top of its terminal window's chain (the owner of its boxes).
  ql::gui::NameWindow(this);
  if (TApp* app = TApp::Instance()) {
    scripts_ = &app->Scripts();
    switchSessions_ = app->SwitchSessionShortcut;
  }
  SetIcon(MainIcon());
  CreateSessionBar();
  // Placed by the manager; its first position is the frame's client size.
  notebook_ = new TNotebook(this, kNotebookId, wxPoint(GetClientSize().x, GetClientSize().y), wxSize(430, 200),
                            kNotebookStyle);
  m_mgr.AddPane(notebook_, wxAuiPaneInfo()
                               .CenterPane()
                               .Caption(ToWx(Translate("mainfram_cpp_136", "Sessions")))
                               .PaneBorder(false)
                               .Floatable(false)
                               .Movable(false)
                               .Dockable(false));
  m_mgr.Update();
  ApplyLayout();
  wxUpdateUIEvent::SetUpdateInterval(100);
  m_statusBar->SetFieldsCount(static_cast<int>(std::size(kStatusWidths)), kStatusWidths);

  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &TMainFrame::OnPageChanging, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TMainFrame::OnPageChanged, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TMainFrame::OnPageClose, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &TMainFrame::OnPageClosed, this);
  Bind(wxEVT_CLOSE_WINDOW, &TMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, &TMainFrame::OnIdle, this);
  Bind(wxEVT_MENU_OPEN, &TMainFrame::OnMenuOpen, this);
  Bind(wxEVT_ACTIVATE, &TMainFrame::OnActivate, this);
  Bind(wxEVT_SIZE, &TMainFrame::OnSize, this);
  // Ahead of the manager's own paint handler.
  m_mgr.Bind(wxEVT_PAINT, &TMainFrame::OnPaintUnderPanes, this);
  Bind(wxEVT_CHAR_HOOK, &TMainFrame::OnCharHook, this);
  // Bound first, so it runs after every other handler of these ids: only
  // what they let pass reaches the session.
  Bind(wxEVT_MENU, &TMainFrame::OnForwardCommand, this, kFirstBuiltinCommandId, kLastBuiltinCommandId);
  Bind(wxEVT_MENU, &TMainFrame::OnMacroCommand, this, kFirstMacroId, kLastMacroId);
  BindFrameCommands();
  // A request of a session that has closed meanwhile is dropped.
  Bind(
      wxEVT_SESSION_COMMAND,
      [this](TSessionCommandEvent& event) {
        const std::vector<TSessionPanel*> panels = GetSessionPanels();
        if (std::find(panels.begin(), panels.end(), event.Panel) != panels.end()) OnSessionCommand(event.Panel);
      },
      kCmdSessionCommand);
  BindWindowCommands();
  BindDynamicItems();

  if (configFiles.empty()) OpenSession(u"", true);
  for (const std::u16string& file : configFiles) OpenSession(file, true);
  ApplyArrangement();
  menus_.LoadFile(GetMenuFilePath());
  BuildMenusAndToolbars();
  SetAccelerators();
  lastMaximized_ = IsMaximized();
  lastSize_ = GetSize();
  // A size of the saved layout is the user's: only the frame's own first
  // size may grow for a session's grid.
  const TLayoutRect& saved = layout_->windowRect;
  if (saved.width < 1 || saved.height < 1) firstSize_ = GetSize();
}

void TMainFrame::CreateSessionBar() {
  sessionBar_ = new wxSessionBar(this, this, wxSize(180, 400));
  wxAuiPaneInfo pane;
  pane.Name("SessionBar")
      .Caption(ToWx(Translate("mainframe_cpp_134", "Sessions")))
      .CaptionVisible(true)
      .PaneBorder(true)
      .Left()
      .Layer(1)
      .Resizable(true)
      .Movable(true)
      .Floatable(true)
      .Dockable(false)
      .LeftDockable(true)
      .RightDockable(true)
      .CloseButton(true)
      .PinButton(true)
      .MaximizeButton(false)
      .MinimizeButton(false)
      .MinSize(60, 60)
      .Dock();
  m_mgr.AddPane(sessionBar_, pane);
  sessionBar_->Bind(wxEVT_LISTBOX, &TMainFrame::OnSessionBarSelect, this, kSessionBarId);
}

void TMainFrame::SyncSessionBar() {
  if (!sessionBar_) return;
  const size_t count = notebook_->GetPageCount();
  if (sessionBar_->GetItemCount() != count) sessionBar_->SetItemCount(count);
  const int selected = notebook_->GetSelection();
  if (sessionBar_->GetSelection() != selected) sessionBar_->SetSelection(selected);
  sessionBar_->RefreshAll();
}

void TMainFrame::OnSessionBarSelect(wxCommandEvent& event) {
  const int index = event.GetSelection();
  if (index >= 0 && static_cast<size_t>(index) < notebook_->GetPageCount() && index != notebook_->GetSelection())
    notebook_->SetSelection(static_cast<size_t>(index));
}

void TMainFrame::Arrange(int32_t mode) {
  if (mode == TCommandLine::kArrangeTabbed) {
    notebook_->MergePages();
  } else if (mode == TCommandLine::kArrangeHorizontal || mode == TCommandLine::kArrangeVertical) {
    notebook_->TilePages(mode == TCommandLine::kArrangeVertical);
  } else {
    return;
  }
  layout_->ArrangeMode = mode;
  RenumberSessions();
  SyncSessionBar();
  SyncSelection();
}

void TMainFrame::ApplyArrangement() {
  if (GetSessionCount() < 2) return;
  const int32_t mode = layout_->ArrangeMode;
  if (mode == TCommandLine::kArrangeTabbed) {
    notebook_->MergePages();
    RenumberSessions();
    return;
  }
  if (mode != TCommandLine::kArrangeHorizontal && mode != TCommandLine::kArrangeVertical) return;
  const bool wasOpening = opening_;
  opening_ = true;
  // The grid is sized from the notebook's place in the frame.
  m_mgr.Update();
  notebook_->TilePages(mode == TCommandLine::kArrangeVertical);
  opening_ = wasOpening;
  RenumberSessions();
  SyncSelection();
}

std::u16string TMainFrame::GetMenuFilePath() const {
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  std::u16string directory;
  if (!control || !control->Kernel.PropGetValueW || control->GetPropertyText(u"UserConfigDir", directory) != 0 ||
      directory.empty())
    return u"";
  return MakeFullPath(directory, u"menu.mnu");
}

void TMainFrame::OpenSession(const std::u16string& configFile, bool select) {
  const bool wasOpening = opening_;
  opening_ = true;
  auto* panel = new TSessionPanel(notebook_, kSessionPanelId, this, iniFile_, configFile);
  notebook_->AddPage(panel, "Quillon", select);
  if (select) panel->SetFocus();
  RenumberSessions();
  SyncSessionBar();
  if (select) SyncSelection();
  help_.LoadHelpSettings(panel->Control());
  ApplyArrangement();
  opening_ = wasOpening;
}

void TMainFrame::CloseSession(TSessionPanel* panel) {
  if (panel->Closing()) return;
  if (!FindSessionIndex(panel)) return;
  if (GetSessionCount() >= 2) {
    closeRequested_.erase(panel);
    notebook_->DeletePage(notebook_->GetPageIndex(panel));
    RenumberSessions();
    SyncSessionBar();
  } else {
    if (sessionBar_) sessionBar_->StopMiniatures();
    Close(false);
  }
}

void TMainFrame::ShutdownSessionsWithoutDisplay() {
  for (TSessionPanel* panel : GetSessionPanels()) panel->ShutdownWithoutDisplay();
}

std::vector<TSessionPanel*> TMainFrame::GetSessionPanels() const {
  std::vector<TSessionPanel*> panels;
  for (size_t page = 0; page < notebook_->GetPageCount(); ++page)
    if (auto* panel = dynamic_cast<TSessionPanel*>(notebook_->GetPage(page))) panels.push_back(panel);
  return panels;
}

std::optional<size_t> TMainFrame::FindSessionIndex(const TSessionPanel* panel) const {
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  const auto found = std::find(panels.begin(), panels.end(), panel);
  if (found == panels.end()) return std::nullopt;
  return static_cast<size_t>(found - panels.begin());
}

TSessionPanel* TMainFrame::GetSessionPanel(size_t index) const {
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  return index < panels.size() ? panels[index] : nullptr;
}

TSessionPanel* TMainFrame::ActivePanel() const {
  const int selected = notebook_->GetSelection();
  return selected == wxNOT_FOUND ? nullptr : dynamic_cast<TSessionPanel*>(notebook_->GetPage(selected));
}

void TMainFrame::SyncSelection() {
  TSessionPanel* active = ActivePanel();
  if (!active) return;
  UpdateSessionCaption(active);
  SyncSessionBar();
  if (active->Control()) active->Control()->SetFocus();
}

void TMainFrame::UpdateSessionCaption(TSessionPanel* panel) {
  const int page = notebook_->GetPageIndex(panel);
  if (page == wxNOT_FOUND) return;
  notebook_->SetPageText(static_cast<size_t>(page), ToWx(panel->States().shortDescription));
  // The session bar shows the same name under the miniature.
  if (sessionBar_ && static_cast<size_t>(page) < sessionBar_->GetItemCount())
    sessionBar_->RefreshRow(static_cast<size_t>(page));
  if (panel != ActivePanel()) return;
  SetTitle(ToWx(panel->States().description));
  SetStatusText(ToWx(panel->States().statusBarText), 0);
  UpdateCommandStates();
}

void TMainFrame::RenumberSessions() {
  int32_t number = 0;
  for (TSessionPanel* panel : GetSessionPanels()) {
    panel->States().sessionNumber = ++number;
    panel->States().UpdateTexts();
    UpdateSessionCaption(panel);
  }
  BuildWindowMenu();
}

void TMainFrame::ShowHelp(const std::u16string& topic) { help_.ShowHelp(topic); }

void TMainFrame::OnPageChanging(wxAuiNotebookEvent& event) {
  const auto panelAt = [this](int page) {
    return page == wxNOT_FOUND || static_cast<size_t>(page) >= notebook_->GetPageCount()
               ? nullptr
               : dynamic_cast<TSessionPanel*>(notebook_->GetPage(static_cast<size_t>(page)));
  };
  if (TSessionPanel* left = panelAt(event.GetOldSelection())) SetBackground(*left, true);
  if (TSessionPanel* selected = panelAt(event.GetSelection())) SetBackground(*selected, false);
  event.Skip();
}

void TMainFrame::OnPageChanged(wxAuiNotebookEvent& event) {
  if (!opening_) SyncSelection();
  SyncSessionBar();
  event.Skip();
}

}  // namespace ql::desktop
