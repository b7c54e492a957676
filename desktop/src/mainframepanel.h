// What the main frame hands a session panel and reads from it where the
// panel has it: its own handling of a built-in command, its background
// flag (activity in the background shows in the session bar), and the
// user's choice after a lost connection to reconnect or to close.
#pragma once

#include <wx/event.h>

namespace ql::desktop {

template <typename Panel>
void HandCommandOn(Panel& panel, wxCommandEvent& event) {
  if constexpr (requires { panel.ProcessCommand(event); }) panel.ProcessCommand(event);
}

template <typename Panel>
void SetBackground(Panel& panel, bool background) {
  if constexpr (requires { panel.Background = background; }) panel.Background = background;
}

// The reconnect request, cleared as it is taken.
template <typename Panel>
bool TakeReconnectRequest(Panel& panel) {
  if constexpr (requires { panel.ReconnectRequested = false; }) {
    const bool requested = panel.ReconnectRequested;
    panel.ReconnectRequested = false;
    return requested;
  } else {
    return false;
  }
}

template <typename Panel>
bool PanelCloseRequested(const Panel& panel) {
  if constexpr (requires { bool(panel.CloseRequested); }) {
    return panel.CloseRequested;
  } else {
    return false;
  }
}

}  // namespace ql::desktop
