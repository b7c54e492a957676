// Windows that a GUI toolkit shows: the messages a host window receives
// (keyboard, mouse, focus, size, paint, scroll bars), their codes, and the
// calls that act on such a window.
//
// A host window is a toolkit window lent to Quillon's code (see
// platform/guibackend.h); it has a window handle like every window, and its
// messages reach its procedure. The calls below need the GUI backend that a
// GUI program installs; without one they fail with ERROR_NOT_SUPPORTED (or
// return 0, null or FALSE as each states), so headless programs never show
// anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/messages.h"

enum : UINT {
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_ERASEBKGND = 0x0014,
  WM_NOTIFY = 0x004E,
  WM_INPUTLANGCHANGE = 0x0051,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_DEADCHAR = 0x0103,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_IME_STARTCOMPOSITION = 0x010D,
  WM_IME_ENDCOMPOSITION = 0x010E,
  WM_IME_COMPOSITION = 0x010F,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_CTLCOLOREDIT = 0x0133,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_IME_SETCONTEXT = 0x0281,
  WM_IME_NOTIFY = 0x0282,
  WM_IME_SELECT = 0x0285,
  WM_IME_CHAR = 0x0286,
  WM_IME_REQUEST = 0x0288,
};

// wParam of WM_SIZE.
enum : WPARAM {
  SIZE_RESTORED = 0,
  SIZE_MINIMIZED = 1,
  SIZE_MAXIMIZED = 2,
};

// Answer bits of WM_GETDLGCODE: the window takes every key itself.
enum : LRESULT {
  DLGC_WANTALLKEYS = 0x0004,
};

