// The session panel's copy of the selected text to a file: the file is
// chosen in a file dialog that proposes the path of the last successful
// copy (at first "screen.txt" in the documents folder), and the kernel
// writes the text.
#include <wx/filedlg.h>

#include <string>

#include "api/kernelmessages.h"
#include "desktop/app.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "platform/shellfolders.h"

namespace ql::desktop {

namespace {

// "screen.txt" in the user's documents folder.
std::u16string DefaultCopyToFilePath() {
  char16_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
  const std::u16string directory(folder);
  return directory.empty() ? std::u16string(u"screen.txt") : directory + u"/screen.txt";
}

}  // namespace

void TSessionPanel::CopyToFile() {
  if (!frame_) return;
  TGlobalCfg& layout = frame_->GlobalCfg();
  if (layout.copyToFilePath.empty()) layout.copyToFilePath = DefaultCopyToFilePath();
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
