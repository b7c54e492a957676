// Enabling, showing, placing and measuring the windows a toolkit shows,
// and drawing text in a rectangle, handed to the GUI backend.
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guibackend.h"

namespace {

// Sets the last error itself when no backend is installed, so callers just return FALSE or 0 on
// null.
ql::gui::Backend* Backend() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

// The client area's origin on the screen: (0, 0) for the screen itself.
bool Origin(ql::gui::Backend& backend, HWND window, POINT& origin) {
  origin = POINT{0, 0};
  return !window || backend.ClientOrigin(window, &origin);
}

}  // namespace

BOOL EnableWindow(HWND window, BOOL enable) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->EnableWindow(window, enable) : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->ShowWindow(window, command) : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  // Checked before the backend is looked up, so a null rectangle gives ERROR_INVALID_PARAMETER
  // even without a backend.
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetWindowRect(window, rect) : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->MoveWindow(window, x, y, width, height, repaint) : FALSE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  ql::gui::Backend* backend = Backend();
  POINT source{};
  POINT target{};
  if (!backend || !Origin(*backend, from, source) || !Origin(*backend, to, target)) return 0;
  // Both origins are in screen coordinates, so their difference converts the points. From origin
  // (100, 50) to origin (30, 70) the shift is (70, -20), and point (5, 5) becomes (75, -15).
  const LONG dx = source.x - target.x;
  const LONG dy = source.y - target.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Two windows with the same origin give a valid result of 0, which is also the failure value;
  // the cleared last error marks the success.
  SetLastError(ERROR_SUCCESS);
  // Packs dx into the low word and dy into the high word, each cut to 16 bits; the points
  // themselves get the full shift.
  return static_cast<int>(MAKELONG(static_cast<WORD>(static_cast<int16_t>(dx)), static_cast<WORD>(static_cast<int16_t>(dy))));
}

BOOL ScreenToClient(HWND window, POINT* point) {
  ql::gui::Backend* backend = Backend();
  POINT origin{};
  // The window is checked here because Origin accepts null as the screen, which MapWindowPoints
  // relies on.
  if (!backend || !point || !window || !Origin(*backend, window, origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  ql::gui::Backend* backend = Backend();
  POINT origin{};
  if (!backend || !point || !window || !Origin(*backend, window, origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  // Null text is accepted only with a count of 0; a count of -1 with null text is refused.
  if (!rect || (!text && count != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->DrawTextW(dc, text, count, rect, format) : 0;
}
