// Child "edit" windows: a single-line text field that a GUI backend lays
// over a host window (CreateWindowExW of the class "edit" with WS_CHILD and
// a host window as parent; the control of platform/controls.h), the
// messages that set and read its text, caret and font, and the record of
// WM_NOTIFY. Without a backend, or for another parent, no such window is
// made.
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
