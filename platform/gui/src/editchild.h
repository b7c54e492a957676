// The backend's child edit windows: a wxTextCtrl laid over a host window,
// with a window handle of the registry whose procedure serves the edit
// messages and whose key-downs pass that procedure (and whatever
// subclassed it) before the control sees them.
#pragma once

#include "platform/editwindows.h"

namespace ql::gui {

// Installs the maker for CreateWindowExW (null: removes it).
void InstallEditWindows(bool installed);
// Gives the keyboard focus to an edit window: false for another handle.
bool FocusEditWindow(HWND window);

}  // namespace ql::gui
