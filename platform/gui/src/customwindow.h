// Windows of the classes modules register, inside a dialog (or another
// managed or host window), and visible popups: wx windows registered as
// host windows with the class's procedure, so that they draw on their
// surface and hear their size, paint, mouse and timer messages; they hear
// WM_CREATE when made, WM_ENABLE and WM_DESTROY from the manager.
#pragma once

#include "managedwindow.h"

namespace ql::gui {

class HostWindowAdapter;

class CustomWindow final : public ManagedWindow {
 public:
  explicit CustomWindow(wxWindow* window) : ManagedWindow(window) {}
  bool TakesFocus() const override;
};

// A child of `parent` at the request's place; null with the last error
// set (ERROR_CANNOT_FIND_WND_CLASS) when the class does not exist or
// WM_CREATE refused.
HWND MakeCustomChild(wxWindow* parent, const WindowRequest& request);
// An undecorated top-level window at the request's screen rectangle, over
// `owner` (null: none).
HWND MakePopup(wxWindow* owner, const WindowRequest& request);

}  // namespace ql::gui
