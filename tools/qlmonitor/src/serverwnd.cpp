#include "qlmonitor/serverwnd.h"

#include "framework/monitorprotocol.h"
#include "platform/errors.h"

namespace ql::monitor {

CServerWnd::~CServerWnd() { Destroy(); }

CServerWnd::CreateResult CServerWnd::Create() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.lpszClassName = ql::kMonitorWindowClass;
  // A monitor made again in the same process finds its class there.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return CreateResult::RegisterClassFailed;
  window_ = CreateWindowExW(0, ql::kMonitorWindowClass, ql::kMonitorWindowName, 0, 0, 0, 0, 0, nullptr, nullptr,
                            nullptr, nullptr);
  if (!window_) return CreateResult::CreateFailed;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!ql::PublishWindow(window_, ql::PublishScope::PerClass)) {
    Destroy();
    return CreateResult::CreateFailed;
  }
  return CreateResult::Created;
}

void CServerWnd::Destroy() {
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

LRESULT CServerWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ql::kMonitorProbe) return ql::kMonitorProbeAnswer;
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  const auto* self = reinterpret_cast<CServerWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (self && self->sink_ && record) self->sink_->OnWindowData(record->dwData, record->lpData, record->cbData);
  return TRUE;
}

}  // namespace ql::monitor
