/*
 * Sends the dialog a hand-filled WM_DRAWITEM aimed at a memory bitmap, so its drawing can be
 * checked without reading the screen.
 */
#include "ownerdrawtesting.h"

namespace ql::cfg::test {

void DrawOwnerItem(HWND screen, HWND dialog, int id, int width, int height, const std::function<void(HDC)>& probe) {
  HDC window = GetDC(screen);
  HDC dc = CreateCompatibleDC(window);
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, so one compatible with
  // it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(id);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = GetDlgItem(dialog, id);
  item.hDC = dc;
  item.rcItem = RECT{0, 0, width, height};
  SendMessageW(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  probe(dc);
  // A bitmap still selected into a DC cannot be deleted.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(screen, window);
}

int CountPixels(HDC dc, int width, int height, COLORREF colour) {
  int count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) count += GetPixel(dc, x, y) == colour ? 1 : 0;
  return count;
}

}  // namespace ql::cfg::test
