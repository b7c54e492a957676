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
    {14, 2055, Target::Panel},             // ActionCaptureStart
    {15, 2056, Target::Panel},             // ActionCaptureStop
    {18, 2039, Target::Panel},             // ConfigColours
    {19, 2040, Target::Panel},             // ConfigKeyboard
    {20, 2042, Target::Panel},             // ConfigMouse
    {21, 2041, Target::Panel},             // ConfigHotspots
    {22, 2043, Target::Frame},             // ConfigMenus
    {23, 2035, Target::Panel},             // ConfigGeneral
    {24, 2037, Target::Panel},             // ConfigEmulation
    {25, 2036, Target::Panel},             // ConfigComms
    {26, 2038, Target::Panel},             // ConfigFileTransfer
    {27, 2012, Target::Panel},             // EditCopyToFile
    {28, 2019, Target::Panel},             // EditFind
    {29, 2020, Target::Panel},             // EditFindNext
    {30, 2007, Target::Panel},             // FilePrint
    {31, kCmdFileNew, Target::Frame},      // FileNew
    {32, 2002, Target::Frame},             // FileNewBrowse
    {33, 2003, Target::Panel},             // FileOpen
    {34, 2004, Target::Panel},             // FileSave
    {35, 2005, Target::Panel},             // FileSaveAs
    {36, 2009, Target::Panel},             // FilePrintSetup
    {37, 2025, Target::Frame},             // ViewFullScreen
    {38, kCmdViewMainToolbar, Target::Frame},
    {39, kCmdViewStatusBar, Target::Frame},
    {40, kCmdViewSessionPanel, Target::Frame},
    {41, kCmdViewPageTabs, Target::Frame},
    {42, 2047, Target::Panel},  // HelpIndex, on to the frame
    {43, 2048, Target::Panel},  // HelpComms, on to the frame
    {44, 2050, Target::Panel},  // HelpFileTransfer, on to the frame
    {45, 2049, Target::Panel},  // HelpEmulation, on to the frame
    {46, 2051, Target::Frame},  // HelpAbout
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
