#include "desktop/mainframe.h"

#include <algorithm>

#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/paths.h"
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
      layout_(layout),
      menus_(menus),
      commands_(commands),
      iniFile_(iniFile) {
  // The frame has a handle of its own, so a session's kernel finds it at the
  // top of its terminal window's chain (the owner of its boxes).
  ql::gui::NameWindow(this);
  notebook_ = new TNotebook(this, kNotebookId, wxDefaultPosition, wxSize(430, 200), kNotebookStyle);
  m_mgr.AddPane(notebook_, wxAuiPaneInfo().CenterPane());
  CreateSessionBar();
  m_mgr.Update();
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TMainFrame::OnPageChanged, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TMainFrame::OnPageClose, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &TMainFrame::OnPageClosed, this);
  Bind(wxEVT_CLOSE_WINDOW, &TMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, &TMainFrame::OnIdle, this);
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
  m_statusBar->SetFieldsCount(static_cast<int>(std::size(kStatusWidths)), kStatusWidths);
  if (configFiles.empty()) OpenSession(u"", true);
  for (const std::u16string& file : configFiles) OpenSession(file, true);
  menus_.LoadFile(GetMenuFilePath());
  RebuildMenus();
  ApplyArrangement();
}

void TMainFrame::CreateSessionBar() {
  const TGlobalCfg defaults;
  const TGlobalCfg& layout = layout_ ? *layout_ : defaults;
  sessionBar_ = new wxSessionBar(this, this, wxSize(layout.sessionBarWidth, layout.sessionBarHeight));
  wxAuiPaneInfo pane;
  pane.Name("SessionBar")
      .CaptionVisible(false)
      .Direction(layout.sessionBarDockPos >= kDockTop && layout.sessionBarDockPos <= kDockLeft
                     ? layout.sessionBarDockPos
                     : kDockLeft)
      .Layer(1)
      .BestSize(layout.sessionBarWidth, layout.sessionBarHeight)
      .MinSize(60, 60)
      .CloseButton(false)
      .Show(layout.sessionBarVisible);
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
  if (layout_) layout_->ArrangeMode = mode;
  RenumberSessions();
  SyncSessionBar();
  SyncSelection();
}

void TMainFrame::ApplyArrangement() {
  const int32_t mode = layout_ ? layout_->ArrangeMode : TCommandLine::kArrangeNone;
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

void TMainFrame::RebuildMenus() {
  commands_.Clear();
  menus_.BuildMenuBar(GetMenuBar(), kMainMenuName, commands_);
  menus_.BuildPopupMenu(&popupMenu_, kPopupMenuName, commands_);
  menus_.BuildToolbar(m_toolBar, kMainToolbarName, commands_);
  if (wxAuiPaneInfo& pane = m_mgr.GetPane(m_toolBar); pane.IsOk())
    pane.BestSize(m_toolBar->GetBestSize()).LeftDockable(false).RightDockable(false);
  size_t index = 0;
  for (const TMenuDefinition& definition : menus_.Definitions()) {
    if (!definition.DefnUserDefined) continue;
    if (customToolbars_.size() <= index) {
      auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
      customToolbars_.emplace_back(toolbar, u"");
      m_mgr.AddPane(toolbar, wxAuiPaneInfo()
                                 .Top()
                                 .Layer(1)
                                 .ToolbarPane()
                                 .Gripper()
                                 .PaneBorder(true)
                                 .CloseButton(true)
                                 .CaptionVisible(false)
                                 .Movable(true)
                                 .Floatable(true)
                                 .Dockable(false)
                                 .TopDockable(true)
                                 .BottomDockable(true)
                                 .Resizable(false)
                                 .FloatingSize(wxSize(200, 57)));
    }
    auto& [toolbar, name] = customToolbars_[index++];
    name = definition.DefnName;
    m_mgr.GetPane(toolbar).Name(ToWx(name));
    menus_.BuildToolbar(toolbar, name, commands_);
    m_mgr.GetPane(toolbar).BestSize(toolbar->GetBestSize());
  }
  while (customToolbars_.size() > index) {
    wxAuiToolBar* toolbar = customToolbars_.back().first;
    m_mgr.GetPane(toolbar).Hide();
    m_mgr.DetachPane(toolbar);
    toolbar->Destroy();
    customToolbars_.pop_back();
  }
  m_mgr.Update();
}

void TMainFrame::OnMacroCommand(wxCommandEvent& event) {
  const TMenuCommand* command = commands_.Find(event.GetId());
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!command || !control || !control->Kernel.KbdMacroW || !control->Session) return;
  control->Kernel.KbdMacroW(control->Session, command->Macro.c_str(), command->Macro.size());
}

void TMainFrame::OpenSession(const std::u16string& configFile, bool select) {
  const bool wasOpening = opening_;
  opening_ = true;
  auto* panel = new TSessionPanel(notebook_, kSessionPanelId, this, iniFile_, configFile);
  notebook_->AddPage(panel, "Quillon", select);
  if (select) panel->SetFocus();
  RenumberSessions();
  if (select) SyncSelection();
  opening_ = wasOpening;
  SyncSessionBar();
}

void TMainFrame::CloseSession(TSessionPanel* panel) {
  if (panel->Closing()) return;
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  const auto found = std::find(panels.begin(), panels.end(), panel);
  if (found == panels.end()) return;
  if (panels.size() >= 2) {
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
  active->Control()->SetFocus();
}

void TMainFrame::UpdateSessionCaption(TSessionPanel* panel) {
  const int page = notebook_->GetPageIndex(panel);
  if (page == wxNOT_FOUND) return;
  notebook_->SetPageText(static_cast<size_t>(page), ToWx(panel->States().shortDescription));
  if (panel != ActivePanel()) return;
  SetTitle(ToWx(panel->States().description));
  SetStatusText(ToWx(panel->States().statusBarText), 0);
}

void TMainFrame::RenumberSessions() {
  int32_t number = 0;
  for (TSessionPanel* panel : GetSessionPanels()) {
    panel->States().sessionNumber = ++number;
    panel->States().UpdateTexts();
    UpdateSessionCaption(panel);
  }
}

void TMainFrame::ShowHelp(const std::u16string&) {}

void TMainFrame::OnPageChanged(wxAuiNotebookEvent& event) {
  if (!opening_) SyncSelection();
  SyncSessionBar();
  event.Skip();
}

}  // namespace ql::desktop
