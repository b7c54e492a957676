// The window's image scaled into another context or window (kernel message
// 2093): the whole client area painted into a bitmap of its own, then
// stretched smoothly into the rectangle asked for.
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"

namespace ql {

int32_t TGuiWindow::DrawScaledMessage(const WindowImageRequest* request) {
  if (!request) return TE_INVALID_PARAM;
  if (request->size != sizeof(WindowImageRequest)) return TE_WRONGSIZE;
  // The rectangle's right and bottom are its last pixels.
  const RECT rect{request->left, request->top, request->right + 1, request->bottom + 1};
  DrawScaled(reinterpret_cast<HWND>(request->window), reinterpret_cast<HDC>(request->deviceContext), rect);
  return TE_OK;
}

void TGuiWindow::DrawScaled(HWND window, HDC dc, const RECT& rect) {
  if (!window_) return;
  const int32_t width = client_.right - client_.left;
  const int32_t height = client_.bottom - client_.top;
  HDC windowDc = GetDC(window_);
  if (!windowDc) return;
  HDC image = CreateCompatibleDC(windowDc);
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(windowDc, width, height) : nullptr;
  if (image && bitmap) {
    const HGDIOBJ oldBitmap = SelectObject(image, bitmap);
    painter_.PaintToDC(image, client_);
    HDC target = dc ? dc : GetDC(window);
    if (target) {
      const int oldMode = SetStretchBltMode(target, HALFTONE);
      StretchBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, image, client_.left,
                 client_.top, width, height, SRCCOPY);
      if (oldMode) SetStretchBltMode(target, oldMode);
      if (!dc) ReleaseDC(window, target);
    }
    SelectObject(image, oldBitmap);
  }
  if (bitmap) DeleteObject(bitmap);
  if (image) DeleteDC(image);
  ReleaseDC(window_, windowDc);
}

}  // namespace ql
