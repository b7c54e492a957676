// Dialogs of the platform's dialog calls (platform/dialogs.h) driven from a
// test: run modally with the test's steps inside their modal loop, their
// controls focused and clicked through the X server, the screen read back.
#pragma once

#include <wx/image.h>

#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace ql::testing {

// Runs the dialog modally; `act` runs once the dialog is shown, from inside
// its modal loop, and ends it (EndDialog). A dialog not shown within a
// minute, or still open a minute after `act`, fails the test and is ended
// with -2. Dialogs that `act` opens in turn are left to it.
INT_PTR RunDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM parameter, std::function<void(HWND)> act);
// Gives the dialog the X server's keyboard focus and the control the
// dialog's.
bool FocusControl(HWND dialog, HWND control);
// Clicks a button at a point of a window's client area, through the X
// server.
bool ClickAt(HWND window, int x, int y, int button = 1);
// The screen as the X server shows it now.
wxImage ScreenImage();
// The text of a window, through its messages.
std::u16string WindowText(HWND window);

}  // namespace ql::testing
