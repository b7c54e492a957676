// The session panel's side of connecting: connecting and disconnecting on
// the user's command, the connect prompts of the comms module, and what a
// change of the connection state shows.
#include "desktop/dialogs/sessiondialogs.h"
#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/certificatedialog.h"
#include "desktop/dialogs/connectdialogs.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platformgui/firstshow.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

constexpr int32_t kNotConnected = 0;
constexpr int32_t kConnecting = 2;

// What to do when an established connection is lost (the session's
// "Disconn" setting): ask, close, reconnect; anything else does nothing.
constexpr int32_t kDisconnNotify = 1;
constexpr int32_t kDisconnAsk = 2;
constexpr int32_t kDisconnCloseSession = 3;
constexpr int32_t kDisconnReconnect = 4;

// The GUI session's MessagePopupFilter when it cannot be read.
constexpr int32_t kDefaultMessagePopupFilter = 5;

}  // namespace

void TSessionPanel::Connect() {
  reportConnectFailure_ = true;
  const KernelApiTable& kernel = control_->Kernel;
  int32_t result = kKernelFunctionUnbound;
  if (kernel.CommConnect) result = control_->Session == 0 ? kNoSession : kernel.CommConnect(control_->Session);
  if (result == 0 || !reportConnectFailure_) return;
  wxQuillonMessageBox(FillIn(Translate("session_panel_cpp_1240", "Connection failed - please check configuration.\nerror %d"),
                             u"%d", Latin1ToUtf16(std::to_string(result))),
                      kAppName, wxOK | wxICON_ERROR, nullptr);
}

void TSessionPanel::Disconnect() {
  const KernelApiTable& kernel = control_->Kernel;
  if (!kernel.CommDisconnect || control_->Session == 0) return;
  if (kernel.CommDisconnect(control_->Session) == TE_DISCONNECT_REFUSED)
    wxQuillonMessageBox(Translate("session_panel_cpp_1209", "Manual disconnect has been disabled"), kAppName,
                        wxOK | wxICON_EXCLAMATION, nullptr);
}

// The frame's idle pass reaches every window: a reconnect chosen after a
// lost connection runs here, outside the handler that asked for it.
void TSessionPanel::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!ReconnectRequested || closing_) return;
  ReconnectRequested = false;
  if (control_->Kernel.CommConnect && control_->Session != 0) control_->Kernel.CommConnect(control_->Session);
}

void TSessionPanel::OnBeforeConnect(TBeforeCommConnectEvent&) {
  reportConnectFailure_ = true;
  failureShown_ = false;
}

// The kernel shows a report in a box when its level is within the session's
// MessagePopupFilter (0 shows none).
void TSessionPanel::OnKernelMessage(TKernelMessageEvent& event) {
  int32_t filter = kDefaultMessagePopupFilter;
  if (control_->Kernel.PropGetValueW)
    control_->Kernel.PropGetValueW(control_->Session, u"MessagePopupFilter", kPropInteger, &filter, nullptr);
  if (filter > 0 && event.Level <= filter) failureShown_ = true;
}

