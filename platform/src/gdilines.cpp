// Pens, lines, polygons, pixels, rectangles and device-independent
// bitmaps, handed to the GUI backend.
#include "platform/errors.h"
#include "platform/gdi.h"
#include "platform/guibackend.h"

namespace {

ql::gui::Backend* Backend() {
  ql::gui::Backend* backend = ql::gui::InstalledBackend();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

// A format the backend can read: 4, 8 or 24 bits a pixel, uncompressed,
// of a positive width and a non-zero height.
bool ReadableFormat(const BITMAPINFOHEADER& header) {
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 && header.biHeight != 0 &&
         header.biPlanes == 1 && header.biCompression == BI_RGB &&
         (header.biBitCount == 4 || header.biBitCount == 8 || header.biBitCount == 24);
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_NULL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreatePen(style, width, colour) : nullptr;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->MoveToEx(dc, x, y, previous) : FALSE;
}

BOOL LineTo(HDC dc, int x, int y) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->LineTo(dc, x, y) : FALSE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->Polyline(dc, points, count) : FALSE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->Polygon(dc, points, count) : FALSE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->SetPixel(dc, x, y, colour) : CLR_INVALID;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  ql::gui::Backend* backend = Backend();
  return backend ? backend->Rectangle(dc, left, top, right, bottom) : FALSE;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header || !ReadableFormat(*header) || usage != DIB_RGB_COLORS ||
      ((init & CBM_INIT) && (!bits || !info || !ReadableFormat(info->bmiHeader)))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ql::gui::Backend* backend = Backend();
  return backend ? backend->CreateDIBitmap(dc, header, init, bits, info) : nullptr;
}
