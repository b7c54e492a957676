// What the module's plain dialog procedures share: their state kept in
// the dialog's user data, their WM_COMMAND served from a table of the
// controls' notifications, and their texts translated from the template's
// English by each control's key.
#pragma once

#include <span>
#include <string_view>

#include "platform/dialogs.h"

namespace ql::cfg {

// Any notification of the control.
inline constexpr int kAnyNotification = -1;

// What the dialog does when a control tells it something.
template <typename State>
struct DialogCommand {
  int id;
  int notification;
  void (*run)(State& state, HWND dialog);
};

// Runs the first command of the table for the control and notification of
// WM_COMMAND's wParam; false when there is none.
template <typename State>
bool RunDialogCommand(std::span<const DialogCommand<State>> commands, State& state, HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  const int notification = HIWORD(wParam);
  for (const DialogCommand<State>& command : commands) {
    if (command.id != id || (command.notification != kAnyNotification && command.notification != notification))
      continue;
    command.run(state, dialog);
    return true;
  }
  return false;
}

// The state a dialog's start stored in its user data; null before.
template <typename State>
State* DialogStateOf(HWND dialog) {
  return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}
// At WM_INITDIALOG: the parameter, a State, kept in the user data.
template <typename State>
State& KeepDialogState(HWND dialog, LPARAM parameter) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, parameter);
  return *reinterpret_cast<State*>(parameter);
}

// A control and the key its text is translated by.
struct DialogTextKey {
  int id;
  std::u16string_view key;
};
// The caption and each control's text translated, the template's text
// the English fallback.
void TranslateDialogTexts(HWND dialog, std::u16string_view captionKey, std::span<const DialogTextKey> keys);

}  // namespace ql::cfg