void TSessionPanel::OnPromptConnect(TPromptConnectParamsEvent& event) {
  event.Result = 1;
  // A session that connects as the program starts asks before the frame
  // has been shown: the frame is shown first, so that the prompt opens over
  // it, centred, and not alone at the screen's corner.
  if (auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)); frame && !frame->IsShown())
    ql::gui::ShowTopLevel(*frame);
  switch (event.Type) {
    case kPromptHost: {
      TTelnetConnectDlg dialog(this);
      dialog.SetHostList(control_->GetHostList());
      dialog.SetHost(event.Text1, event.Capacity1);
      if (dialog.ShowModal() == wxID_OK) {
        event.Text1 = dialog.GetHost();
        event.Result = 0;
      }
      break;
    }
    case kPromptSshTunnel:
    case kPromptSshLogon: {
      TSshConnect1Dlg dialog(this);
      dialog.SetHostList(control_->GetHostList());
      dialog.SetHost(event.Text1, event.Capacity1);
      dialog.SetUser(event.Text2, event.Capacity2);
      dialog.SetPassword(event.Text3, event.Capacity3);
      if (dialog.ShowModal() == wxID_OK) {
        event.Text1 = dialog.GetHost();
        event.Text2 = dialog.GetUser();
        event.Text3 = dialog.GetPassword();
        event.Result = 0;
      }
      break;
    }
    case kPromptVisibleAnswer:
    case kPromptHiddenAnswer: {
      TSshConnect2Dlg dialog(this);
      dialog.SetPrompt(event.Text1);
      dialog.UseHiddenAnswer(event.Type == kPromptHiddenAnswer);
      dialog.SetAnswer(event.Text2, event.Capacity2);
      if (dialog.ShowModal() == wxID_OK) {
        event.Text2 = dialog.GetAnswer();
        event.Result = 0;
      }
      break;
    }
    case kPromptClientCertificate: {
      TSslSelectCertificate dialog(this);
      dialog.SetCertificates(event.Text1);
      if (dialog.ShowModal() == wxID_OK) {
        event.Text2 = dialog.GetSelectedCertificate();
        event.Result = 0;
      }
      break;
    }
    default:
      wxQuillonMessageBox(Translate("session_panel_cpp_680", "Unknown comms type in OnPromptConnect"), kAppName,
                          wxICON_ERROR, nullptr);
      break;
  }
  reportConnectFailure_ = event.Result == 0;
  // Typing goes on in the session once the dialog has gone.
  control_->SetFocus();
}

void TSessionPanel::OnConnectState(TCommConnectEvent& event) {
  const int32_t previous = states_.connectionState;
  states_.connectionState = event.State;
  states_.LoadTexts(*control_);
  if (frame_) frame_->UpdateSessionCaption(this);
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  const std::u16string caption = FillIn(Translate("session_panel_cpp_444", "Session %d"), u"%d",
                                        Latin1ToUtf16(std::to_string(states_.sessionNumber)));
  if (event.State != kNotConnected || event.Flag) return;

  if (previous == kConnecting) {
    if (!reportConnectFailure_ || failureShown_) return;
    const char* text = nullptr;
    const bool given = kernel.CustomMessage &&
                       kernel.CustomMessage(session, kCmMsgLastErrorText, 0, reinterpret_cast<uint64_t>(&text)) == 0 &&
                       text && *text;
    const std::u16string message =
        given ? FillIn(Translate("session_panel_cpp_456", "Failed to connect with: %s\r\n\r\nPlease check configuration."),
                       u"%s", Latin1ToUtf16(text))
              : Translate("session_panel_cpp_460", "Failed to connect - please check configuration.");
    wxQuillonMessageBox(message, caption, wxOK, this);
    return;
  }
  if (previous == kNotConnected) return;

  // An established connection was lost.
  if (kernel.DispClear) kernel.DispClear(session, 1);
  std::u16string shutdownMacro;
  if (kernel.PropGetValueW) control_->GetPropertyText(u"ShutdownMacro", shutdownMacro);
  if (!shutdownMacro.empty()) return;
  int32_t action = 1;
  if (kernel.PropGetValueW) kernel.PropGetValueW(session, u"Disconn", kPropInteger, &action, nullptr);
  if (action == kDisconnNotify || action == kDisconnAsk) {
    AskAfterLostConnection(caption);
  } else if (action == kDisconnCloseSession) {
    CloseRequested = true;
    PostSessionCommand();
  } else if (action == kDisconnReconnect) {
    ReconnectRequested = true;
  }
}

void TSessionPanel::AskAfterLostConnection(const std::u16string& caption) {
  TDisconnectDlg dialog(this);
  dialog.SetTitle(ToWx(caption));
  // Closing from inside another dialog would pull the page from under it.
  if (ModalDialogCount() != 0 || !control_->CanCloseSession()) dialog.CloseSessionButton()->Enable(false);
  const int answer = dialog.ShowModal();
  if (answer == kReconnectButtonId) {
    ReconnectRequested = true;
  } else if (answer == kCloseSessionButtonId) {
    CloseRequested = true;
    PostSessionCommand();
  }
}

}  // namespace ql::desktop
