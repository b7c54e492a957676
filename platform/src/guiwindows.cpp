// The calls on host windows, handed to the GUI backend.
#include "platform/guiwindows.h"

#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/messages.h"

namespace {

// The installed backend; without one the call fails with
// ERROR_NOT_SUPPORTED.
ql::gui::Backend* Backend() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

BOOL GetClientRect(HWND window, RECT* rect) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetClientRect(window, rect) : FALSE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->InvalidateRect(window, rect, erase) : FALSE;
}

BOOL UpdateWindow(HWND window) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->UpdateWindow(window) : FALSE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->BeginPaint(window, paint) : nullptr;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->EndPaint(window, paint) : FALSE;
}

HWND SetFocus(HWND window) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetFocus(window) : nullptr;
}

HWND GetFocus() {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetFocus() : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetCursor(cursor) : nullptr;
}

namespace {
// ShowCursor's count and the shape a hidden pointer had.
int cursorDisplayCount = 0;
HCURSOR hiddenCursor = nullptr;
}  // namespace

int ShowCursor(BOOL show) {
  const int before = cursorDisplayCount;
  cursorDisplayCount += show ? 1 : -1;
  if (before == 0 && cursorDisplayCount < 0) hiddenCursor = SetCursor(nullptr);
  if (before < 0 && cursorDisplayCount == 0) SetCursor(hiddenCursor);
  return cursorDisplayCount;
}

BOOL SetCursorPos(int x, int y) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetCursorPos(x, y) : FALSE;
}

SHORT GetKeyState(int virtualKey) {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  return backend ? backend->GetKeyState(virtualKey) : 0;
}

// ---- keyboard ----
SHORT VkKeyScanW(WCHAR character) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->VkKeyScanW(character) : -1;
}

int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->MessageBoxW(window, text, caption, type) : 0;
}

COLORREF GetSysColor(int element) {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  return backend ? backend->GetSysColor(element) : 0;
}

int GetSystemMetrics(int index) {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  return backend ? backend->GetSystemMetrics(index) : 0;
}

BOOL SetWindowPos(HWND window, HWND, int, int, int cx, int cy, UINT flags) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetWindowPos(window, cx, cy, flags) : FALSE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetWindowPlacement(window, placement) : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->IsWindowVisible(window) : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->IsWindowEnabled(window) : FALSE;
}

namespace {

UINT ShowCommand(HWND window) {
  WINDOWPLACEMENT placement{};
  return GetWindowPlacement(window, &placement) ? placement.showCmd : SW_HIDE;
}

}  // namespace

BOOL IsZoomed(HWND window) { return ShowCommand(window) == SW_SHOWMAXIMIZED ? TRUE : FALSE; }
BOOL IsIconic(HWND window) { return ShowCommand(window) == SW_SHOWMINIMIZED ? TRUE : FALSE; }

UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

// ---- scroll bars, window scrolling and mouse capture ----

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL) {
  if (!info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetScrollInfo(window, bar, info) : 0;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetScrollInfo(window, bar, info) : FALSE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->ShowScrollBar(window, bar, show) : FALSE;
}

int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags) {
  // What the scroll uncovered is only ever invalidated here.
  if (update || updateRect) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return REGION_ERROR;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->ScrollWindowEx(window, dx, dy, scroll, clip, flags) : REGION_ERROR;
}

HWND SetCapture(HWND window) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetCapture(window) : nullptr;
}

BOOL ReleaseCapture() {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->ReleaseCapture() : FALSE;
}

HWND GetCapture() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  return backend ? backend->GetCapture() : nullptr;
}
