// The session panel's configuration commands: opening another
// configuration file into the session, saving it under another name, the
// general configuration dialogs, and the module titles and configuration
// name that the session's caption shows, kept in step with the kernel's
// events.
#include <wx/filedlg.h>

#include <cstdint>
#include <string>

#include "api/filetransfermessages.h"
#include "desktop/app.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

namespace {

// The configuration dialogs' page of the general settings.
constexpr int32_t kGeneralPages = 0;
// The file-transfer module's answer to message 14351 when its transfers
// run without the session's connection.
constexpr int64_t kTransferWithoutConnection = 2;

// A kernel call with the control's session: 190 when the kernel lacks the
// function, 20000 without a session.
template <typename Function, typename... Arguments>
int64_t CallKernel(const wxQuillonAppCtrl& control, Function function, Arguments... arguments) {
  if (!function) return kKernelFunctionUnbound;
  if (control.Session == 0) return kNoSession;
  return function(control.Session, arguments...);
}

// The file name and extension of a path, without its directory.
std::u16string FileNamePart(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::u16string TSessionPanel::ChooseConfigurationFile(const std::u16string& message, const std::u16string& wildcard,
                                                      long style) {
  const TApp* app = TApp::Instance();
  wxFileDialog dialog(this, ToWx(message), app ? ToWx(app->GetUserConfigDir()) : wxString(), wxEmptyString,
                      ToWx(wildcard), style, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return {};
  return FromWx(dialog.GetPath());
}

void TSessionPanel::OpenConfiguration() {
  const std::u16string path = ChooseConfigurationFile(
      Translate("session_panel_cpp_416", "Open a configuration file"),
      Translate("session_panel_cpp_417", "Quillon config files (*.qlc)|*.qlc|All files (*.*)|*.*"),
      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (path.empty()) return;
  if (CallKernel(*control_, control_->Kernel.ConfigLoadW, path.c_str()) != 0)
    wxQuillonMessageBox(Translate("session_panel_cpp_422", "Could not open the configuration"), kAppName,
                        wxOK | wxICON_EXCLAMATION, frame_ ? static_cast<wxWindow*>(frame_) : this);
}

void TSessionPanel::SaveConfigurationAs() {
  const std::u16string path = ChooseConfigurationFile(
      Translate("session_panel_cpp_428", "Save configuration as... "),
      Translate("session_panel_cpp_429", "Quillon config files (*.qlc)|*.qlc|All files (*.*)|*.*"),
      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (path.empty()) return;
  if (CallKernel(*control_, control_->Kernel.ConfigSaveAsW, path.c_str()) != 0)
    wxQuillonMessageBox(Translate("session_panel_cpp_434", "Could not save the configuration"), kAppName,
                        wxOK | wxICON_EXCLAMATION, frame_ ? static_cast<wxWindow*>(frame_) : this);
}

void TSessionPanel::ConfigureGeneral() {
  control_->RunConfigDialogs(kGeneralPages);
  states_.LoadTexts(*control_);
  states_.UpdateTexts();
  if (frame_) frame_->UpdateSessionCaption(this);
  // Changed global settings (directories, script settings) take effect.
  if (TApp* app = TApp::Instance()) {
    app->ClearSettingsRead();
    app->ReadKernelSettings(*control_);
  }
  if (frame_) frame_->RefreshSessions();
}

void TSessionPanel::OnConfigFile(TStringEvent& event) {
  states_.configurationName = FileNamePart(event.Text);
  UpdateCaption();
}

void TSessionPanel::OnModuleChanged(TStringEvent& event) {
  const wxEventType type = event.GetEventType();
  const bool transfer = type == wxEVT_KERNEL_FTCHANGED;
  if (control_) {
    std::u16string title;
    if (type == wxEVT_KERNEL_EMCHANGED && control_->GetPropertyText(u"EmulationTitle", title) == 0)
      states_.emulationTitle = title;
    if (type == wxEVT_KERNEL_COMMCHANGED && control_->GetPropertyText(u"CommunicationsTitle", title) == 0)
      states_.communicationsTitle = title;
    if (transfer && control_->GetPropertyText(u"FileTransferTitle", title) == 0) states_.fileTransferTitle = title;
  }
  if (transfer) {
    // An unbound CustomMessage or a missing control answers "needs one".
    states_.transferNeedsConnection =
        !control_ || CallKernel(*control_, control_->Kernel.CustomMessage, kFtMsgNoConnectButton, uint64_t{0}, uint64_t{0}) != kTransferWithoutConnection;
  }
  UpdateCaption();
}

}  // namespace ql::desktop
