// The active session's states on the frame's menu items and tools: what is
// enabled by the connection, printing, capture, selection and transfer
// states, and the labels and pictures of the two-state commands.
#include "desktop/commandids.h"
#include "desktop/mainframe.h"
#include "desktop/menucommands.h"
#include "desktop/sessionpanel.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

// The enabled state both menus and toolbars give a command.
struct CommandState {
  int id;
  bool enabled;
};

// Returned by value, so the menu and the toolbar update can each append their own send and receive
// entries, whose conditions differ.
std::vector<CommandState> SharedStates(const TSessionStates& states) {
  // State 0 enables only Connect, and 1 or 2 enable only Disconnect. Another value, say 3,
  // disables both.
  const int32_t c = states.connectionState;
  // Cut and the copy commands need a selected region, unless the full-screen default stands in for
  // one.
  const bool copyable = states.regionSelected || states.fullScreenClipboardDefault;
  const bool transfers = !states.fileTransferTitle.empty();
  return {{kCmdActionConnect, c == 0},
          {kCmdActionDisconnect, c == 1 || c == 2},
          {kCmdFilePrint, !states.printing},
          {kCmdFileClosePrint, states.printing},
          {kCmdEditUndo, states.undoAvailable},
          {kCmdEditCut, copyable},
          {kCmdEditCopy, copyable},
          {kCmdEditCopyToFile, copyable},
          {kCmdEditFindNext, true},
          {kCmdActionFileTransfer, transfers},
          {kCmdActionCaptureStart, !states.capturing},
          {kCmdActionCaptureStop, states.capturing}};
}

// A two-state item in its first or second state, by its command's labels
// and pictures.
void SetTwoStateItem(wxMenuItem* item, const TMenuCommand* command, bool second) {
  // Callers pass both lookups on unchecked: the menu at hand may lack the item, or the command
  // list the command.
  if (!item || !command) return;
  item->SetItemLabel(ToWx(second ? command->Label2 : command->Label));
  // An invalid bitmap leaves the item's present picture in place; only the label changes then.
  const wxBitmap& bitmap = second ? command->Bitmap2 : command->Bitmap;
  if (bitmap.IsOk()) item->SetBitmap(bitmap);
}

}  // namespace

// Without an active panel nothing is touched, so items and tools keep the states they last had.
void TMainFrame::UpdateCommandStates() {
  TSessionPanel* panel = ActivePanel();
  if (!panel) return;
  if (wxMenuBar* menuBar = GetMenuBar())
    for (size_t index = 0; index < menuBar->GetMenuCount(); ++index)
      UpdateMenuStates(menuBar->GetMenu(index), panel->States());
  UpdateToolbarStates(m_toolBar, panel->States());
  for (const auto& [toolbar, name] : customToolbars_) UpdateToolbarStates(toolbar, panel->States());
}

// FindItem also searches submenus, so one call for each top-level menu reaches the nested entries
// too.
void TMainFrame::UpdateMenuStates(wxMenu* menu, const TSessionStates& states) {
  const int32_t c = states.connectionState;
  // Built from the command's stored label, not from the item's current text, so repeated updates
  // do not pile up names: "Save" with the configuration "host" gives "Save (host)" each time.
  if (wxMenuItem* save = menu->FindItem(kCmdFileSave))
    if (const TMenuCommand* command = commands_.Find(kCmdFileSave))
      save->SetItemLabel(ToWx(command->Label + u" (" + states.configurationName + u")"));
  SetTwoStateItem(menu->FindItem(kCmdActionConnectToggle), commands_.Find(kCmdActionConnectToggle), c != 0);
  SetTwoStateItem(menu->FindItem(kCmdActionCaptureToggle), commands_.Find(kCmdActionCaptureToggle),
                  states.capturing);
  // Stricter than the transfer menu's own condition. With a transfer title set, a transfer that
  // needs a connection and state 2, kCmdActionFileTransfer is enabled but send and receive are
  // not; state 1 enables all three.
  const bool transfers = !states.fileTransferTitle.empty() && (c == 1 || !states.transferNeedsConnection);
  std::vector<CommandState> enabled = SharedStates(states);
  enabled.push_back({kCmdActionFileSend, transfers});
  enabled.push_back({kCmdActionFileReceive, transfers});
  for (const auto& [id, on] : enabled)
    if (wxMenuItem* item = menu->FindItem(id)) item->Enable(on);
}

void TMainFrame::UpdateToolbarStates(wxAuiToolBar* toolbar, const TSessionStates& states) {
  const int32_t c = states.connectionState;
  // A toolbar holds just the commands its definition names, so each tool is looked up before it is
  // changed.
  if (toolbar->FindTool(kCmdActionConnectToggle)) {
    if (const TMenuCommand* command = commands_.Find(kCmdActionConnectToggle)) {
      const wxBitmap& bitmap = c != 0 ? command->Bitmap2 : command->Bitmap;
      if (bitmap.IsOk()) toolbar->SetToolBitmap(kCmdActionConnectToggle, bitmap);
    }
    toolbar->ToggleTool(kCmdActionConnectToggle, c != 0);
  }
  if (toolbar->FindTool(kCmdActionCaptureToggle)) toolbar->ToggleTool(kCmdActionCaptureToggle, !states.capturing);
  // Send and receive need only a transfer module on the toolbar.
  std::vector<CommandState> enabled = SharedStates(states);
  enabled.push_back({kCmdActionFileSend, !states.fileTransferTitle.empty()});
  enabled.push_back({kCmdActionFileReceive, !states.fileTransferTitle.empty()});
  for (const auto& [id, on] : enabled)
    if (toolbar->FindTool(id)) toolbar->EnableTool(id, on);
  // Lays the tools out again after the bitmap and state changes; the repaint then skips erasing
  // the background.
  toolbar->Realize();
  toolbar->Refresh(false);
}

}  // namespace ql::desktop
