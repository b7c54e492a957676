/*
 * Shows a small window with a loading text, at most one being current at a time. Closing is asked
 * for by a posted message, so a window can outlive its role as the current one; the set of
 * existing windows keeps track of such leftovers for the final clean-up.
 */
#include "cfgrunner/pleasewait.h"

#include <algorithm>
#include <set>

#include "cfgrunner/module.h"
#include "cfgrunner/texts.h"

namespace ql::cfg {
namespace {

// WS_POPUP | WS_VISIBLE | WS_BORDER | WS_THICKFRAME.
constexpr DWORD kPleaseWaitStyle = 0x90840000;
// The text's margin inside the window.
constexpr int kTextMargin = 4;

HWND openWindow = nullptr;

// Every please-wait window that exists, closed or not.
std::set<HWND>& Existing() {
  static std::set<HWND> existing;
  return existing;
}

void Paint(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  client.left += kTextMargin;
  client.top += kTextMargin;
  client.right -= kTextMargin;
  client.bottom -= kTextMargin;
  const std::u16string text = Translate(u"run_cpp_3776", u"Loading...");
  DrawTextW(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ReleaseDC(window, dc);
}

}  // namespace

void ShowPleaseWait(HWND owner, DWORD flags) {
  if (flags & 1) {
    ClosePleaseWait();
    return;
  }
  if (openWindow) return;
  RECT area{};
  const bool placed = GetWindowRect(owner, &area);
  // Centres the window on the owner. Without an owner rectangle the area is all zeros and both
  // results are minus half the window's size, hence the clamp below.
  int left = area.left + (area.right - area.left - kPleaseWaitWidth) / 2;
  int top = area.top + (area.bottom - area.top - kPleaseWaitHeight) / 2;
  // An owner without a place on the screen: the window stays on it.
  if (!placed) {
    left = std::max(left, 0);
    top = std::max(top, 0);
  }
  const std::u16string title = Translate(u"run_cpp_3743", u"Please wait");
  openWindow = CreateWindowExW(0, kPleaseWaitClass, title.c_str(), kPleaseWaitStyle, left, top, kPleaseWaitWidth,
                               kPleaseWaitHeight, owner, nullptr, ModuleInstance(), nullptr);
  // Paints at once, without waiting for the caller to get back to its message loop.
  if (openWindow) UpdateWindow(openWindow);
}

void ClosePleaseWait() {
  if (!openWindow) return;
  PostMessageW(openWindow, WM_CLOSE, 0, 0);
  // Cleared while the old window may still wait for its WM_CLOSE, so a new one can be shown
  // meanwhile.
  openWindow = nullptr;
}

HWND PleaseWaitWindow() { return openWindow; }

LRESULT PleaseWaitWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) Existing().insert(window);
  if (message == WM_PAINT) Paint(window);
  if (message == WM_DESTROY) {
    Existing().erase(window);
    // The late end of an older window must not forget a newer one.
    if (openWindow == window) openWindow = nullptr;
  }
  // Painting through GetDC does not validate the window; DefWindowProcW does, and without it
  // WM_PAINT would keep coming.
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterPleaseWaitClass(HINSTANCE instance) { RegisterWindowClass(instance, kPleaseWaitClass, &PleaseWaitWndProc); }

void UnregisterPleaseWaitClass(HINSTANCE instance) { UnregisterClassW(kPleaseWaitClass, instance); }

void DestroyPleaseWaitWindows() {
  openWindow = nullptr;
  // Walks a copy, because DestroyWindow sends WM_DESTROY before it returns and the handler erases
  // from the set itself.
  const std::set<HWND> existing = Existing();
  for (HWND window : existing)
    if (!IsWindow(window) || !DestroyWindow(window)) Existing().erase(window);
}

}  // namespace ql::cfg
