// Dialogs of the platform's dialog calls (platform/dialogs.h) driven from a
// test: run modally with the test's steps inside their modal loop, their
// controls focused and clicked through the X server, the screen read back.
#pragma once

#include <wx/image.h>

#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "platform/dialogtemplates.h"

namespace ql::testing {

// The table of a test dialog: a popup with a caption and a system menu
// (and the styles added), in "MS Sans Serif" 8 as the module's dialogs.
constexpr DialogTable TestDialogTable(int id, std::u16string_view caption, int16_t width, int16_t height,
                                      std::span<const DialogItem> items, DWORD addedStyle = 0) {
  return DialogTable{.id = id,
                     .caption = caption,
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | addedStyle,
                     .width = width,
                     .height = height,
                     .fontFace = u"MS Sans Serif",
                     .pointSize = 8,
                     .items = items};
}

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
