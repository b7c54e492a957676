// The thread's text caret: a block inverted on its window while shown.
#include "platform/errors.h"
#include "platform/guiwindows.h"

namespace {

struct Caret {
  HWND window = nullptr;
  int width = 0;
  int height = 0;
  POINT at{};
  // Hides not yet matched by a show; the caret is on the window at 0.
  int hides = 0;
};

thread_local Caret caret;

// Inverts the caret's block on its window: shows or takes off the caret.
void Flip() {
  HDC dc = GetDC(caret.window);
  if (!dc) return;
  PatBlt(dc, caret.at.x, caret.at.y, caret.width, caret.height, DSTINVERT);
  ReleaseDC(caret.window, dc);
}

bool Exists() {
  if (caret.window) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

bool Owns(HWND window) {
  if (!Exists()) return false;
  if (!window || window == caret.window) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace

BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height) {
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (caret.window) DestroyCaret();
  caret = Caret{window, width > 0 ? width : 1, height > 0 ? height : 1, POINT{0, 0}, 1};
  return TRUE;
}

BOOL DestroyCaret() {
  if (!Exists()) return FALSE;
  if (caret.hides == 0) Flip();
  caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  if (!Owns(window)) return FALSE;
  if (caret.hides > 0 && --caret.hides == 0) Flip();
  return TRUE;
}

BOOL HideCaret(HWND window) {
  if (!Owns(window)) return FALSE;
  if (caret.hides++ == 0) Flip();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!Exists()) return FALSE;
  const bool shown = caret.hides == 0;
  if (shown) Flip();
  caret.at = POINT{x, y};
  if (shown) Flip();
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (!point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Exists()) return FALSE;
  *point = caret.at;
  return TRUE;
}
