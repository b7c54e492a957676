// The module's windowing: its own wx application for a host that runs
// none, and the runner through which the sessions open the "File
// Transfer" window, keep it live during transfers and show message boxes.
// A process has one wx application: where the host runs one (the desktop,
// a GUI kernel) the module uses it and starts and ends nothing of wx.
#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

#include "xfer/windowrunner.h"

namespace ql::xfer {

class TransferApp : public wxApp {
 public:
  // Declares the "v"/"verbose" switch and parses no argument: the host's
  // command line is not the module's.
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;
};

class TransferWindows final : public WindowRunner {
 public:
  int32_t RunTransferWindow(HWND parent, TFtSession& session, const std::u16string& localName,
                            const std::u16string& remoteName, int32_t openMode) override;
  void ProcessPending() override;
  std::unique_ptr<XferMonitor> NewProgressDialog(TransferWindow& window, TFtSession& session) override;
  bool ShowMessage(const std::u16string& caption, const std::u16string& text, bool error) override;

  // Makes sure a wx application runs: the host's, or the module's own,
  // started now. False without a display.
  bool EnsureToolkit();
  // Ends the module's own application, when it started one.
  void End();

 private:
  bool startedHere_ = false;
};

// The module-wide runner, and the end of what it started (the last
// FtFinalise).
WindowRunner* ModuleWindows();
void EndModuleWindows();

}  // namespace ql::xfer
