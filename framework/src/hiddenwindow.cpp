#include "framework/hiddenwindow.h"

namespace ql {

void RegisterHiddenWindowClass(HINSTANCE instance, const char* className, WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  windowClass.lpszClassName = className;
  // An existing class fails the call and stays as it is: nothing to report.
  RegisterClassExA(&windowClass);
}

void UnregisterHiddenWindowClass(HINSTANCE instance, const char* className) { UnregisterClassA(className, instance); }

HWND CreateHiddenWindow(const char* className, const char* windowName, void* owner, HWND parent) {
  HWND window = CreateWindowExA(0, className, windowName, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  return window;
}

void DestroyHiddenWindow(HWND window) {
  if (!window) return;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace ql
