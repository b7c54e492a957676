// "qlcolpatch": one colour in a black outline, kept in the window's user
// data.
#include "cfgeditors/colourcontrols.h"

namespace ql::cfg {
namespace {

// A new patch is white.
constexpr COLORREF kNewPatch = 0xFFFFFF;

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(window, &client);
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
  HGDIOBJ previous = SelectObject(dc, brush);
  // The outline and the fill leave the last column and row alone.
  Rectangle(dc, 0, 0, client.right - 1, client.bottom - 1);
  SelectObject(dc, previous);
  DeleteObject(brush);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT ColourPatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) SetWindowLongPtrW(window, GWLP_USERDATA, kNewPatch);
  if (message == CPM_SETCOLOUR) {
    SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(static_cast<COLORREF>(lParam)));
    InvalidateRect(window, nullptr, FALSE);
  }
  if (message == WM_PAINT) Paint(window);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ql::cfg
