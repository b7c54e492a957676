// Modal dialogs made from dialog templates, the calls that reach their
// controls, and the windows a GUI backend shows for a module: children of
// a dialog (its controls, and controls of classes the module registers)
// and undecorated popups.
//
// A dialog runs on the GUI thread of a program that installed the GUI
// backend (platform/guibackend.h): DialogBoxParamW and
// DialogBoxIndirectParamW show it modally over its owner and return when
// the dialog procedure calls EndDialog. Without a backend they answer -1
// with ERROR_NOT_SUPPORTED, and the other calls find no such windows.
//
// A dialog's window and its controls are windows of the window registry
// (platform/messages.h): messages sent to them reach their procedures,
// SetWindowLongPtrW replaces a procedure (the control's own then serves
// only what the new one hands on with CallWindowProcW), and GWLP_USERDATA
// holds what the caller stores. The controls of the standard classes and
// their messages are in platform/controls.h; templates written as tables
// in platform/dialogtemplates.h.
#pragma once

#include "platform/editwindows.h"
#include "platform/guiwindows.h"
#include "platform/messages.h"

// GetDlgItem finds no control of the id.
inline constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;

// Window styles besides those of platform/messages.h and
// platform/editwindows.h.
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
// Accepted and kept in the style: a toolkit child draws only inside its own
// area, and its children and siblings are windows of their own.
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CENTER = 0x0800;

// Messages of windows and dialogs.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
// The default push button of a dialog: DM_GETDEFID answers
// MAKELONG(id, DC_HASDEFID); DM_SETDEFID takes the id in wParam.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// SetWindowLongPtrW / GetWindowLongPtrW of a dialog's window: what its
// procedure answers a message it handled (WM_NOTIFY's answer, for one),
// and a value its owner keeps there.
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_USER = 16;

// GetWindow: the first and last sibling, the next and previous one in
// their order (the order they were made in), the owner, the first child.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// ShowWindow's commands beside those of platform/guiwindows.h.
inline constexpr UINT SW_SHOW = 5;
inline constexpr UINT SW_SHOWNA = 8;

// System colours of GetSysColor besides those of platform/guiwindows.h.
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;

// ScrollWindowEx of a dialog's window: its children move with the scroll.
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;

// DrawTextW's format.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// What an owner-drawn control asks its parent to draw (WM_DRAWITEM) and
// to measure (WM_MEASUREITEM).
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
static_assert(sizeof(DRAWITEMSTRUCT) == 64);

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
static_assert(sizeof(MEASUREITEMSTRUCT) == 32);

// WM_CREATE's lParam: what CreateWindowExW was given.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
static_assert(sizeof(CREATESTRUCTW) == 80);

// A window class: only the style, the procedure, the instance and the name
// mean something; the other fields are accepted and ignored.
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
static_assert(sizeof(WNDCLASSW) == 72);

// InitCommonControlsEx: the control families asked for.
inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
inline constexpr DWORD ICC_TREEVIEW_CLASSES = 0x0002;
inline constexpr DWORD ICC_BAR_CLASSES = 0x0004;
inline constexpr DWORD ICC_TAB_CLASSES = 0x0008;
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
static_assert(sizeof(INITCOMMONCONTROLSEX) == 8);

// A dialog template in memory: the header, then (each aligned to a WORD)
// the menu, the window class and the title, then with DS_SETFONT the point
// size and the face name; then each control, aligned to a DWORD: its
// DLGITEMTEMPLATE, class, title and the size of its creation data. A menu,
// class or title is a NUL-terminated UTF-16 text, or 0xFFFF followed by a
// number (an ordinal), or a single 0 for none.
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  int16_t x;
  int16_t y;
  int16_t cx;
  int16_t cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  int16_t x;
  int16_t y;
  int16_t cx;
  int16_t cy;
  WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18);
static_assert(sizeof(DLGITEMTEMPLATE) == 18);

typedef INT_PTR (*DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A resource number in place of a name.
inline LPCWSTR MAKEINTRESOURCEW(WORD number) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(number)); }

extern "C" {
// ---- window classes ---------------------------------------------------------
// As RegisterClassExW, without the size field.
QL_PLATFORM_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
// The class of (instance, name) as RegisterClassExW registered it (null
// instance: the calling module's, then the one of that name any module
// registered): FALSE with ERROR_CLASS_DOES_NOT_EXIST when there is none.
// Only the style, the procedure, the instance and the name are filled in.
QL_PLATFORM_API BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* windowClass);
// The families of controls are always there: TRUE for a record of 8
// bytes, FALSE with ERROR_INVALID_PARAMETER otherwise.
QL_PLATFORM_API BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