// Mouse-button and modifier flags of the mouse messages.
enum : WPARAM {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// The high word of WM_MOUSEWHEEL's wParam counts this much per notch.
inline constexpr int WHEEL_DELTA = 120;

// Low word of WM_VSCROLL and WM_HSCROLL.
enum : WORD {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

namespace ql {
// The fields of a key message's lParam: the repeat count in the low word,
// the scan code in bits 16-23, and the flags above it.
inline constexpr LPARAM kKeyScanShift = 16;
inline constexpr LPARAM kKeyExtendedBit = 1LL << 24;
inline constexpr LPARAM kKeyAltDownBit = 1LL << 29;
inline constexpr LPARAM kKeyPreviousBit = 1LL << 30;
inline constexpr LPARAM kKeyTransitionBit = 1LL << 31;
}  // namespace ql

// Virtual keys.
enum : int {
  VK_LBUTTON = 0x01,
  VK_CANCEL = 0x03,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F10 = 0x79,
  VK_F24 = 0x87,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_LSHIFT = 0xA0,
  VK_RSHIFT = 0xA1,
  VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
  VK_OEM_1 = 0xBA,
  VK_OEM_PLUS = 0xBB,
  VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF,
  VK_OEM_3 = 0xC0,
  VK_OEM_4 = 0xDB,
  VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD,
  VK_OEM_7 = 0xDE,
  VK_OEM_102 = 0xE2,
  VK_PROCESSKEY = 0xE5,
};

// A window's invalid area handed to its painting.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Message boxes: styles and answers.
enum : UINT {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_ICONERROR = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONWARNING = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  // The second button is the default one: Cancel or No.
  MB_DEFBUTTON2 = 0x0100,
};
enum : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
  // A dialog's Help button.
  IDHELP = 9,
};

// System colours of GetSysColor.
enum : int {
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
};

// GetSystemMetrics: the scroll bars' thickness and the border's width and
// height.
enum : int {
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
};

// SetWindowPos flags.
enum : UINT {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
};

// GetWindowPlacement: how the window is shown, and its restored rectangle
// in screen pixels.
enum : UINT {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
};
struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

#define IDC_IBEAM (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32513)))

extern "C" {
// The client area of a host window or of a window the dialog manager shows
// (a dialog, its controls), (0, 0) to its width and height.
QL_PLATFORM_API BOOL GetClientRect(HWND window, RECT* rect);
// Marks the rectangle (null: the whole client area) for the next WM_PAINT;
// the toolkit repaints it soon. A control of a module's dialog is drawn
// again (an owner-drawn one through WM_DRAWITEM to its parent).
QL_PLATFORM_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Paints what is invalid now.
QL_PLATFORM_API BOOL UpdateWindow(HWND window);
// A device context on the window's surface, with the invalid rectangle in
// rcPaint; the window is valid again afterwards. EndPaint releases it and
// shows what was drawn.
QL_PLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
QL_PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// The keyboard focus to the host window; the host window that had it, or
// null.
QL_PLATFORM_API HWND SetFocus(HWND window);
QL_PLATFORM_API HWND GetFocus();
// The pointer shape over the calling thread's host windows (IDC_ARROW,
// IDC_IBEAM, IDC_HAND or IDC_WAIT from LoadCursorW); the previous one.
QL_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
// The pointer's display count, one up (show) or down: while it is below 0
// the pointer over the host windows is blank, and the shape it had comes
// back when the count reaches 0 again. The new count.
QL_PLATFORM_API int ShowCursor(BOOL show);
// Moves the pointer to the screen point; FALSE without a host window.
QL_PLATFORM_API BOOL SetCursorPos(int x, int y);
// Bit 15: the key is down; bit 0: a lock key's lock is on. Keys as the host
// windows of the calling thread saw them; 0 without a backend.
QL_PLATFORM_API SHORT GetKeyState(int virtualKey);
// A modal message box over the window's top-level window (or none); IDOK,
// IDCANCEL, IDYES or IDNO, and 0 when it cannot be shown.
QL_PLATFORM_API int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type);
// The colour the desktop's theme gives an element (COLOR_BTNFACE …); 0
// without a backend or for an element it does not know.
QL_PLATFORM_API COLORREF GetSysColor(int element);
// A size of the desktop's theme in pixels (SM_CXVSCROLL …); 0 without a
// backend or for an index it does not know.
QL_PLATFORM_API int GetSystemMetrics(int index);
// For a host window: the size (cx, cy) becomes its client area's size,
// unless SWP_NOSIZE; moving it and its z-order belong to its toolkit and
// are left alone. The window gets WM_SIZE when its size changed.
QL_PLATFORM_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// ---- the top-level window of a host window ----
// The placement of the toolkit's top-level window that holds the host
// window (a frame for the windows inside it): SW_SHOWMINIMIZED,
// SW_SHOWMAXIMIZED, SW_SHOWNORMAL or SW_HIDE, and its frame rectangle on
// the screen; the toolkit keeps no restored rectangle of a maximised
// window, so that is the rectangle it has now.
QL_PLATFORM_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// That top-level window is shown, takes input, is maximised, minimised;
// FALSE too for a window that is not a host window.
QL_PLATFORM_API BOOL IsWindowVisible(HWND window);
QL_PLATFORM_API BOOL IsWindowEnabled(HWND window);
QL_PLATFORM_API BOOL IsZoomed(HWND window);
QL_PLATFORM_API BOOL IsIconic(HWND window);
// ---- keyboard ----
// The key that types the character on the current keyboard layout: the
// virtual key in the low byte and what must be held in the high byte (1
// Shift, 2 Ctrl, 4 Alt; AltGr is Ctrl and Alt). Control characters are the
// keys that type them (Return, Backspace, Tab, Esc, Ctrl with a letter …).
// -1 when no key types it, and without a backend.
QL_PLATFORM_API SHORT VkKeyScanW(WCHAR character);
// A clipboard format of that name: a number from 0xC000 to 0xFFFF, the same
// for the same name (compared without regard to case) throughout the
// process, from the names RegisterWindowMessageW numbers; 0 with
// ERROR_INVALID_PARAMETER for an empty name.
QL_PLATFORM_API UINT RegisterClipboardFormatW(LPCWSTR name);
}

// ---- the caret ----
// The text caret of the calling thread: one at a time, owned by a host
// window, a solid block of its size that is shown inverting the window's
// pixels under it (and hidden inverting them back). It does not blink.
extern "C" {
// Makes the window's caret (width and height in pixels, 1 for 0), replacing
// the thread's caret; it starts hidden once, at (0, 0). The bitmap must be
// null (a solid caret); FALSE with ERROR_INVALID_PARAMETER otherwise, and
// ERROR_INVALID_WINDOW_HANDLE for a null window.
QL_PLATFORM_API BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
// Ends the caret, taking it off the window; FALSE when there is none.
QL_PLATFORM_API BOOL DestroyCaret();
// Counts a show or a hide: the caret is on the window while every hide
// is matched by a show. The window must own the caret (null: whichever
// does); FALSE with ERROR_ACCESS_DENIED otherwise, or when there is none.
QL_PLATFORM_API BOOL ShowCaret(HWND window);
QL_PLATFORM_API BOOL HideCaret(HWND window);
// Moves the caret to the client point; FALSE when there is none.
QL_PLATFORM_API BOOL SetCaretPos(int x, int y);
QL_PLATFORM_API BOOL GetCaretPos(POINT* point);
}

