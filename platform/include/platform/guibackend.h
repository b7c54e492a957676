// The seam between the platform library and a GUI backend.
//
// libqlplatform.so declares and exports the window and drawing calls
// (platform/guiwindows.h, platform/gdi.h), so that each exists once per
// process; a GUI backend (libqlplatformgui.so) does their work. The backend
// installs itself on the GUI thread; until then, and in headless programs,
// the calls fail as their headers say.
#pragma once

#include <string_view>

#include "platform/commondialogs.h"
#include "platform/filedialogs.h"
#include "platform/gdi.h"
#include "platform/guiwindows.h"

namespace ql::gui {

// What the backend does for the exported calls, with their arguments and
// results; see the calls' headers for what each means.
class QL_PLATFORM_API Backend {
 public:
  virtual ~Backend();

  // ---- host windows ----
  virtual BOOL GetClientRect(HWND window, RECT* rect) = 0;
  virtual BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) = 0;
  virtual BOOL UpdateWindow(HWND window) = 0;
  virtual HDC BeginPaint(HWND window, PAINTSTRUCT* paint) = 0;
  virtual BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) = 0;
  virtual HWND SetFocus(HWND window) = 0;
  virtual HWND GetFocus() = 0;
  virtual HCURSOR SetCursor(HCURSOR cursor) = 0;
  virtual BOOL SetCursorPos(int x, int y) = 0;
  virtual SHORT GetKeyState(int virtualKey) = 0;
  virtual int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type) = 0;
  virtual COLORREF GetSysColor(int element) = 0;
  virtual int GetSystemMetrics(int index) = 0;
  virtual BOOL SetWindowPos(HWND window, int width, int height, UINT flags) = 0;
  virtual BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) = 0;
  virtual BOOL IsWindowVisible(HWND window) = 0;
  virtual BOOL IsWindowEnabled(HWND window) = 0;
  // WS_VSCROLL and WS_HSCROLL for the scroll bars the host window shows.
  virtual LONG_PTR HostWindowStyle(HWND window) = 0;
  // DefWindowProc was called for a message of a host window: the toolkit is
  // to handle the event that made the message itself.
  virtual void DefaultProcessing(HWND window, UINT message) = 0;

  // ---- keyboard ----
  virtual SHORT VkKeyScanW(WCHAR character) = 0;

  // ---- windows of dialogs, popups and host windows (platform/dialogs.h) ----
  virtual BOOL EnableWindow(HWND window, BOOL enable) = 0;
  virtual BOOL ShowWindow(HWND window, int command) = 0;
  virtual BOOL GetWindowRect(HWND window, RECT* rect) = 0;
  virtual BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) = 0;
  // Where the window's client area begins on the screen.
  virtual BOOL ClientOrigin(HWND window, POINT* origin) = 0;
  virtual int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) = 0;

  // ---- contexts and objects ----
  virtual HDC GetDC(HWND window) = 0;
  virtual int ReleaseDC(HWND window, HDC dc) = 0;
  // 0 for a context the backend does not know.
  virtual int GetDeviceCaps(HDC dc, int index) = 0;
  virtual HDC CreateCompatibleDC(HDC dc) = 0;
  virtual BOOL DeleteDC(HDC dc) = 0;
  virtual HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) = 0;
  virtual HBRUSH CreateSolidBrush(COLORREF colour) = 0;
  virtual HBITMAP CreateMonochromeBitmap(int width, int height, const void* bits) = 0;
  virtual HBRUSH CreatePatternBrush(HBITMAP bitmap) = 0;
  virtual HANDLE LoadImageW(LPCWSTR file, int width, int height) = 0;
  virtual int GetObjectW(HGDIOBJ object, int size, void* buffer) = 0;
  virtual HGDIOBJ GetStockObject(int object) = 0;
  virtual HRGN CreateRectRgn(int left, int top, int right, int bottom) = 0;
  virtual HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) = 0;
  virtual BOOL DeleteObject(HGDIOBJ object) = 0;
  virtual int SelectClipRgn(HDC dc, HRGN region) = 0;
  virtual int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) = 0;
  virtual int GetClipBox(HDC dc, RECT* rect) = 0;

  // ---- drawing ----
  virtual BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) = 0;
  virtual BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) = 0;
  virtual BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                          int srcHeight, DWORD rop) = 0;
  virtual int SetStretchBltMode(HDC dc, int mode) = 0;
  virtual int SetROP2(HDC dc, int mode) = 0;
  virtual int FillRect(HDC dc, const RECT* rect, HBRUSH brush) = 0;
  virtual COLORREF SetTextColor(HDC dc, COLORREF colour) = 0;
  virtual COLORREF SetBkColor(HDC dc, COLORREF colour) = 0;
  virtual int SetBkMode(HDC dc, int mode) = 0;
  virtual BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                           const INT* dx) = 0;
  virtual COLORREF GetPixel(HDC dc, int x, int y) = 0;

  // ---- fonts ----
  virtual HFONT CreateFontIndirectW(const LOGFONTW* font) = 0;
  virtual BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) = 0;
  virtual int GetTextFaceW(HDC dc, int count, LPWSTR face) = 0;
  virtual BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size) = 0;
  virtual int AddFontResourceW(LPCWSTR path) = 0;
  virtual BOOL RemoveFontResourceW(LPCWSTR path) = 0;

  // ---- clipboard ----
  virtual BOOL OpenClipboard(HWND owner) = 0;
  virtual BOOL CloseClipboard() = 0;
  virtual BOOL EmptyClipboard() = 0;
  virtual HANDLE SetClipboardData(UINT format, HANDLE data) = 0;
  virtual HANDLE GetClipboardData(UINT format) = 0;
  virtual BOOL IsClipboardFormatAvailable(UINT format) = 0;
  virtual BOOL OfferMarkedText(std::u16string_view text) = 0;
  // On: the clipboard's text is read from the PRIMARY selection.
  virtual void ReadMarkedText(bool on) = 0;

  // ---- pens, lines, pixels and device-independent bitmaps ----
  virtual HPEN CreatePen(int style, int width, COLORREF colour) = 0;
  virtual BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) = 0;
  virtual BOOL LineTo(HDC dc, int x, int y) = 0;
  virtual BOOL Polyline(HDC dc, const POINT* points, int count) = 0;
  virtual COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) = 0;
  virtual BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) = 0;
  // At least two points, checked by the caller.
  virtual BOOL Polygon(HDC dc, const POINT* points, int count) = 0;
  // The header and info checked by the caller: a format of 4, 8 or 24 bits
  // without compression, and bits when `init` is set.
  virtual HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                 const BITMAPINFO* info) = 0;

  // ---- scroll bars, window scrolling and mouse capture ----
  virtual int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info) = 0;
  virtual BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) = 0;
  virtual BOOL ShowScrollBar(HWND window, int bar, BOOL show) = 0;
  virtual int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, UINT flags) = 0;
  virtual HWND SetCapture(HWND window) = 0;
  virtual BOOL ReleaseCapture() = 0;
  virtual HWND GetCapture() = 0;
};