// ---- modal dialogs -------------------------------------------------------------
// The template the instance registered under the number (MAKEINTRESOURCEW)
// with ql::RegisterDialogTemplates, shown as DialogBoxIndirectParamW shows
// it; -1 with ERROR_RESOURCE_NAME_NOT_FOUND when there is none.
QL_PLATFORM_API INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                                        LPARAM parameter);
// Shows the dialog modally and returns what EndDialog was given:
// - the dialog's window and its controls are made in template order, the
//   controls' classes looked up by name (the standard classes of
//   platform/controls.h first, then the instance's classes, then the one
//   class of that name any module registered); positions and sizes are in
//   dialog units of the template's font (DS_SETFONT; else the toolkit's);
// - the procedure gets WM_SETFONT (when DS_SETFONT), then WM_INITDIALOG
//   with the first WS_TABSTOP control in wParam and `parameter` in lParam;
//   when it answers TRUE that control takes the focus;
// - while the dialog runs, its owner and the program's other top-level
//   windows take no input, and the thread's messages keep being served;
//   afterwards the focus goes back to the owner;
// - the dialog procedure answers TRUE for a message it handled (with its
//   answer in DWLP_MSGRESULT where the message has one) and FALSE for the
//   dialog's default: WM_CLOSE becomes WM_COMMAND IDCANCEL;
// - Tab and Shift+Tab move among the WS_TABSTOP controls, the arrow keys
//   within a WS_GROUP group, Return presses the default push button,
//   Escape sends WM_COMMAND IDCANCEL, and Alt with a letter marked "&"
//   presses that button or focuses the control after that label.
// -1 without a backend (ERROR_NOT_SUPPORTED), off the GUI thread
// (ERROR_ACCESS_DENIED), or for a control of a class that does not exist
// (ERROR_CANNOT_FIND_WND_CLASS).
QL_PLATFORM_API INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner,
                                                DLGPROC procedure, LPARAM parameter);
// Ends the dialog's modal run with the result (also from WM_INITDIALOG,
// before the dialog is shown). FALSE with ERROR_INVALID_WINDOW_HANDLE for
// a window that is no running dialog.
QL_PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);

// ---- controls of a dialog ---------------------------------------------------------
// The child of the window with the control id; null with
// ERROR_CONTROL_ID_NOT_FOUND when there is none.
QL_PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
// The window's control id; 0 for a window without one.
QL_PLATFORM_API int GetDlgCtrlID(HWND window);
// SendMessageW to GetDlgItem's window; 0 when there is none.
QL_PLATFORM_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
QL_PLATFORM_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// The text copied into the buffer of `size` units, cut to fit and ended by
// a NUL: the units copied without it.
QL_PLATFORM_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
// BM_SETCHECK and BM_GETCHECK of the button.
QL_PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
QL_PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
// The window's text through WM_SETTEXT, WM_GETTEXTLENGTH and WM_GETTEXT.
QL_PLATFORM_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
QL_PLATFORM_API int GetWindowTextW(HWND window, LPWSTR text, int size);
QL_PLATFORM_API int GetWindowTextLengthW(HWND window);
// A window related to the window (GW_*): null with ERROR_NOT_FOUND when
// there is none.
QL_PLATFORM_API HWND GetWindow(HWND window, UINT relation);
// Calls a window procedure that SetWindowLongPtrW(GWLP_WNDPROC) replaced.
QL_PLATFORM_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- windows the backend shows -------------------------------------------------
// Enables or disables a window of a dialog (the window hears WM_ENABLE
// when its state changes) or any other window the toolkit shows; nonzero
// when it was disabled before.
QL_PLATFORM_API BOOL EnableWindow(HWND window, BOOL enable);
// Shows (any command but SW_HIDE) or hides a window of a dialog or a
// popup; nonzero when it was shown before.
QL_PLATFORM_API BOOL ShowWindow(HWND window, int command);
// The window's rectangle on the screen: a top-level window with its
// frame, a child its own area.
QL_PLATFORM_API BOOL GetWindowRect(HWND window, RECT* rect);
// Moves a window of a dialog or a popup: a child within its parent's
// client area, a popup on the screen. FALSE with ERROR_ACCESS_DENIED for a
// host window, whose toolkit places it.
QL_PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Points from one window's client area to another's (null: the screen);
// answers the horizontal move in the low word and the vertical in the high.
QL_PLATFORM_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
QL_PLATFORM_API BOOL ScreenToClient(HWND window, POINT* point);
QL_PLATFORM_API BOOL ClientToScreen(HWND window, POINT* point);
// Dialog units of the dialog's font in pixels.
QL_PLATFORM_API BOOL MapDialogRect(HWND dialog, RECT* rect);
// Draws the text in the rectangle with the context's font and colours:
// DT_LEFT, DT_CENTER, DT_RIGHT across; with DT_SINGLELINE also DT_TOP,
// DT_VCENTER, DT_BOTTOM; clipped to the rectangle unless DT_NOCLIP; "&"
// underlines the next character ("&&" is one "&") unless DT_NOPREFIX;
// DT_CALCRECT only measures, setting the rectangle's right and bottom.
// Answers the text's height, 0 on failure. A count of -1 takes the text
// to its NUL.
QL_PLATFORM_API int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
// DrawTextW of the narrow text, each byte the Latin-1 character of its
// value; a count of -1 takes the text to its NUL.
QL_PLATFORM_API int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);
}
