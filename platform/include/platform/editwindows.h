// Child "edit" windows: a single-line text field that a GUI backend lays
// over a host window (CreateWindowExW of the class "edit" with a host
// window as parent), the messages that set and read its text, caret and
// font, and the record of WM_NOTIFY. Without a backend, or for another
// parent, no such window is made.
#pragma once

#include "platform/messages.h"
#include "platform/windowtree.h"  // GetParent of an edit window

// Window and edit styles.
enum : DWORD {
  ES_PASSWORD = 0x0020,
  ES_AUTOHSCROLL = 0x0080,
  WS_BORDER = 0x00800000,
  WS_CHILD = 0x40000000,
};

// Messages of an edit window.
enum : UINT {
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_GETTEXTLENGTH = 0x000E,
  WM_SETFONT = 0x0030,
  EM_SETSEL = 0x00B1,
};

// What WM_NOTIFY's lParam points to: the window that tells, its id and
// what it tells.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

namespace ql::gui {

// The backend's maker of edit windows: a child of the host window at the
// position and size, with the styles and the control id (the menu
// argument); null when it cannot make one.
using EditWindowMaker = HWND (*)(HWND parent, DWORD style, int x, int y, int width, int height, HMENU id);
// Null removes it.
QL_PLATFORM_API void SetEditWindowMaker(EditWindowMaker maker);

}  // namespace ql::gui
