// Closing sessions and the frame in steps: a confirmed close request marks
// every session and is refused; idle passes close the sessions as they
// become ready and the frame when no page is left.
#include <algorithm>
#include <string>
#include <vector>

#include "desktop/dialogs/basedialog.h"
#include "desktop/mainframe.h"
#include "mainframekernel.h"
#include "mainframepanel.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// Marks a pass that closes pages for as long as it runs.
class ClosingPass {
 public:
  explicit ClosingPass(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~ClosingPass() { flag_ = before_; }
  ClosingPass(const ClosingPass&) = delete;
  ClosingPass& operator=(const ClosingPass&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

bool TMainFrame::CanCloseAll() {
  if (ModalDialogCount() > 0) return false;
  for (TSessionPanel* panel : GetSessionPanels()) {
    if (!panel->Control()) continue;
    const int64_t code = MayClose(*panel->Control());
    if (code == 0 || code == TE_BUSY) continue;
    panel->ReportCloseRefused(code);
    return false;
  }
  return true;
}

void TMainFrame::BeginCloseAll() {
  for (TSessionPanel* panel : GetSessionPanels()) {
    wxQuillonAppCtrl* control = panel->Control();
    if (control && control->Kernel.CancelScript) control->Kernel.CancelScript(control->Session, 0);
    closeRequested_.insert(panel);
  }
}

bool TMainFrame::NoScriptsRunning() const {
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
    wxQuillonAppCtrl* control = (*panel)->Control();
    uint64_t count = 0;
    if (control && control->Kernel.GetActiveScriptCount &&
        control->Kernel.GetActiveScriptCount(control->Session, &count) == 0 && count > 0)
      return false;
  }
  return true;
}

void TMainFrame::OnClose(wxCloseEvent& event) {
  if (!event.CanVeto()) {
    // Nothing can stop this close (the desktop session is ending): the
    // sessions go down without questions; the layout is kept all the same.
    CaptureLayout();
    for (TSessionPanel* panel : GetSessionPanels()) panel->ShutdownSession(false);
    if (sessionBar_) sessionBar_->StopMiniatures();
    Destroy();
    return;
  }
  if (closingAll_ && notebook_->GetPageCount() == 0) {
    Destroy();
    return;
  }
  event.Veto();
  if (!CanCloseAll()) return;
  const size_t pages = notebook_->GetPageCount();
  if (pages >= 2) {
    const std::u16string question =
        FillIn(Translate("mainframe_cpp_1174", "Close %d sessions?"), u"%d", Utf8ToUtf16(std::to_string(pages)));
    if (wxQuillonMessageBox(question, kAppName, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  }
  TSessionPanel* active = ActivePanel();
  if (active && active->Control() && BooleanProperty(*active->Control(), u"ConfigModified") &&
      BooleanProperty(*active->Control(), u"VerifyExit")) {
    const int answer = wxQuillonMessageBox(Translate("mainframe_cpp_1188", "Save configuration changes?"), kAppName,
                                           wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL) return;
    // A failed save does not keep the program open.
    if (answer == wxYES) active->Control()->SaveSessionConfig();
  }
  closingAll_ = true;
  BeginCloseAll();
}

void TMainFrame::CloseUnasked() {
  if (!CanCloseAll()) return;
  closingAll_ = true;
  BeginCloseAll();
}

void TMainFrame::CloseReadyPages(bool onlyRequested) {
  // A session shutting down runs the GUI meanwhile, whose idle passes come
  // back here: the pass that is closing pages finishes them alone (a nested
  // one would delete pages under its page numbers).
  if (closingPages_) return;
  const ClosingPass pass(closingPages_);
  bool deleted = false;
  for (size_t page = notebook_->GetPageCount(); page-- > 0;) {
    auto* panel = dynamic_cast<TSessionPanel*>(notebook_->GetPage(page));
    if (!panel) continue;
    if (onlyRequested && !closeRequested_.count(panel) && !PanelCloseRequested(*panel)) continue;
    // A busy session is left for a later pass, without a message.
    wxQuillonAppCtrl* control = panel->Control();
    const bool closed = !control || SessionState(*control) == kSessionStateClosed;
    const bool mayClose = !closed && MayClose(*control) == 0;
    const bool ready = closed || (mayClose && panel->ShutdownSession(true));
    if (!ready) {
      // A session that its shut-down left running (its shut-down macro kept
      // the connection, which abandons the shut-down, or the close was
      // refused) stays open: asking again on every pass would type the
      // macro to the host each time.
      if (mayClose && SessionState(*control) == kSessionStateRunning) closeRequested_.erase(panel);
      continue;
    }
    closeRequested_.erase(panel);
    notebook_->DeletePage(page);
    deleted = true;
  }
  if (notebook_->GetPageCount() == 0) {
    CloseEmptyFrame();
    return;
  }
  if (!deleted) return;
  RenumberSessions();
  SyncSessionBar();
}

void TMainFrame::CloseEmptyFrame() {
  CaptureLayout();
  if (sessionBar_) sessionBar_->StopMiniatures();
  Close(false);
}

void TMainFrame::OnIdle(wxIdleEvent& event) {
  UpdateStatusFields();
  if (arrangeOnIdle_ && notebook_->GetClientSize().y > 0 && notebook_->GetClientSize().x > 0) {
    arrangeOnIdle_ = false;
    arrangeOnResize_ = false;
    ApplyArrangement();
  }
  // Panels taken off the notebook go once their session has closed.
  for (auto panel = detached_.begin(); panel != detached_.end();) {
    if ((*panel)->Control() && SessionState(*(*panel)->Control()) != kSessionStateClosed) {
      ++panel;
      continue;
    }
    (*panel)->Destroy();
    panel = detached_.erase(panel);
  }
  if (closingPages_) {
    // Reached from inside a session's shut-down: nothing more to close yet.
  } else if (closingAll_ && NoScriptsRunning()) {
    CloseReadyPages(false);
    closingAll_ = false;
  } else {
    ReconnectRequestedSessions();
    const std::vector<TSessionPanel*> panels = GetSessionPanels();
    if (!closeRequested_.empty() ||
        std::any_of(panels.begin(), panels.end(), [](const TSessionPanel* panel) { return PanelCloseRequested(*panel); }))
      CloseReadyPages(true);
  }
  event.Skip();
}

void TMainFrame::ReconnectRequestedSessions() {
  const std::vector<TSessionPanel*> panels = GetSessionPanels();
  for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
    if (!TakeReconnectRequest(**panel)) continue;
    wxQuillonAppCtrl* control = (*panel)->Control();
    if (control && control->Kernel.CommConnect) control->Kernel.CommConnect(control->Session);
  }
}

void TMainFrame::OnPageClose(wxAuiNotebookEvent& event) {
  // While sessions are being closed their pages keep their places.
  if (closingPages_) {
    event.Veto();
    return;
  }
  const int page = event.GetSelection();
  auto* panel = page == wxNOT_FOUND ? nullptr : dynamic_cast<TSessionPanel*>(notebook_->GetPage(page));
  if (!panel) return;
  if (panel->Control()) {
    const int64_t code = MayClose(*panel->Control());
    if (code != 0 && code != TE_BUSY) {
      panel->ReportCloseRefused(code);
      event.Veto();
      return;
    }
  }
  // Allowed: the notebook deletes the page and reports it closed.
  bool closed = false;
  {
    const ClosingPass pass(closingPages_);
    closed = panel->ShutdownSession(true);
  }
  if (closed) {
    closeRequested_.erase(panel);
    return;
  }
  event.Veto();
  if (panel->Control() && SessionState(*panel->Control()) == kSessionStateWaitingForScripts) {
    closeRequested_.erase(panel);
    notebook_->RemovePage(static_cast<size_t>(page));
    panel->Hide();
    detached_.push_back(panel);
    RenumberSessions();
    SyncSessionBar();
    SyncSelection();
  }
}

void TMainFrame::OnPageClosed(wxAuiNotebookEvent& event) {
  if (notebook_->GetPageCount() > 0) {
    RenumberSessions();
    SyncSessionBar();
    SyncSelection();
  } else {
    CloseEmptyFrame();
  }
  event.Skip();
}

void TMainFrame::OnSessionCommand(TSessionPanel* panel) {
  if (ModalDialogCount() > 0) return;
  if (panel->Control() && MayClose(*panel->Control()) != 0) return;
  CloseSession(panel);
}

void TMainFrame::RequestExit() {
  if (CanCloseAll()) Close(false);
}

}  // namespace ql::desktop
