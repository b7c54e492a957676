// The requests the kernel sends a session as application messages
// (NEV_APPMSG): most post the matching menu command to the panel or the
// frame, so that the action runs after the kernel's call has returned;
// file transfers take their names from the message's text. A reload of the
// desktop's configuration and the about dialog happen inside the call.
#include <wx/aui/aui.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <utility>

#include "api/kernelmessages.h"
#include "desktop/appmessagetexts.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/aboutdialog.h"
#include "desktop/mainframe.h"
#include "desktop/programhelp.h"
#include "desktop/sessionpanel.h"
#include "platformgui/hostwindow.h"

namespace ql::desktop {
namespace {

// Where a posted command goes.
enum class Target { Panel, Frame };

struct PostedCommand {
  int32_t code;
  int command;
  Target target;
};

// The application messages that only post a command, by message code.
constexpr PostedCommand kPostedCommands[] = {
    {13, kCmdSessionExit, Target::Frame},  // exit when every session can close
    {14, kCmdActionCaptureStart, Target::Panel},
    {15, kCmdActionCaptureStop, Target::Panel},
    {18, kCmdConfigColours, Target::Panel},
    {19, kCmdConfigKeyboard, Target::Panel},
    {20, kCmdConfigMouse, Target::Panel},
    {21, kCmdConfigHotspots, Target::Panel},
    {22, kCmdConfigMenus, Target::Frame},
    {23, kCmdConfigGeneral, Target::Panel},
    {24, kCmdConfigEmulation, Target::Panel},
    {25, kCmdConfigComms, Target::Panel},
    {26, kCmdConfigFileTransfer, Target::Panel},
    {27, kCmdEditCopyToFile, Target::Panel},
    {28, kCmdEditFind, Target::Panel},
    {29, kCmdEditFindNext, Target::Panel},
    {30, kCmdFilePrint, Target::Panel},
    {31, kCmdFileNew, Target::Frame},
    {32, kCmdFileNewBrowse, Target::Frame},
    {33, kCmdFileOpen, Target::Panel},
    {34, kCmdFileSave, Target::Panel},
    {35, kCmdFileSaveAs, Target::Panel},
    {36, kCmdFilePrintSetup, Target::Panel},
    {37, kCmdViewFullScreen, Target::Frame},
    {38, kCmdViewMainToolbar, Target::Frame},
    {39, kCmdViewStatusBar, Target::Frame},
    {40, kCmdViewSessionPanel, Target::Frame},
    {41, kCmdViewPageTabs, Target::Frame},
    {42, kCmdHelpIndex, Target::Panel},  // on to the frame
    {43, kCmdHelpComms, Target::Panel},  // on to the frame
    {44, kCmdHelpFileTransfer, Target::Panel},  // on to the frame
    {45, kCmdHelpEmulation, Target::Panel},  // on to the frame
    {46, kCmdHelpAbout, Target::Frame},
    {50, kCmdWindowPrev, Target::Frame},
    {51, kCmdWindowNext, Target::Frame},
};

// The zero-terminated wide text at an address; empty for none.
std::u16string TextAt(uint64_t data) {
  const auto* text = reinterpret_cast<const char16_t*>(data);
  return text ? std::u16string(text) : std::u16string();
}

// The window a handle names when it is a host window of this process; a
// window of another program cannot be wrapped here, so it gives none.
wxWindow* AboutDialogParent(uint64_t handle) {
  return ql::gui::HostWindowOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)));
}

}  // namespace

void TSessionPanel::OnAppMessage(TAppMsgEvent& event) {
  const uint64_t data = event.Data;
  switch (event.Code) {
    case kAppMsgExitApplication:
      PostSessionCommand();
      return;
    case kAppMsgSetWindowStyle:
      if (!frame_) return;
      frame_->RequestShowState(static_cast<int32_t>(data));
      PostCommand(frame_, kCmdSessionShowState);
      return;
    case kAppMsgHelpTopic:
      if (!frame_) return;
      frame_->RequestHelpTopic(TextAt(data));
      PostCommand(frame_, kCmdSessionHelp);
      return;
    case kAppMsgConfigReloaded:
      if (frame_) frame_->ReloadDesktopConfig();
      return;
    case kAppMsgAboutDialog:
      ShowAboutDialog(AboutDialogParent(data), control_);
      return;
    case kAppMsgPopupMenuRequest:
      PopupPosition = wxPoint(static_cast<int>(data & 0xFFFF), static_cast<int>((data >> 16) & 0xFFFF));
      PostCommand(this, kCmdPopupMenu);
      return;
    case kAppMsgSendFile:
    case kAppMsgReceiveFile:
      TransferFromAppMessage(data, event.Code == kAppMsgSendFile);
      return;
    case kAppMsgToolbarButton:
      ShowToolbarFromAppMessage(TextAt(data));
      return;
    case kAppMsgSettingsSet:
      states_.LoadTexts(*control_);
      UpdateCaption();
      return;
    case kAppMsgPrinterAssociation:
      AssociateFromAppMessage(data);
      return;
    case kAppMsgUndoAvailable:
      states_.undoAvailable = data != 0;
      if (frame_) frame_->UpdateSessionCaption(this);
      return;
    default:
      break;
  }
  const auto posted = std::find_if(std::begin(kPostedCommands), std::end(kPostedCommands),
                                   [&](const PostedCommand& entry) { return entry.code == event.Code; });
  if (posted == std::end(kPostedCommands)) return;
  if (posted->target == Target::Panel)
    PostCommand(this, posted->command);
  else
    PostCommand(frame_, posted->command);
}

void TSessionPanel::TransferFromAppMessage(uint64_t data, bool send) {
  if (data == 0) {
    // The dialog asks for the names; its transfer reports failures again.
    if (send) TransferFromMessage = false;
    PostCommand(this, send ? kCmdActionFileSend : kCmdActionFileReceive);
    return;
  }
  // The names are the transfer module's to interpret, as given.
  if (std::optional<TransferNames> names = SplitTransferNames(TextAt(data))) {
    LocalFile = std::move(names->localFile);
    RemoteFile = std::move(names->remoteFile);
  }
  TransferFromMessage = true;
  PostCommand(this, send ? kCmdSendFile : kCmdReceiveFile);
}

void TSessionPanel::ShowToolbarFromAppMessage(std::u16string_view text) {
  if (!frame_ || frame_->IsFullScreen()) return;
  const ToolbarRequest request = SplitToolbarRequest(text);
  wxAuiToolBar* toolbar = frame_->FindToolbar(request.name);
  if (!toolbar) return;
  wxAuiManager* manager = wxAuiManager::GetManager(toolbar);
  if (!manager) return;
  wxAuiPaneInfo& pane = manager->GetPane(toolbar);
  if (!pane.IsOk()) return;
  pane.Show(request.show);
  manager->Update();
}

void TSessionPanel::AssociateFromAppMessage(uint64_t data) {
  const auto* record = reinterpret_cast<const PrinterAssociationRecord*>(data);
  if (!record || !frame_) return;
  frame_->Associations().Associate(TextAt(reinterpret_cast<uint64_t>(record->printerSession)),
                                   TextAt(reinterpret_cast<uint64_t>(record->device)));
  PostCommand(frame_, kCmdAssociate);
}

}  // namespace ql::desktop
