// The session panel's copy of the selected text to a file: the file is
// chosen in a file dialog that proposes the path of the last successful
// copy (at first "screen.txt" in the documents folder), and the kernel
// writes the text.
#include <wx/filedlg.h>

#include <string>

#include "api/kernelmessages.h"
#include "desktop/app.h"
#include "desktop/documentsfolder.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

void TSessionPanel::CopyToFile() {
  if (!frame_) return;
  TGlobalCfg& layout = frame_->GlobalCfg();
  if (layout.copyToFilePath.empty()) layout.copyToFilePath = DocumentsFilePath(u"screen.txt");
  const TApp* app = TApp::Instance();
  wxFileDialog dialog(this, ToWx(Translate("session_panel_cpp_1001", "Copy selected text to a file")),
                      app ? ToWx(app->GetUserConfigDir()) : wxString(), wxEmptyString,
                      ToWx(Translate("session_panel_cpp_1002", "Text files (*.txt)|*.txt|All files (*.*)|*.*")),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
  dialog.SetPath(ToWx(layout.copyToFilePath));
  if (dialog.ShowModal() != wxID_OK) return;
  const std::u16string path = FromWx(dialog.GetPath());
  CopyToFileRequest request;
  request.file = path.c_str();
  const KernelApiTable& kernel = control_->Kernel;
  int64_t result = kKernelFunctionUnbound;
  if (kernel.CustomMessage)
    result = control_->Session == 0 ? kNoSession
                                    : kernel.CustomMessage(control_->Session, kKernelMsgCopyToFile, 0,
                                                           reinterpret_cast<uint64_t>(&request));
  if (result == 0) {
    layout.copyToFilePath = path;
    return;
  }
  ReportError(Translate("session_panel_cpp_1013", "Could not write to file"), static_cast<int32_t>(result));
}

}  // namespace ql::desktop
