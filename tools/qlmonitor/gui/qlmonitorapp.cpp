#include "qlmonitorgui/qlmonitorapp.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "platformgui/attach.h"
#include "qlmonitorgui/qlmonitordlg.h"

namespace ql::monitor {

bool CqlmonitorApp::OnInit() {
  attached_ = ql::gui::Attach();
  if (!attached_) {
    std::fputs("qlmonitor: the GUI backend could not start on this display\n", stderr);
    return false;
  }
  auto* dialog = new CqlmonitorDlg;
  dialog->Show();
  SetTopWindow(dialog);
  return true;
}

int CqlmonitorApp::OnExit() {
  if (attached_) ql::gui::Detach();
  attached_ = false;
  return wxApp::OnExit();
}

int RunMonitor(int argc, char** argv) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    std::fputs("qlmonitor needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set); "
               "to run it without one, use xvfb-run\n",
               stderr);
    return 1;
  }
  wxDisableAsserts();
  wxLog::SetLogLevel(wxLOG_Info);
  wxApp::SetInstance(new CqlmonitorApp);
  return wxEntry(argc, argv);
}

}  // namespace ql::monitor
