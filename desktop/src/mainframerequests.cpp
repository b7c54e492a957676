// The main frame's commands for its window and its sessions: full screen,
// opening a chosen configuration file, the menus and scripts dialogs, the
// end of macro recording, help and the about dialog, what sessions ask of the frame (a show state, a
// help topic, associations), and the built-in commands that go on to the
// active session panel.
#include <wx/filedlg.h>

#include "desktop/app.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/aboutdialog.h"
#include "desktop/dialogs/menutoolbardialog.h"
#include "desktop/dialogs/scriptsdialog.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "mainframepanel.h"
#include "framework/propertydef.h"

namespace ql::desktop {
namespace {

void ShowScriptListError(const std::u16string& error, const std::u16string& advice, wxWindow* parent) {
  wxQuillonMessageBox(error + advice, kAppName, wxOK | wxICON_ERROR, parent);
}

}  // namespace

void TMainFrame::BindWindowCommands() {
  for (const int id : {kCmdFileNewBrowse, kCmdViewFullScreen, kCmdConfigMenus, kCmdScriptsRunEdit,
                       kCmdScriptsStopRecording, kCmdHelpAbout, kCmdHelpIndex, kCmdHelpComms, kCmdHelpEmulation,
                       kCmdHelpFileTransfer, kCmdSessionHelp, kCmdAssociate, kCmdApplyFullScreen, kCmdSessionShowState})
    Bind(wxEVT_MENU, &TMainFrame::OnWindowCommand, this, id);
  Bind(wxEVT_UPDATE_UI, &TMainFrame::OnFullScreenState, this, kCmdViewFullScreen);
}

void TMainFrame::OnWindowCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kCmdFileNewBrowse:
      ChooseConfigFile();
      break;
    case kCmdViewFullScreen:
      SetFullScreen(!IsFullScreen());
      break;
    case kCmdApplyFullScreen:
      SetFullScreen(layout_->fullScreen);
      break;
    case kCmdScriptsRunEdit:
      RunScriptsDialog();
      break;
    case kCmdScriptsStopRecording:
      if (TSessionPanel* panel = ActivePanel()) {
        panel->EndMacroRecording(*scripts_);
        BuildScriptsMenu();
      }
      break;
    case kCmdConfigMenus:
      RunMenusDialog();
      break;
    case kCmdHelpAbout:
      ShowAbout();
      break;
    case kCmdHelpIndex:
    case kCmdHelpComms:
    case kCmdHelpEmulation:
    case kCmdHelpFileTransfer:
      help_.RunCommand(event.GetId());
      event.Skip();
      break;
    case kCmdSessionHelp:
      ShowHelp(requestedHelpTopic_);
      break;
    case kCmdSessionShowState:
      ApplyShowState(requestedShowState_);
      break;
    case kCmdAssociate:
      OnAssociate();
      event.Skip();
      break;
    default:
      event.Skip();
  }
}

void TMainFrame::OnFullScreenState(wxUpdateUIEvent& event) { event.Check(IsFullScreen()); }

void TMainFrame::ChooseConfigFile() {
  const TApp* app = TApp::Instance();
  wxFileDialog dialog(this, ToWx(Translate("mainframe_cpp_495", "Choose a configuration file")),
                      app ? ToWx(app->GetUserConfigDir()) : wxString(), wxEmptyString,
                      ToWx(Translate("mainframe_cpp_496", "Quillon config files (*.qlc)|*.qlc|All files (*.*)|*.*")),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  OpenSession(FromWx(dialog.GetPath()), true);
}

void TMainFrame::RunScriptsDialog() {
  // Without folders (no kernel told them) the list is not made in the
  // current directory.
  if (!scripts_->PrivateFolder().empty()) scripts_->Load();
  // Without the private list neither list can be written, so changes made
  // in the dialog would be lost: no dialog. The public list's failure
  // leaves the private one to work with.
  if (!scripts_->PrivateErrorText().empty()) {
    ShowScriptListError(scripts_->PrivateErrorText(),
                        Translate("mainframe_cpp_744", "\nPlease check your configuration"), this);
    return;
  }
  if (!scripts_->PublicErrorText().empty())
    ShowScriptListError(scripts_->PublicErrorText(), Translate("mainframe_cpp_740", "\nPlease check your configuration"),
                        this);
  TScriptsDlg dialog(this, *scripts_);
  const int result = dialog.ShowModal();
  scripts_->Save(this);
  BuildScriptsMenu();
  if (result == kScriptsRun && !dialog.RunPath().empty()) RunScript(dialog.RunCaption(), dialog.RunPath());
}

void TMainFrame::RunMenusDialog() {
  SaveToolbarLayouts();
  TMenuToolbarDlg dialog(this, menus_);
  if (dialog.ShowModal() != wxID_OK) return;
  menus_.SaveFile(GetMenuFilePath());
  BuildMenusAndToolbars();
  UpdateCommandStates();
}

void TMainFrame::ShowAbout() {
  TSessionPanel* panel = ActivePanel();
  ShowAboutDialog(this, panel ? panel->Control() : nullptr);
}

void TMainFrame::OnForwardCommand(wxCommandEvent& event) {
  event.Skip();
  if (TSessionPanel* panel = ActivePanel()) HandCommandOn(*panel, event);
}

void TMainFrame::OnAssociate() {
  const auto find = [this](const std::u16string& name) -> TSessionPanel* {
    for (TSessionPanel* panel : GetSessionPanels())
      if (panel->ConfigFile() == name) return panel;
    return nullptr;
  };
  for (TAssociation& entry : associations_.Entries()) {
    TSessionPanel* panel = find(entry.configuration);
    if (!panel || !panel->Control()) {
      OpenSession(entry.configuration, false);
      entry.opened = true;
      panel = find(entry.configuration);
    }
    wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
    if (!control) continue;
    int32_t state = 0;
    if (control->Kernel.CommGetConnectState && control->Kernel.CommGetConnectState(control->Session, &state) == 0 &&
        state != 0 && control->Kernel.CommDisconnect)
      control->Kernel.CommDisconnect(control->Session);
    if (control->Kernel.PropSetValueW)
      control->Kernel.PropSetValueW(control->Session, u"Associate", kPropWideText, entry.value.c_str());
    if (control->Kernel.CommConnect) control->Kernel.CommConnect(control->Session);
  }
}

}  // namespace ql::desktop
