// The owner's menu commands, by the whole wParam of WM_COMMAND.
#include "api/graphicsrequests.h"
#include "handlers.h"
#include "windowmessages.h"

namespace ql::gsc {
namespace {

using CommandAction = void (*)(GscWindowState&);

// Forgets a shown selection, a pending paste and the caret, then clears the
// window.
void ForgetAndClear(GscWindowState& state) {
  state.selectionShown = false;
  state.pasteMode = false;
  state.outlineShown = false;
  EndCaret(state);
  ClearWindow(state);
}

const Route<CommandAction> kCommands[] = {
    {kCommandSelectMode,
     [](GscWindowState& state) {
       state.selectMode = true;
       EndCaret(state);
     }},
    {kCommandEndSelectMode, LeaveSelectMode},
    {kCommandPaste, StartPaste},
    {kCommandCopy, Copy},
    {kCommandRefresh, Refresh},
    {kCommandClearSelectionAndRefresh,
     [](GscWindowState& state) {
       RemoveSelection(state);
       RemoveOutline(state);
       EndCaret(state);
       Refresh(state);
     }},
    {kCommandClearWindow, ClearWindow},
    {kCommandForgetAndClear, ForgetAndClear},
    {kCommandForgetAndClearToo, ForgetAndClear},
    {kCommandDrawWhileMinimised, [](GscWindowState& state) { state.drawWhileMinimised = !state.drawWhileMinimised; }},
};

}  // namespace

int64_t Command(GscWindowState& state, WPARAM command) {
  for (const auto& route : kCommands)
    if (static_cast<WPARAM>(route.code) == command) {
      route.action(state);
      return 1;
    }
  return 0;
}

}  // namespace ql::gsc
