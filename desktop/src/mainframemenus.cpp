// The main frame's menus and toolbars built from the menu definitions, the
// places of its toolbars, the dynamic lists of the View, Scripts and
// Window menus with their commands, the session-switching keys, the macro
// entries, and the reloads a session asks for after its configuration
// changed.
#include <wx/accel.h>

#include "desktop/app.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/windowlistdialog.h"
#include "desktop/mainframe.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/scriptengines.h"
#include "desktop/scriptlist.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

// The menu bar's menu of that title (mnemonics not compared), or null.
wxMenu* MenuTitled(wxMenuBar* menuBar, const char* title) {
  if (!menuBar) return nullptr;
  const int index = menuBar->FindMenu(title);
  return index == wxNOT_FOUND ? nullptr : menuBar->GetMenu(static_cast<size_t>(index));
}

// Deletes items from the end while they are separators or have an id from
// `firstId` on.
void TrimDynamicItems(wxMenu* menu, int firstId) {
  while (menu->GetMenuItemCount() > 0) {
    wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
    if (!last->IsSeparator() && last->GetId() < firstId) break;
    menu->Destroy(last);
  }
}

wxString WindowItemLabel(size_t page, const std::u16string& description) {
  return wxString::Format("&%d %s", static_cast<int>(page + 1), ToWx(description));
}

}  // namespace

