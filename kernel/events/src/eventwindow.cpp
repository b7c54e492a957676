#include "events/eventwindow.h"

#include <mutex>

#include "events/eventcaller.h"
#include "framework/hiddenwindow.h"
#include "runtime/kernelmodule.h"

namespace ql {

namespace {

constexpr const char* kEventWindowClass = "EventWin";

// Windows alive, and the instance their class is registered with.
std::mutex windowsLock;
size_t liveWindows = 0;
HINSTANCE classInstance = nullptr;

LRESULT EventWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TEventCaller::kDeliverMessage) {
    if (auto* caller = reinterpret_cast<TEventCaller*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      caller->OnEventSync();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateEventWindow(TEventCaller* caller) {
  const std::lock_guard lock(windowsLock);
  if (liveWindows == 0) {
    classInstance = KernelInstance();
    RegisterHiddenWindowClass(classInstance, kEventWindowClass, EventWinProc);
  }
  HWND window = CreateHiddenWindow(kEventWindowClass, kEventWindowClass, caller, nullptr);
  if (window)
    ++liveWindows;
  else if (liveWindows == 0)
    UnregisterHiddenWindowClass(classInstance, kEventWindowClass);
  return window;
}

void DestroyEventWindow(HWND window) {
  if (!window) return;
  const std::lock_guard lock(windowsLock);
  DestroyHiddenWindow(window);
  if (--liveWindows == 0) UnregisterHiddenWindowClass(classInstance, kEventWindowClass);
}

}  // namespace ql