// The backend the calls go to from now on (null: none). The caller keeps
// it alive until it installs null.
QL_PLATFORM_API void InstallBackend(Backend* backend);
QL_PLATFORM_API Backend* InstalledBackend();

// ---- script dialogs, the file dialog and the choosers ----
// What shows the dialogs of platform/guiwindows.h and
// platform/filedialogs.h: installed with the backend by a GUI program, or
// on its own by a test that answers for the user. Without one the calls
// answer "not shown".
class QL_PLATFORM_API DialogBackend {
 public:
  virtual ~DialogBackend();
  virtual ScriptDialogResult RunScriptDialog(ScriptDialogSpec& spec, HWND owner) = 0;
  virtual std::u16string DialogOwnerTitle(HWND owner) = 0;
  virtual int RunInputBox(InputBoxSpec& spec, HWND owner) = 0;
  virtual int ShowTextReport(const TextReportSpec& spec, HWND owner) = 0;
  // GetOpenFileNameW on a record of the right size.
  virtual BOOL GetOpenFileName(OPENFILENAMEW& request) = 0;
  // The choosers of platform/commondialogs.h on records of the right
  // size; a backend that shows none answers FALSE with
  // ERROR_NOT_SUPPORTED.
  virtual BOOL ChooseColor(CHOOSECOLORW& request);
  virtual BOOL ChooseFont(CHOOSEFONTW& request);
  virtual BOOL PrintSetup(PRINTDLGW& request);
};
QL_PLATFORM_API void InstallDialogBackend(DialogBackend* backend);
QL_PLATFORM_API DialogBackend* InstalledDialogBackend();

// The stand-in handles that LoadCursorW gives for IDC_ARROW and IDC_IBEAM.
inline HCURSOR ArrowCursor() { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10001)); }
inline HCURSOR IBeamCursor() { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10003)); }
// ---- the hand pointer ----
// The stand-in handle that LoadCursorW gives for IDC_HAND.
inline HCURSOR HandCursor() { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10005)); }
// ---- the wait pointer ----
// The stand-in handle that LoadCursorW gives for IDC_WAIT.
inline HCURSOR WaitCursor() { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x10007)); }

// ---- host windows in the window registry ----
// Gives a toolkit window of the calling thread a window handle whose
// procedure is the one given; `host` is the backend's own object for it.
// Messages posted or sent to the handle reach the procedure on this
// thread. DestroyWindow refuses the handle (ERROR_ACCESS_DENIED): the
// toolkit owns the window; RemoveHostWindow ends the handle.
QL_PLATFORM_API HWND AddHostWindow(void* host, WNDPROC procedure);
QL_PLATFORM_API void RemoveHostWindow(HWND window);
// The backend's object of a host window; null for any other handle.
QL_PLATFORM_API void* HostOfWindow(HWND window);

// ---- waiting on the GUI thread ----
// While a platform call of the calling thread waits (a SendMessage to
// another thread, a wait for messages or a descriptor), it calls the hook
// every few milliseconds, so that the toolkit's events keep being served.
// Null removes it.
QL_PLATFORM_API void SetWaitPumpHook(void (*hook)());

}  // namespace ql::gui