void TMainFrame::BuildMenusAndToolbars() {
  commands_.Clear();
  menus_.BuildMenuBar(GetMenuBar(), kMainMenuName, commands_);
  menus_.BuildPopupMenu(&popupMenu_, kPopupMenuName, commands_);
  menus_.BuildToolbar(m_toolBar, kMainToolbarName, commands_);
  if (wxAuiPaneInfo& pane = m_mgr.GetPane(m_toolBar); pane.IsOk())
    pane.BestSize(m_toolBar->GetSize()).LeftDockable(false).RightDockable(false);
  size_t index = 0;
  for (const TMenuDefinition& definition : menus_.Definitions()) {
    if (!definition.DefnUserDefined) continue;
    if (customToolbars_.size() <= index) {
      auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
      customToolbars_.emplace_back(toolbar, definition.DefnName);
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
    menus_.BuildToolbar(toolbar, name, commands_);
    m_mgr.GetPane(toolbar).Name(ToWx(name)).BestSize(toolbar->GetBestSize()).LeftDockable(false).RightDockable(false);
    ApplyToolbarLayout(name, toolbar);
  }
  while (customToolbars_.size() > index) {
    wxAuiToolBar* toolbar = customToolbars_.back().first;
    m_mgr.GetPane(toolbar).Hide();
    m_mgr.DetachPane(toolbar);
    toolbar->Destroy();
    customToolbars_.pop_back();
  }
  m_mgr.Update();
  BuildScriptsMenu();
  BuildViewMenu();
  BuildWindowMenu();
}

void TMainFrame::SaveToolbarLayouts() {
  std::vector<TPaneLayout>& panes = layout_->panes;
  panes.clear();
  const auto record = [&](wxAuiToolBar* toolbar, const std::u16string& name) {
    const wxAuiPaneInfo& pane = m_mgr.GetPane(toolbar);
    if (!pane.IsOk()) return;
    panes.push_back({name, !pane.IsShown(), pane.dock_direction, pane.dock_row, pane.dock_pos, pane.IsFloating(),
                     {pane.floating_pos.x, pane.floating_pos.y, pane.floating_size.x, pane.floating_size.y}});
  };
  for (const auto& [toolbar, name] : customToolbars_) record(toolbar, name);
  record(m_toolBar, kMainToolbarName);
}

void TMainFrame::ApplyToolbarLayout(const std::u16string& name, wxAuiToolBar* toolbar) {
  const std::vector<TPaneLayout>& panes = layout_->panes;
  const auto stored = std::find_if(panes.begin(), panes.end(), [&](const TPaneLayout& pane) { return pane.name == name; });
  wxAuiPaneInfo& pane = m_mgr.GetPane(toolbar);
  if (stored == panes.end() || !pane.IsOk()) return;
  pane.Show(!stored->hidden)
      .Direction(stored->dockDirection)
      .Row(stored->dockRow)
      .Position(stored->dockPos)
      .FloatingPosition(stored->floatingRect.left, stored->floatingRect.top)
      .FloatingSize(stored->floatingRect.width, stored->floatingRect.height);
  if (stored->floating) {
    pane.Float();
  } else {
    pane.Dock();
  }
}

wxAuiToolBar* TMainFrame::FindToolbar(const std::u16string& name) const {
  if (name == kMainToolbarName) return m_toolBar;
  for (const auto& [toolbar, toolbarName] : customToolbars_)
    if (toolbarName == name) return toolbar;
  return nullptr;
}

void TMainFrame::BuildViewMenu() {
  wxMenu* menu = MenuTitled(GetMenuBar(), "View");
  if (!menu) return;
  TrimDynamicItems(menu, kFirstToolbarItemId);
  for (size_t index = 0; index < customToolbars_.size(); ++index) {
    if (index == 0) menu->AppendSeparator();
    const auto& [toolbar, name] = customToolbars_[index];
    menu->AppendCheckItem(kFirstToolbarItemId + static_cast<int>(index), ToWx(name), wxEmptyString)
        ->Check(m_mgr.GetPane(toolbar).IsShown());
  }
}

void TMainFrame::BuildScriptsMenu() {
  wxMenu* menu = MenuTitled(GetMenuBar(), "Scripts");
  if (!menu) return;
  TrimDynamicItems(menu, kFirstScriptItemId);
  int number = 1;
  for (size_t index = 0; index < scripts_->GetCount(); ++index) {
    const TScriptItem& script = scripts_->Item(index);
    if (!script.ShowInMenu) continue;
    // The menu's routed ids end at 7099; scripts further down the list
    // have no entry.
    const int id = kFirstScriptItemId + static_cast<int>(index);
    if (id > kLastScriptItemId) break;
    if (number == 1) menu->AppendSeparator();
    menu->Append(id, wxString::Format("%s%d %s", number < 10 ? "&" : "", number, ToWx(script.Description)));
    ++number;
  }
}

void TMainFrame::BuildWindowMenu() {
  wxMenu* menu = MenuTitled(GetMenuBar(), "Window");
  if (!menu) return;
  TrimDynamicItems(menu, kWindowListItemId);
  if (menu->GetMenuItemCount() > 0) menu->AppendSeparator();
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  const size_t listed = std::min<size_t>(panels.size(), kLastWindowItemId - kFirstWindowItemId + 1);
  for (size_t page = 0; page < listed; ++page)
    menu->AppendCheckItem(kFirstWindowItemId + static_cast<int>(page),
                          WindowItemLabel(page, panels[page]->States().description));
  if (panels.size() > listed) {
    menu->AppendSeparator();
    menu->Append(kWindowListItemId, ToWx(Translate("mainframe_cpp_1323", "Windows...")));
  }
}

void TMainFrame::OnMenuOpen(wxMenuEvent& event) {
  wxMenu* opened = event.GetMenu();
  if (opened && opened == MenuTitled(GetMenuBar(), "Window")) {
    const std::vector<TSessionPanel*> panels = GetSessionPanels();
    const int selected = notebook_->GetSelection();
    for (wxMenuItem* item : opened->GetMenuItems()) {
      if (item->GetId() <= kWindowListItemId || item->GetId() > kLastWindowItemId) continue;
      const size_t page = static_cast<size_t>(item->GetId() - kFirstWindowItemId);
      if (page < panels.size()) {
        item->SetItemLabel(WindowItemLabel(page, panels[page]->States().description));
        item->Check(static_cast<int>(page) == selected);
      } else {
        item->Check(false);
      }
    }
  } else if (opened && opened == MenuTitled(GetMenuBar(), "View")) {
    for (size_t position = opened->GetMenuItemCount(); position-- > 1;) {
      wxMenuItem* item = opened->FindItemByPosition(position);
      if (item->IsSeparator() || item->GetId() < kFirstToolbarItemId) break;
      const size_t index = static_cast<size_t>(item->GetId() - kFirstToolbarItemId);
      if (index < customToolbars_.size()) item->Check(m_mgr.GetPane(customToolbars_[index].first).IsShown());
    }
  }
  event.Skip();
}

void TMainFrame::BindDynamicItems() {
  Bind(wxEVT_MENU, &TMainFrame::OnScriptItem, this, kFirstScriptItemId, kLastScriptItemId);
  Bind(wxEVT_MENU, &TMainFrame::OnWindowList, this, kWindowListItemId);
  Bind(wxEVT_MENU, &TMainFrame::OnWindowItem, this, kFirstWindowItemId, kLastWindowItemId);
  Bind(wxEVT_MENU, &TMainFrame::OnToolbarItem, this, kFirstToolbarItemId, kLastToolbarItemId);
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kCmdNoAction);
}

