// The screen's context, and the drawing calls handed to the GUI backend.
#include "platform/gdi.h"

#include <atomic>

#include "platform/errors.h"
#include "platform/guibackend.h"

// Without a display every caller gets the same screen context, like the
// shared screen context of a windowing system; releasing it is a no-op.
struct HDC__ {};

namespace {

constexpr int kDefaultDpi = 96;

HDC__ screenContext{};
std::atomic<int> screenDpi{kDefaultDpi};

// The installed backend; without one the call fails with
// ERROR_NOT_SUPPORTED.
ql::gui::Backend* Backend() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

HDC GetDC(HWND window) {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  // With a backend the GUI thread gets a context of the screen's own that
  // fonts can be selected into and measured on.
  if (!window) {
    HDC screen = backend ? backend->GetDC(nullptr) : nullptr;
    return screen ? screen : &screenContext;
  }
  if (backend) return backend->GetDC(window);
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
  if (dc == &screenContext) return 1;
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  return backend ? backend->ReleaseDC(window, dc) : 0;
}

int GetDeviceCaps(HDC dc, int index) {
  if (dc != &screenContext) {
    ql::gui::Backend* backend = ql::gui::InstalledBackend();
    return backend ? backend->GetDeviceCaps(dc, index) : 0;
  }
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return screenDpi.load(std::memory_order_relaxed);
    default:
      return 0;
  }
}

// The backend's contexts compatible with the screen: the screen's context
// stands for none.
HDC CreateCompatibleDC(HDC dc) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateCompatibleDC(dc == &screenContext ? nullptr : dc) : nullptr;
}

BOOL DeleteDC(HDC dc) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->DeleteDC(dc) : FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateCompatibleBitmap(dc == &screenContext ? nullptr : dc, width, height) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1 || !bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateMonochromeBitmap(width, height, bits) : nullptr;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreatePatternBrush(bitmap) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateSolidBrush(colour) : nullptr;
}

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || !name || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->LoadImageW(name, width, height) : nullptr;
}

int GetObjectW(HGDIOBJ object, int size, void* buffer) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetObjectW(object, size, buffer) : 0;
}

HGDIOBJ GetStockObject(int object) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetStockObject(object) : nullptr;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateRectRgn(left, top, right, bottom) : nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SelectObject(dc, object) : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->DeleteObject(object) : FALSE;
}

int SelectClipRgn(HDC dc, HRGN region) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SelectClipRgn(dc, region) : REGION_ERROR;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->IntersectClipRect(dc, left, top, right, bottom) : REGION_ERROR;
}

int GetClipBox(HDC dc, RECT* rect) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetClipBox(dc, rect) : REGION_ERROR;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->PatBlt(dc, x, y, width, height, rop) : FALSE;
}

int SetROP2(HDC dc, int mode) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetROP2(dc, mode) : 0;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->BitBlt(dest, x, y, width, height, src, srcX, srcY, rop) : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->StretchBlt(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop) : FALSE;
}

int SetStretchBltMode(HDC dc, int mode) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetStretchBltMode(dc, mode) : 0;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->FillRect(dc, rect, brush) : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetTextColor(dc, colour) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetBkColor(dc, colour) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetBkMode(dc, mode) : 0;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->ExtTextOutW(dc, x, y, options, rect, text, count, dx) : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetPixel(dc, x, y) : CLR_INVALID;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateFontIndirectW(font) : nullptr;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetTextMetricsW(dc, metrics) : FALSE;
}

int GetTextFaceW(HDC dc, int count, LPWSTR face) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetTextFaceW(dc, count, face) : 0;
}

BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->GetTextExtentPointW(dc, text, count, size) : FALSE;
}

int AddFontResourceW(LPCWSTR path) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->AddFontResourceW(path) : 0;
}

BOOL RemoveFontResourceW(LPCWSTR path) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->RemoveFontResourceW(path) : FALSE;
}

namespace ql {

void SetScreenDpi(int dpi) { screenDpi.store(dpi > 0 ? dpi : kDefaultDpi, std::memory_order_relaxed); }

}  // namespace ql
