/*
 * Scans all adapters for the window's wx window, then asks each ancestor for a host handle,
 * stopping after the top-level window so that an owner beyond it never counts as the parent.
 */
#include "windowtree.h"

#include <wx/window.h>

#include "hostwindowadapter.h"
#include "platformgui/hostwindow.h"

namespace ql::gui {

HWND HostParent(HWND window) {
  const wxWindow* child = nullptr;
  for (HostWindowAdapter* adapter : HostWindowAdapter::All())
    if (adapter->Handle() == window) child = adapter->Window();
  if (!child || child->IsTopLevel()) return nullptr;
  for (const wxWindow* above = child->GetParent(); above; above = above->IsTopLevel() ? nullptr : above->GetParent())
    if (HWND handle = HostWindowHandle(above)) return handle;
  return nullptr;
}

}  // namespace ql::gui
