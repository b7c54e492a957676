// The key capture window of dialog 106: a small bordered window in the
// middle of the dialog that takes the keyboard focus and every key (Tab,
// Return and Escape too), posts the first one pressed to the dialog and
// closes; a click on it or the loss of the focus closes it without a key.
// It is a child of the dialog, so that the toolkit hands it the dialog's
// key presses as key-down records while it has the focus.
#include "api/configcontrolmessages.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/module.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/windowtree.h"

namespace ql::cfg {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 50;
constexpr int kMargin = 4;
// A tab stop, so that the toolkit lets it take the focus.
constexpr DWORD kStyle = static_cast<DWORD>(WS_CHILD) | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
constexpr char16_t kPrompt[] = u"Press a key to select it\r\n(or click to cancel)";

// White, with the two lines of the prompt centred, in the dialog's font.
void Paint(HWND window) {
  HDC dc = GetDC(window);
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(window), WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT area{client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom - kMargin};
  RECT measured = area;
  DrawTextW(dc, kPrompt, -1, &measured, DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
  const LONG height = measured.bottom - measured.top;
  if (height < area.bottom - area.top) area.top += (area.bottom - area.top - height) / 2;
  DrawTextW(dc, kPrompt, -1, &area, DT_CENTER | DT_NOPREFIX);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(window, dc);
}

// The key pressed goes to the dialog; then, as on a click or when the
// focus goes, the window closes itself.
LRESULT PostKey(HWND window, WPARAM wParam, LPARAM lParam) {
  PostMessageW(GetParent(window), PKM_KEYPRESSED, wParam, lParam);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}
LRESULT Close(HWND window, WPARAM, LPARAM) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}
// Painted, then left to the default procedure, which ends the paint cycle.
LRESULT PaintThenDefault(HWND window, WPARAM wParam, LPARAM lParam) {
  Paint(window);
  return DefWindowProcW(window, WM_PAINT, wParam, lParam);
}
LRESULT WantAllKeys(HWND, WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

struct Handler {
  UINT message;
  LRESULT (*handle)(HWND window, WPARAM wParam, LPARAM lParam);
};
constexpr Handler kHandlers[] = {
    {WM_PAINT, &PaintThenDefault},  {WM_GETDLGCODE, &WantAllKeys}, {WM_KEYDOWN, &PostKey},
    {WM_SYSKEYDOWN, &PostKey},      {WM_KILLFOCUS, &Close},        {WM_LBUTTONDOWN, &Close},
};

LRESULT PressKeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const Handler& handler : kHandlers)
    if (handler.message == message) return handler.handle(window, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RegisterPressKeyClass(HINSTANCE instance) { RegisterWindowClass(instance, kPressKeyClass, &PressKeyWndProc); }

void UnregisterPressKeyClass(HINSTANCE instance) { UnregisterClassW(kPressKeyClass, instance); }

HWND ShowPressKeyWindow(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int x = client.left + (client.right - client.left - kWidth) / 2;
  const int y = client.top + (client.bottom - client.top - kHeight) / 2;
  const HWND window = CreateWindowExW(0, kPressKeyClass, u"Press Key", kStyle, x, y, kWidth, kHeight, dialog, nullptr,
                                      ModuleInstance(), nullptr);
  if (!window) return nullptr;
  SetFocus(window);
  return window;
}

}  // namespace ql::cfg