// ---- clipboard ----
// The clipboard of the desktop session (the X server's CLIPBOARD
// selection). One window of the process opens it at a time; what it puts
// between EmptyClipboard and CloseClipboard is offered to every program
// from CloseClipboard on. Data are global memory blocks
// (platform/globalmemory.h): a block handed to SetClipboardData belongs to
// the clipboard from then on (the caller neither frees nor uses it), and a
// block GetClipboardData answers stays the clipboard's, valid until the
// clipboard is closed.
enum : UINT {
  // Narrow text in the ANSI code page (Latin-1), ended by a zero byte.
  CF_TEXT = 1,
  // A picture: the data is an HBITMAP (not a block) that the clipboard
  // takes over; the one GetClipboardData answers stays the clipboard's,
  // valid until it is closed. Other programs see it as image/png.
  CF_BITMAP = 2,
  // UTF-16 text ended by a zero unit.
  CF_UNICODETEXT = 13,
};

extern "C" {
// Opens the clipboard for the window (which may be null) on the GUI thread:
// FALSE with ERROR_ACCESS_DENIED while it is open already, or on another
// thread; ERROR_NOT_SUPPORTED without a backend.
QL_PLATFORM_API BOOL OpenClipboard(HWND owner);
// Offers what was put since EmptyClipboard (when it was called) and closes
// the clipboard; FALSE with ERROR_CLIPBOARD_NOT_OPEN when it is not open.
QL_PLATFORM_API BOOL CloseClipboard();
// Takes the clipboard's content away from its old owner: what the window
// puts from now on replaces it at CloseClipboard (nothing put leaves the
// clipboard empty where this process owned it). FALSE with
// ERROR_CLIPBOARD_NOT_OPEN when it is not open.
QL_PLATFORM_API BOOL EmptyClipboard();
// Puts the block under the format (replacing a block put before under it):
// the block, or null with ERROR_CLIPBOARD_NOT_OPEN when the clipboard is not
// open or not emptied, ERROR_INVALID_HANDLE for a block that is none, or
// ERROR_INVALID_PARAMETER for format 0 (or a registered format without a
// name) or a null block (rendering on request is not offered).
QL_PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's data of the format as a block, or null (ERROR_NOT_FOUND
// when it has none; ERROR_CLIPBOARD_NOT_OPEN when it is not open). Text is
// offered in both text formats, converted as needed.
QL_PLATFORM_API HANDLE GetClipboardData(UINT format);
// Whether the clipboard holds the format (a text format when it holds
// text); it need not be open.
QL_PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// The name of a registered clipboard format, copied with its terminator
// into the buffer of `size` units (cut to fit): the units copied; 0 with
// ERROR_INVALID_PARAMETER for a format that is not registered or a missing
// buffer.
QL_PLATFORM_API int GetClipboardFormatNameW(UINT format, LPWSTR name, int size);
}

// ---- scroll bars, window scrolling, mouse capture and the hand pointer ----
// The scroll bars of SetScrollInfo, GetScrollInfo and ShowScrollBar: a host
// window's own horizontal or vertical bar, or (SB_CTL) a host window that
// is a scroll-bar control itself.
enum : int {
  SB_HORZ = 0,
  SB_VERT = 1,
  SB_CTL = 2,
};

// The low word of WM_HSCROLL under its horizontal names.
enum : WORD {
  SB_LINELEFT = 0,
  SB_LINERIGHT = 1,
  SB_PAGELEFT = 2,
  SB_PAGERIGHT = 3,
  SB_LEFT = 6,
  SB_RIGHT = 7,
};

// What a SCROLLINFO carries.
enum : UINT {
  SIF_RANGE = 0x0001,
  SIF_PAGE = 0x0002,
  SIF_POS = 0x0004,
  // A bar that cannot scroll with the new values shows disabled.
  SIF_DISABLENOSCROLL = 0x0008,
  SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS,
};

// A scroll bar's range (nMin to nMax, inclusive), its page (the thumb's
// length) and its position.
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
static_assert(sizeof(SCROLLINFO) == 28);

// ScrollWindowEx: what the scroll uncovered is invalidated.
enum : UINT {
  SW_INVALIDATE = 0x0002,
};

#define IDC_HAND (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32649)))
// The pointer of a program at work, for a wait the user sees.
#define IDC_WAIT (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32514)))

