#include "customwindow.h"

#include <wx/popupwin.h>

#include "hostwindowadapter.h"
#include "platform/errors.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// The instance whose class of that name a request makes: the one asked
// for, else the one class of that name any module registered.
bool ResolveClass(WindowRequest& request) {
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  if (request.instance && GetClassInfoExW(request.instance, request.className.c_str(), &found)) return true;
  if (!GetClassInfoExW(nullptr, request.className.c_str(), &found)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return false;
  }
  request.instance = found.hInstance;
  return true;
}

// Registers the toolkit window under the request, tells it WM_CREATE and
// its size, and shows and enables it as its style says; null (and the
// window gone) when it cannot be made.
HWND Register(wxWindow* window, const WindowRequest& request) {
  WxBackend* backend = WxBackend::Instance();
  if (!backend) {
    window->Destroy();
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto* adapter = new HostWindowAdapter(window, request, backend->Keys());
  const HWND handle = adapter->Handle();
  if (!handle) {
    delete adapter;
    window->Destroy();
    return nullptr;
  }
  auto record = std::make_unique<CustomWindow>(window);
  record->Attach(handle);
  ManagedWindows::Add(std::move(record));
  CREATESTRUCTW creation{};
  creation.lpCreateParams = request.parameter;
  creation.hInstance = request.instance;
  creation.hwndParent = request.parent;
  creation.x = request.x;
  creation.y = request.y;
  creation.cx = request.width;
  creation.cy = request.height;
  creation.style = static_cast<LONG>(request.style);
  creation.lpszName = request.text.c_str();
  creation.lpszClass = request.className.c_str();
  creation.dwExStyle = request.exStyle;
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    DestroyWindow(handle);
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  const wxSize size = window->GetClientSize();
  SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(size.x), static_cast<WORD>(size.y)));
  if (request.style & WS_DISABLED) window->Enable(false);
  window->Show((request.style & WS_VISIBLE) != 0);
  return handle;
}

// The toolkit window of a registered class: as on Windows, a window that
// is no tab stop never takes the focus by itself (a click leaves it where
// it was).
class ClassWindow final : public wxWindow {
 public:
  ClassWindow(wxWindow* parent, const WindowRequest& request)
      : wxWindow(parent, wxID_ANY, wxPoint(request.x, request.y), wxSize(request.width, request.height),
                 wxWANTS_CHARS | ((request.style & WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE)),
        tabStop_((request.style & WS_TABSTOP) != 0) {}
  bool AcceptsFocus() const override { return tabStop_ && wxWindow::AcceptsFocus(); }

 private:
  bool tabStop_;
};

}  // namespace

bool CustomWindow::TakesFocus() const { return (Style() & WS_TABSTOP) != 0 && ManagedWindow::TakesFocus(); }

HWND MakeCustomChild(wxWindow* parent, const WindowRequest& asked) {
  WindowRequest request = asked;
  if (!ResolveClass(request)) return nullptr;
  auto* window = new ClassWindow(parent, request);
  window->Hide();
  return Register(window, request);
}

HWND MakePopup(wxWindow* owner, const WindowRequest& asked) {
  WindowRequest request = asked;
  if (!ResolveClass(request)) return nullptr;
  const bool framed = (request.style & (WS_BORDER | WS_THICKFRAME)) != 0;
  auto* popup = new wxPopupWindow(owner, framed ? wxBORDER_SIMPLE : wxBORDER_NONE);
  popup->SetSize(request.x, request.y, request.width, request.height);
  return Register(popup, request);
}

}  // namespace ql::gui