void TMainFrame::OnScriptItem(wxCommandEvent& event) {
  const size_t index = static_cast<size_t>(event.GetId() - kFirstScriptItemId);
  if (index >= scripts_->GetCount()) return;
  const TScriptItem& script = scripts_->Item(index);
  RunScript(script.Description, scripts_->GetFullPath(script.FileName, script.Public));
}

void TMainFrame::RunScript(const std::u16string& caption, const std::u16string& path) {
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!control || !control->Kernel.RunScriptW) return;
  if (control->Kernel.RunScriptW(control->Session, u"", caption.c_str(), path.c_str(), nullptr) == 0) return;
  // A script that does not compile has said so in its report; one whose
  // engine is missing would say nothing.
  std::u16string kernelDirectory;
  control->GetPropertyText(u"ProgramDir", kernelDirectory);
  ReportUnloadableEngine(kernelDirectory, path, this);
}

void TMainFrame::OnWindowItem(wxCommandEvent& event) {
  const size_t page = static_cast<size_t>(event.GetId() - kFirstWindowItemId);
  if (page < notebook_->GetPageCount()) notebook_->SetSelection(page);
}

void TMainFrame::OnWindowList(wxCommandEvent&) {
  TWindowListDlg dialog(this);
  for (TSessionPanel* panel : GetSessionPanels()) dialog.List()->Append(ToWx(panel->States().description));
  dialog.List()->SetSelection(notebook_->GetSelection());
  if (dialog.ShowModal() != kSelectButtonId) return;
  const int selected = dialog.List()->GetSelection();
  if (selected >= 0 && static_cast<size_t>(selected) < notebook_->GetPageCount())
    notebook_->SetSelection(static_cast<size_t>(selected));
}

void TMainFrame::OnToolbarItem(wxCommandEvent& event) {
  if (IsFullScreen()) return;
  const size_t index = static_cast<size_t>(event.GetId() - kFirstToolbarItemId);
  if (index >= customToolbars_.size()) return;
  wxAuiPaneInfo& pane = m_mgr.GetPane(customToolbars_[index].first);
  if (!pane.IsOk()) return;
  pane.Show(!pane.IsShown());
  m_mgr.Update();
}

void TMainFrame::OnMacroCommand(wxCommandEvent& event) {
  const TMenuCommand* command = commands_.Find(event.GetId());
  TSessionPanel* panel = ActivePanel();
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!command || !control || !control->Kernel.KbdMacroW || !control->Session) return;
  control->Kernel.KbdMacroW(control->Session, command->Macro.c_str(), command->Macro.size());
}

bool TMainFrame::SwitchSessionShortcut() const { return switchSessions_; }

void TMainFrame::SetSwitchSessionShortcut(bool on) {
  switchSessions_ = on;
  SetAccelerators();
}

void TMainFrame::SetAccelerators() {
  if (TApp* app = TApp::Instance()) switchSessions_ = app->SwitchSessionShortcut;
  wxAcceleratorEntry entries[2];
  entries[0].Set(wxACCEL_CTRL, WXK_TAB, switchSessions_ ? kCmdWindowNext : kCmdNoAction);
  entries[1].Set(wxACCEL_CTRL | wxACCEL_SHIFT, WXK_TAB, switchSessions_ ? kCmdWindowPrev : kCmdNoAction);
  SetAcceleratorTable(wxAcceleratorTable(2, entries));
}

void TMainFrame::ReloadDesktopConfig() {
  menus_.LoadFile(GetMenuFilePath());
  BuildMenusAndToolbars();
  TApp* app = TApp::Instance();
  if (TSessionPanel* active = ActivePanel(); active && active->Control() && app) {
    app->ClearSettingsRead();
    app->ReadKernelSettings(*active->Control());
  }
  SetAccelerators();
  scripts_->Load();
  BuildScriptsMenu();
  for (TSessionPanel* panel : GetSessionPanels()) {
    if (!panel->Control()) continue;
    panel->States().LoadTexts(*panel->Control());
    panel->States().UpdateTexts();
    UpdateSessionCaption(panel);
    if (app) {
      app->ClearSettingsRead();
      app->ReadKernelSettings(*panel->Control());
    }
  }
}

void TMainFrame::RefreshSessions() {
  SetAccelerators();
  for (TSessionPanel* panel : GetSessionPanels()) {
    if (!panel->Control()) continue;
    panel->States().LoadTexts(*panel->Control());
    UpdateSessionCaption(panel);
  }
}

}  // namespace ql::desktop