extern "C" {
// Sets what the mask names (page clamped to the range's length, position
// to the range less the page) and answers the position; 0 with
// ERROR_INVALID_PARAMETER for a record that is not 28 bytes, and 0 for a
// window without that bar (ERROR_NOT_SUPPORTED) or no host window. The bar
// shows disabled while SIF_DISABLENOSCROLL is given and the values leave
// nothing to scroll, enabled otherwise; whether it shows is ShowScrollBar's.
QL_PLATFORM_API int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// The range, page and position the mask asks for, as last set.
QL_PLATFORM_API BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Shows or hides the host window's bar (SB_HORZ, SB_VERT); the client area
// changes its size, and the window hears of it with WM_SIZE.
QL_PLATFORM_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);
// Moves the pixels of the host window's surface inside the scroll
// rectangle (null: the client area), kept within the clip rectangle (null:
// the scroll rectangle), by dx and dy; with SW_INVALIDATE what the move
// uncovered is invalidated for the next WM_PAINT. The region and update
// rectangle are not reported: both must be null. SIMPLEREGION, or
// REGION_ERROR.
QL_PLATFORM_API int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                                   RECT* updateRect, UINT flags);
// The mouse's messages go to the host window while a button is held, also
// outside it (client coordinates then run negative or beyond its size); the
// window that had them, or null.
QL_PLATFORM_API HWND SetCapture(HWND window);
QL_PLATFORM_API BOOL ReleaseCapture();
QL_PLATFORM_API HWND GetCapture();
}

// ---- script dialogs ----
// A dialog that a script defined, described as plain data: the GUI backend
// builds it from this, shows it modally over the owner's top-level window
// and reads the controls back when it closes. Positions and sizes are in
// dialog units (a quarter of the dialog font's average character width
// across, an eighth of its height down).

namespace ql {

enum class ScriptControlKind : int32_t {
  kOkButton = 3,
  kCancelButton = 4,
  kPushButton = 5,
  kCheckBox = 6,
  kDropDownList = 7,
  kListBox = 8,
  kText = 9,
  kTextBox = 10,
  // A text box that shows a placeholder for each character typed.
  kHiddenTextBox = 11,
  kGroupBox = 12,
  kOptionButton = 13,
};

struct ScriptDialogControl {
  ScriptControlKind kind = ScriptControlKind::kText;
  // 1 for the OK button, 2 for Cancel; 101, 102 … for the controls in
  // their order (the count includes OK and Cancel).
  int32_t id = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The label; the items of a list, separated by TAB characters.
  std::u16string text;
  // A font of CreateFontIndirectW; null: the dialog's font.
  HFONT font = nullptr;
  // What the control shows, in when the dialog opens and out when it
  // closes: check boxes and option buttons; lists (-1: nothing selected);
  // text boxes.
  bool checked = false;
  int32_t selection = -1;
  std::u16string value;
  // An option button that starts a new group of option buttons.
  bool startsGroup = false;
};

struct ScriptDialogSpec {
  std::u16string caption;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<ScriptDialogControl> controls;
};

// How a script dialog closed. kNotShown: no GUI, or no window to own it.
// kCancelScript: the user chose "Cancel script" from the dialog's menu.
enum class ScriptDialogEnd { kNotShown, kOk, kCancel, kPushButton, kCancelScript };

struct ScriptDialogResult {
  ScriptDialogEnd end = ScriptDialogEnd::kNotShown;
  // The push button's id for kPushButton.
  int32_t controlId = 0;
};

// Shows the dialog modally; after kOk and kPushButton the controls hold
// what the user left in them. kNotShown without a backend (or off its
// thread) and for an owner that is not a host window.
QL_PLATFORM_API ScriptDialogResult RunScriptDialog(ScriptDialogSpec& spec, HWND owner);
// The title of the owner's top-level window, at most 119 characters;
// empty without a backend.
QL_PLATFORM_API std::u16string DialogOwnerTitle(HWND owner);

// The one-line input dialog: a prompt, an edit field with the initial
// text, OK and (when showCancel) Cancel.
struct InputBoxSpec {
  std::u16string title;
  std::u16string prompt;
  std::u16string text;
  bool showCancel = false;
  // The field shows an asterisk for each character typed.
  bool hideTyping = false;
};
// IDOK (spec.text holds what was typed), IDCANCEL, or 0 when it cannot be
// shown.
QL_PLATFORM_API int RunInputBox(InputBoxSpec& spec, HWND owner);

// A report of many lines in a read-only text box, with a default "Close"
// button and, when help is given, a "Help" button that calls it and
// leaves the dialog open.
struct TextReportSpec {
  std::u16string caption;
  std::u16string text;
  std::function<void()> help;
};
// IDOK once closed, 0 when it cannot be shown.
QL_PLATFORM_API int ShowTextReport(const TextReportSpec& spec, HWND owner);

}  // namespace ql
