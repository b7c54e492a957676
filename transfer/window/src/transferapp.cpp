/*
 * Runs the file transfer window inside a host program that may or may not have a wxWidgets
 * application already. EnsureToolkit starts the toolkit when none exists; RunTransferWindow then
 * connects the session, shows the window and spins its own event loop until the window is
 * destroyed. startedHere_ records that the toolkit was started here, so End shuts down nothing
 * that belongs to the host.
 */
#include "ftwindow/transferapp.h"

#include <wx/evtloop.h>
#include <wx/icon.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdlib>

#include "framework/kernelerrors.h"
#include "ftwindow/filelistfiller.h"
#include "ftwindow/filetransfer.h"
#include "ftwindow/messagebox.h"
#include "ftwindow/progressdialog.h"
#include "mainicon.h"
#include "platform/guiwindows.h"
#include "xfer/ftsession.h"

namespace ql::xfer {

namespace {

// A variable that is set but empty counts as no display, so an empty DISPLAY with no
// WAYLAND_DISPLAY gives false.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

// Replaces the toolkit's own command-line handling: the empty command line leaves nothing to
// parse, and OnCmdLineParsed accepts the outcome without looking at it.
void TransferApp::OnInitCmdLine(wxCmdLineParser& parser) {
  parser.AddSwitch("v", "verbose");
  parser.SetCmdLine(wxString());
}

bool TransferApp::OnCmdLineParsed(wxCmdLineParser& /*parser*/) { return true; }

bool TransferWindows::EnsureToolkit() {
  if (wxTheApp) return true;
  if (!HasDisplay()) return false;
  wxApp::SetInstance(new TransferApp);
  static char name[] = "quillon-transfer";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  // A failed start deletes the application again.
  if (!wxEntryStart(argc, argv)) return false;
  if (!wxTheApp->CallOnInit()) {
    // The toolkit did start, so unlike above it has to be taken down again.
    wxEntryCleanup();
    return false;
  }
  startedHere_ = true;
  return true;
}

void TransferWindows::End() {
  if (!startedHere_) return;
  startedHere_ = false;
  // OnExit must run while the application object still exists, because wxEntryCleanup deletes it.
  if (wxTheApp) wxTheApp->OnExit();
  wxEntryCleanup();
}

int32_t TransferWindows::RunTransferWindow(HWND parent, TFtSession& session, const std::u16string& localName,
                                           const std::u16string& remoteName, int32_t openMode) {
  if (!EnsureToolkit()) return TE_FAIL;
  // The terminal's windows are off while the window runs, as under a
  // modal dialog; the focus goes back where it was.
  wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
  const HWND platformFocus = parent ? ::GetFocus() : nullptr;
  auto* window = new FileTransfer(nullptr, session, localName, remoteName, openMode);
  wxGUIEventLoop loop;
  bool gone = false;
  // The window's destructor ends the loop; the session hears of the
  // closing while the window's members still exist.
  window->OnGone([&, window] {
    gone = true;
    session.SetRunningLoop(nullptr);
    session.WindowClosed(*window);
    // Exit may be called on a running loop only; if the window goes earlier, the flag alone keeps
    // the loop from starting.
    if (loop.IsRunning()) loop.Exit();
  });
  {
    // The disabler's block ends before the focus is restored, because a disabled window cannot
    // take it.
    wxWindowDisabler disabler(window);
    session.ConnectFromWindow(*window);
    window->ShowConnectionState(session.IsConnected());
    window->SetIcon(wxIcon(kMainIconXpm));
    window->UpdateCommands();
    session.WindowShown(*window);
    window->Show();
    session.SetRunningLoop(this);
    wxCommandEvent opened(wxEVT_MENU, ID_OPENED);
    window->GetEventHandler()->AddPendingEvent(opened);
    while (!gone) loop.Run();
  }
  if (focus) focus->SetFocus();
  // The terminal's own window gets the keyboard back.
  if (parent) ::SetFocus(platformFocus ? platformFocus : parent);
  return TE_OK;
}

// Lets repaints and user input through while the caller is busy; events of other categories, such
// as timers, stay queued.
void TransferWindows::ProcessPending() {
  if (!wxTheApp) return;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

std::unique_ptr<XferMonitor> TransferWindows::NewProgressDialog(TransferWindow& window, TFtSession& /*session*/) {
  auto* transfer = dynamic_cast<FileTransfer*>(&window);
  if (!transfer) return nullptr;
  return transfer->NewProgressDialog();
}

bool TransferWindows::ShowMessage(const std::u16string& caption, const std::u16string& text, bool error) {
  if (!EnsureToolkit()) return false;
  wxQuillonMessageBox(ToWxText(text), ToWxText(caption), wxOK | (error ? wxICON_ERROR : wxICON_WARNING), nullptr);
  return true;
}

WindowRunner* ModuleWindows() {
  // Never destroyed, as the module stays loaded until the process ends.
  static auto* windows = new TransferWindows;
  return windows;
}

void EndModuleWindows() { static_cast<TransferWindows*>(ModuleWindows())->End(); }

}  // namespace ql::xfer
