// The file, window and exit commands of the main frame, and the arming of
// the character probe. Opening a session, switching, arranging and the
// probe let the command go on, so the active session panel sees it too.
#include "desktop/commandids.h"
#include "desktop/commandline.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"

namespace ql::desktop {

void TMainFrame::BindFrameCommands() {
  for (const int id : {kCmdFileNew, kCmdFileClose, kCmdFileExit, kCmdWindowNext, kCmdWindowPrev, kCmdWindowTiledHoriz,
                       kCmdWindowTiledVert, kCmdWindowTabbed, kCmdSessionExit, kCmdScriptsCancel,
                       kCmdScriptsStartRecording, kCmdCharacterProbe})
    Bind(wxEVT_MENU, &TMainFrame::OnFrameCommand, this, id);
  for (const int id : {kCmdScriptsCancel, kCmdScriptsStartRecording, kCmdScriptsStopRecording})
    Bind(wxEVT_UPDATE_UI, &TMainFrame::OnScriptCommandState, this, id);
  BindViewToggles();
}

void TMainFrame::SwitchSession(bool forward) {
  const int selected = notebook_->GetSelection();
  const int count = static_cast<int>(notebook_->GetPageCount());
  if (selected == wxNOT_FOUND || count == 0) return;
  const int next = forward ? (selected + 1 == count ? 0 : selected + 1) : (selected == 0 ? count - 1 : selected - 1);
  // The only page stays as it is: selected again, the notebook would give
  // the page the focus its terminal has.
  if (next == selected) return;
  notebook_->SetSelection(static_cast<size_t>(next));
}

void TMainFrame::OnFrameCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kCmdFileNew:
      OpenSession(u"", true);
      event.Skip();
      break;
    case kCmdFileClose:
      if (TSessionPanel* panel = ActivePanel()) CloseSession(panel);
      break;
    case kCmdFileExit:
      Close(false);
      break;
    case kCmdWindowNext:
    case kCmdWindowPrev:
      SwitchSession(event.GetId() == kCmdWindowNext);
      event.Skip();
      break;
    case kCmdWindowTabbed:
      Arrange(TCommandLine::kArrangeTabbed);
      event.Skip();
      break;
    case kCmdWindowTiledHoriz:
      Arrange(TCommandLine::kArrangeHorizontal);
      event.Skip();
      break;
    case kCmdWindowTiledVert:
      Arrange(TCommandLine::kArrangeVertical);
      event.Skip();
      break;
    case kCmdSessionExit:
      RequestExit();
      break;
    case kCmdCharacterProbe:
      characterProbe_ = !characterProbe_;
      event.Skip();
      break;
    case kCmdScriptsCancel:
      if (TSessionPanel* panel = ActivePanel()) panel->CancelScripts();
      break;
    case kCmdScriptsStartRecording:
      if (TSessionPanel* panel = ActivePanel()) {
        wxQuillonAppCtrl* control = panel->Control();
        if (control && control->Kernel.StartMacroRecording) control->Kernel.StartMacroRecording(control->Session);
        panel->States().macroRecording = true;
        panel->States().UpdateTexts();
        UpdateSessionCaption(panel);
      }
      break;
    default:
      event.Skip();
  }
}

void TMainFrame::OnScriptCommandState(wxUpdateUIEvent& event) {
  TSessionPanel* panel = ActivePanel();
  if (!panel) {
    event.Enable(false);
    return;
  }
  if (event.GetId() == kCmdScriptsCancel) {
    wxQuillonAppCtrl* control = panel->Control();
    uint64_t count = 0;
    event.Enable(control && control->Kernel.GetActiveScriptCount &&
                 control->Kernel.GetActiveScriptCount(control->Session, &count) == 0 && count > 0);
    return;
  }
  event.Enable(panel->States().macroRecording == (event.GetId() == kCmdScriptsStopRecording));
}

}  // namespace ql::desktop
