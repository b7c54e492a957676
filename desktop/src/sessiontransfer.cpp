// The session panel's file transfers: the send and receive dialogs, the
// transfer through the session's file-transfer module and its failure
// reports, and the frame's progress window while a transfer runs.
#include "api/kernelmessages.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/filetransferdialogs.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "framework/kernelerrors.h"

namespace ql::desktop {
namespace {

// The module ended the transfer itself (the user cancelled it there): no
// failure to report.
constexpr int32_t kTransferEndedByModule = 1;
// NEV_FILEXFER's states when a transfer starts and ends.
constexpr int32_t kTransferStarts = 1;
constexpr int32_t kTransferEnds = 0;

TFtProgressDlg* FindProgressWindow(wxWindow* frame) {
  if (!frame) return nullptr;
  for (wxWindow* child : frame->GetChildren())
    if (auto* window = dynamic_cast<TFtProgressDlg*>(child)) return window;
  return nullptr;
}

// The frame's progress window, made the first time a session asks for it
// and destroyed with the frame.
TFtProgressDlg* ProgressWindowOf(wxWindow* frame) {
  if (!frame) return nullptr;
  if (TFtProgressDlg* window = FindProgressWindow(frame)) return window;
  return new TFtProgressDlg(frame);
}

}  // namespace

TSessionPanel::~TSessionPanel() {
  TFtProgressDlg* progress = FindProgressWindow(frame_);
  if (progress && progress->CancelTarget == control_) progress->CancelTarget = nullptr;
}

void TSessionPanel::SendFile() {
  TFileSendDlg dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  LocalFile = dialog.GetLocalFile();
  RemoteFile = dialog.GetRemoteFile();
  PostCommand(this, kCmdSendFile);
}

void TSessionPanel::ReceiveFile() {
  TFileReceiveDlg dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  LocalFile = dialog.GetLocalFile();
  RemoteFile = dialog.GetRemoteFile();
  PostCommand(this, kCmdReceiveFile);
}

void TSessionPanel::OnSendFile(wxCommandEvent&) {
  control_->LastTransferError.clear();
  const KernelApiTable& kernel = control_->Kernel;
  int32_t result = kKernelFunctionUnbound;
  if (kernel.FtSendW)
    result = control_->Session == 0 ? kNoSession
                                    : kernel.FtSendW(control_->Session, LocalFile.c_str(), RemoteFile.c_str());
  ReportTransfer(result, Translate("session_panel_cpp_936", "File send failed"),
                 Translate("session_panel_cpp_934", "File send failed"));
}

void TSessionPanel::OnReceiveFile(wxCommandEvent&) {
  control_->LastTransferError.clear();
  const KernelApiTable& kernel = control_->Kernel;
  int32_t result = kKernelFunctionUnbound;
  if (kernel.FtReceiveW)
    result = control_->Session == 0 ? kNoSession
                                    : kernel.FtReceiveW(control_->Session, LocalFile.c_str(), RemoteFile.c_str());
  ReportTransfer(result, Translate("session_panel_cpp_950", "File receive failed"),
                 Translate("session_panel_cpp_948", "File receive failed"));
}

void TSessionPanel::ReportTransfer(int32_t result, const std::u16string& textTitle, const std::u16string& codeTitle) {
  if (TransferFromMessage) {
    TransferFromMessage = false;
    // With no module to run it, no one tells the kernel that the transfer
    // is over, and the client that asked (an HLLAPI program polling its
    // status) would wait for ever: the panel tells it, as a module does.
    if (result == TE_NOMODULE && control_->Kernel.CustomMessage)
      control_->Kernel.CustomMessage(control_->Session, kKernelMsgFileTransfer, kTransferEnds, result);
    return;
  }
  if (result == 0 || result == kTransferEndedByModule) return;
  // The module's own words are shown as they are.
  if (!control_->LastTransferError.empty())
    ReportErrorText(textTitle, control_->LastTransferError);
  else
    ReportError(codeTitle, result);
}

void TSessionPanel::OnFileTransfer(TFileTransferEvent& event) {
  states_.fileTransferActive = event.State == kTransferStarts;
  UpdateCaption();
  TFtProgressDlg* progress = ProgressWindowOf(frame_);
  if (!progress) return;
  if (event.State == kTransferStarts) {
    progress->CancelTarget = control_;
    progress->Clear();
    progress->Show(true);
    frame_->Enable(false);
  } else {
    frame_->Enable(true);
    progress->Show(false);
  }
}

void TSessionPanel::OnTransferStatus(TFtStatusEvent& event) {
  if (TFtProgressDlg* progress = ProgressWindowOf(frame_)) progress->UpdateStatus(event);
}

void TSessionPanel::OnShowTransferProgress(wxCommandEvent&) {
  if (TFtProgressDlg* progress = ProgressWindowOf(frame_)) progress->Show(true);
}

}  // namespace ql::desktop
