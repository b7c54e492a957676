// The session panel's capture of the session's data: the capture dialog
// asks how and where to, the kernel starts the capture; stopping asks
// first, naming where the capture goes.
#include <string>

#include "api/kernelmessages.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/capturedialog.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::desktop {

namespace {

// The flags the dialog's answers ask for; Append counts even while its
// box is disabled.
uint32_t CaptureFlags(const TCaptureDlg& dialog) {
  uint32_t flags = dialog.Raw()->GetValue()      ? kCaptureFormatRaw
                   : dialog.Visual()->GetValue() ? kCaptureFormatText
                                                 : kCaptureFormatDiagnostic;
  if (dialog.ToClipboard()->GetValue()) flags |= kCaptureTargetClipboard;
  if (dialog.Compressed()->GetValue()) flags |= kCaptureCompress;
  if (dialog.Append()->GetValue()) flags |= kCaptureAppend;
  return flags;
}

}  // namespace

void TSessionPanel::StartCapture() {
  if (states_.capturing || !frame_) return;
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  TCaptureDlg dialog(this, frame_->GlobalCfg());
  // Compressed unless the session says otherwise.
  uint8_t compressed = 1;
  if (kernel.PropGetValueW && session != 0 &&
      kernel.PropGetValueW(session, u"CompressCapture", kPropBoolean, &compressed, nullptr) != 0)
    compressed = 1;
  dialog.PresetCompressed(compressed != 0);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::u16string fileName = dialog.GetFileName();
  CaptureStartRecord request;
  request.flags = CaptureFlags(dialog);
  request.fileName = fileName.c_str();
  int64_t result = kKernelFunctionUnbound;
  if (kernel.CustomMessage)
    result = session == 0
                 ? kNoSession
                 : kernel.CustomMessage(session, kKernelMsgCaptureStart, 0, reinterpret_cast<uint64_t>(&request));
  if (result != 0)
    ReportError(Translate("session_panel_cpp_1139", "Could not start capture"), static_cast<int32_t>(result));
}

void TSessionPanel::StopCapture() {
  if (!states_.capturing) return;
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  std::u16string question = u"Stop capturing";
  if (kernel.CustomMessage && session != 0) {
    CaptureStateRecord state;
    if (kernel.CustomMessage(session, kKernelMsgCaptureState, 0, reinterpret_cast<uint64_t>(&state)) == 0) {
      if ((state.flags & kCaptureTargetMask) != 0)
        question += Translate("session_panel_cpp_1162", " to the clipboard");
      else
        question += Translate("session_panel_cpp_1158", " to ") +
                    (state.fileName ? std::u16string(View(static_cast<const char16_t*>(state.fileName))) : u"");
    }
  }
  question += u"?";
  if (wxQuillonMessageBox(question, kAppName, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  if (kernel.CustomMessage && session != 0) kernel.CustomMessage(session, kKernelMsgCaptureStop, 0, 0);
}

}  // namespace ql::desktop
