// The session panel's commands: the session commands of the menus and
// toolbars, the requests it posts to itself and to the main frame, the
// popup menu, printing the screen and its failure boxes.
#include <wx/vlbox.h>

#include <array>
#include <cstdint>
#include <string>

#include "api/filetransfermessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/sessiondialogs.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"

namespace ql::desktop {

wxDEFINE_EVENT(wxEVT_SESSION_COMMAND, TSessionCommandEvent);

namespace {

// DispSelect and DispClear: the display, the history, both.
constexpr int32_t kDisplayPart = 1;
constexpr int32_t kHistoryPart = 2;
constexpr int32_t kDisplayAndHistory = 3;

// The configuration dialogs' page of each configuration command.
struct ConfigPage {
  int command;
  int32_t page;
};
constexpr ConfigPage kConfigPages[] = {
    {kCmdFilePrintSetup, 102}, {kCmdConfigComms, 1},     {kCmdConfigEmulation, 2}, {kCmdConfigFileTransfer, 3},
    {kCmdConfigColours, 101},  {kCmdConfigKeyboard, 100}, {kCmdConfigHotspots, 103}, {kCmdConfigMouse, 104},
};

// PrintScreen: the whole screen or the selection.
constexpr int32_t kPrintEntireScreen = 0;
constexpr int32_t kPrintSelection = 1;

// The file-transfer module's request to open its transfer window: a record
// of four words, the first its size.
struct FileTransferWindowRequest {
  std::array<uint64_t, 4> words{32, 0, 0, 0};
};
static_assert(sizeof(FileTransferWindowRequest) == 32);

}  // namespace

TSessionCommandEvent::TSessionCommandEvent(wxEventType type, TSessionPanel* panel)
    : wxCommandEvent(type, kCmdSessionCommand), Panel(panel) {}

void PostCommand(wxEvtHandler* target, int id) {
  if (!target) return;
  wxQueueEvent(target, new wxCommandEvent(wxEVT_MENU, id));
}

void TSessionPanel::PostSessionCommand() {
  if (frame_) wxQueueEvent(frame_, new TSessionCommandEvent(wxEVT_SESSION_COMMAND, this));
}

void TSessionPanel::OnCommand(wxCommandEvent& event) {
  if (!ProcessCommand(event)) PostCommand(frame_, event.GetId());
}

bool TSessionPanel::ProcessCommand(wxCommandEvent& event) {
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  // A kernel call with the session, when the kernel has the function and
  // there is a session.
  const auto call = [session](auto function, auto... arguments) {
    if (function && session != 0) function(session, arguments...);
  };
  for (const ConfigPage& entry : kConfigPages) {
    if (entry.command != event.GetId()) continue;
    control_->RunConfigDialogs(entry.page);
    return true;
  }
  switch (event.GetId()) {
    case kCmdFileOpen:
      OpenConfiguration();
      return true;
    case kCmdFileSaveAs:
      SaveConfigurationAs();
      return true;
    case kCmdConfigGeneral:
      ConfigureGeneral();
      return true;
    case kCmdEditCopyToFile:
      CopyToFile();
      return true;
    case kCmdFileSave:
      control_->SaveSessionConfig();
      return true;
    case kCmdFilePrint:
      Print();
      return true;
    case kCmdFileClosePrint:
      call(kernel.CustomMessage, kKernelMsgClosePrint, uint64_t{0}, uint64_t{0});
      return true;
    case kCmdEditCopy:
      call(kernel.ClipboardCopy);
      return true;
    case kCmdEditPaste:
      call(kernel.ClipboardPaste);
      return true;
    case kCmdEditSelectDisplay:
      call(kernel.DispSelect, kDisplayPart);
      return true;
    case kCmdEditSelectAll:
      call(kernel.DispSelect, kDisplayAndHistory);
      return true;
    case kCmdEditClearDisplay:
      call(kernel.DispClear, kDisplayPart);
      return true;
    case kCmdEditClearAll:
      call(kernel.DispClear, kDisplayAndHistory);
      return true;
    case kCmdEditClearHistory:
      call(kernel.DispClear, kHistoryPart);
      return true;
    case kCmdEditFind:
      FindText();
      return true;
    case kCmdEditFindNext:
      FindNext();
      return true;
    case kCmdActionConnect:
      Connect();
      return true;
    case kCmdActionFileTransfer: {
      FileTransferWindowRequest request;
      call(kernel.CustomMessage, kFtMsgFileTransfer, uint64_t{0}, reinterpret_cast<uint64_t>(&request));
      return true;
    }
    case kCmdActionFileSend:
      SendFile();
      return true;
    case kCmdActionFileReceive:
      ReceiveFile();
      return true;
    case kCmdActionCaptureToggle:
      if (states_.capturing)
        StopCapture();
      else
        StartCapture();
      return true;
    case kCmdActionCaptureStart:
      StartCapture();
      return true;
    case kCmdActionCaptureStop:
      StopCapture();
      return true;
    case kCmdActionBreak:
      call(kernel.CommBreak);
      return true;
    case kCmdActionUnlockFlow:
      call(kernel.CommUnlockFlow);
      return true;
    case kCmdActionResetTerminal:
      call(kernel.EmReset);
      return true;
    case kCmdActionConnectToggle:
      if (states_.connectionState != 0)
        Disconnect();
      else
        Connect();
      return true;
    case kCmdActionDisconnect:
      Disconnect();
      return true;
    case kCmdEditCut:
      call(kernel.ClipboardCut);
      return true;
    case kCmdEditUndo:
      call(kernel.EmPasteUndo);
      return true;
    default:
      return false;
  }
}

void TSessionPanel::Print() {
  const KernelApiTable& kernel = control_->Kernel;
  const uint64_t session = control_->Session;
  if (!kernel.PrintScreen || session == 0) return;
  DispSelectionRecord selection{};
  selection.Size = sizeof selection;
  if (!kernel.DispGetSelect || kernel.DispGetSelect(session, &selection) != 0 || selection.kind == 0) {
    kernel.PrintScreen(session, kPrintEntireScreen);
    return;
  }
  TPrintScreenDlg dialog(this);
  std::u16string printer;
  if (kernel.PropGetValueW) control_->GetPropertyText(u"PrinterDescription", printer);
  dialog.PrinterLabel()->SetLabel(ToWx(printer));
  dialog.EntireScreen()->SetValue(false);
  dialog.SelectedText()->SetValue(true);
  dialog.SelectedText()->Enable(true);
  if (dialog.ShowModal() != wxID_OK) return;
  kernel.PrintScreen(session, dialog.SelectedText()->GetValue() ? kPrintSelection : kPrintEntireScreen);
}

void TSessionPanel::OnTerminalPainted(wxCommandEvent&) {
  if (gridFitPending_ && frame_ && !Background && control_->SessionStarted) {
    gridFitPending_ = false;
    frame_->FitFrameToGrid(*this);
  }
  if (!Background || !frame_ || !frame_->SessionBar()) return;
  wxSessionBar* bar = frame_->SessionBar();
  const auto refresh = [bar](int row) {
    if (row != wxNOT_FOUND && bar->IsVisible(static_cast<size_t>(row))) bar->RefreshRow(static_cast<size_t>(row));
  };
  if (!bar->HasMultipleSelection()) {
    refresh(bar->GetSelection());
    return;
  }
  unsigned long cookie = 0;
  for (int row = bar->GetFirstSelected(cookie); row != wxNOT_FOUND; row = bar->GetNextSelected(cookie)) refresh(row);
}

void TSessionPanel::OnPopupMenu(wxCommandEvent&) {
  if (!frame_) return;
  // The popup is this session's: its items show this session's states, as
  // the menu bar's show the active one's.
  wxMenu& menu = frame_->SessionPopupMenu();
  frame_->UpdateMenuStates(&menu, states_);
  PopupMenu(&menu, PopupPosition);
}

void TSessionPanel::ReportError(const std::u16string& title, int32_t code) {
  const std::u16string text = title + Translate("session_panel_cpp_1020", "\n\nReason: ") +
                              control_->GetErrorText(code) + Translate("session_panel_cpp_1020a", "\n\nError ") +
                              Latin1ToUtf16(std::to_string(code));
  wxQuillonMessageBox(text, kAppName, wxOK | wxICON_EXCLAMATION, this);
}

void TSessionPanel::ReportErrorText(const std::u16string& title, const std::u16string& text) {
  wxQuillonMessageBox(title + Translate("session_panel_cpp_1020", "\n\nReason: ") + text, kAppName,
                      wxOK | wxICON_EXCLAMATION, this);
}

}  // namespace ql::desktop
