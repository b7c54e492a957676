// Enabling, showing, placing and measuring the toolkit windows behind
// handles: the windows the dialog manager shows for modules, and host
// windows.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "managedwindow.h"
#include "platform/errors.h"
#include "wxbackend.h"
#include "wxdialogmanager.h"

namespace ql::gui {
namespace {

// The toolkit window of a handle, or null with ERROR_INVALID_WINDOW_HANDLE.
wxWindow* ToolkitWindow(HWND window) {
  wxWindow* found = ToolkitWindowOf(window);
  if (!found) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return found;
}

// A window the dialog manager shows, or null with the last error set: a
// host window is placed and shown by its toolkit's program.
wxWindow* ManagedToolkitWindow(HWND window) {
  wxWindow* found = ToolkitWindow(window);
  if (found && !IsManagedWindow(window)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return found;
}

RECT ScreenRect(const wxRect& rect) { return RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}; }

}  // namespace

BOOL WxBackend::EnableWindow(HWND window, BOOL enable) {
  if (!OnGuiThread()) return FALSE;
  wxWindow* found = ToolkitWindow(window);
  if (!found) return FALSE;
  const bool wasDisabled = !found->IsThisEnabled();
  if (wasDisabled != !enable) {
    found->Enable(enable != FALSE);
    if (IsManagedWindow(window)) {
      UpdateManagedStyle(window, WS_DISABLED, enable ? DWORD{0} : DWORD{WS_DISABLED});
      SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL WxBackend::ShowWindow(HWND window, int command) {
  if (!OnGuiThread()) return FALSE;
  wxWindow* found = ManagedToolkitWindow(window);
  if (!found) return FALSE;
  const bool wasShown = found->IsShown();
  const bool show = command != SW_HIDE;
  if (wasShown != show) {
    found->Show(show);
    UpdateManagedStyle(window, WS_VISIBLE, show ? DWORD{WS_VISIBLE} : DWORD{0});
  }
  return wasShown ? TRUE : FALSE;
}

BOOL WxBackend::GetWindowRect(HWND window, RECT* rect) {
  if (!OnGuiThread()) return FALSE;
  wxWindow* found = ToolkitWindow(window);
  if (!found) return FALSE;
  // A child's place from its parent's client area: the toolkit's screen
  // position of a child with a border is that of its client area.
  wxWindow* parent = found->IsTopLevel() ? nullptr : found->GetParent();
  const wxRect area = parent ? wxRect(parent->ClientToScreen(found->GetPosition()), found->GetSize())
                             : found->GetScreenRect();
  *rect = ScreenRect(area);
  return TRUE;
}

BOOL WxBackend::MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (!OnGuiThread()) return FALSE;
  wxWindow* found = ManagedToolkitWindow(window);
  if (!found) return FALSE;
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (found->IsTopLevel()) {
    // wx on GTK does not shrink a top-level window by its outer size (the
    // size stays, shown or not); by its client size it does.
    const wxSize frame = found->GetSize() - found->GetClientSize();
    found->Move(x, y);
    found->SetClientSize(std::max(0, width - frame.x), std::max(0, height - frame.y));
  } else if (dynamic_cast<wxChoice*>(found) || dynamic_cast<wxComboBox*>(found)) {
    // A combo box's height holds its dropped list; the field keeps its
    // own, as when the dialog made it.
    found->SetSize(x, y, width, found->GetBestSize().y, wxSIZE_ALLOW_MINUS_ONE);
  } else {
    found->SetSize(x, y, width, height, wxSIZE_ALLOW_MINUS_ONE);
  }
  if (repaint) found->Refresh();
  return TRUE;
}

BOOL WxBackend::ClientOrigin(HWND window, POINT* origin) {
  if (!OnGuiThread()) return FALSE;
  wxWindow* found = ToolkitWindow(window);
  if (!found) return FALSE;
  const wxPoint screen = found->ClientToScreen(wxPoint(0, 0));
  *origin = POINT{screen.x, screen.y};
  return TRUE;
}

}  // namespace ql::gui
