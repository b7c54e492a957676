/*
 * Keeps an unshown window whose queue gathers kHllapiNotice messages until Take drains them in
 * order. The window belongs to the thread that made it, so Take and the destructor must run there
 * too.
 */
#include "testing/clientwindow.h"

#include "api/kernelmessages.h"

namespace ql::testing {

namespace {

constexpr char16_t kClientClass[] = u"QlHllapiClient";

LRESULT ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ClientWindow::ClientWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ClientProc;
  windowClass.lpszClassName = kClientClass;
  // A second ClientWindow finds the class already registered; that failure is ignored because the
  // class still serves.
  RegisterClassExW(&windowClass);
  window_ = CreateWindowExW(0, kClientClass, u"client", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

ClientWindow::~ClientWindow() { DestroyWindow(window_); }

std::vector<std::pair<WPARAM, LPARAM>> ClientWindow::Take() const {
  std::vector<std::pair<WPARAM, LPARAM>> notices;
  MSG message{};
  while (PeekMessageW(&message, window_, kHllapiNotice, kHllapiNotice, PM_REMOVE))
    notices.emplace_back(message.wParam, message.lParam);
  return notices;
}

}  // namespace ql::testing
