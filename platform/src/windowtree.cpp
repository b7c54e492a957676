// Parents and top-level windows, from the window registry and, for host
// windows, from the GUI backend.
#include "platform/windowtree.h"

#include <atomic>

#include "platform/errors.h"
#include "windowregistry.h"

namespace ql::gui {
namespace {

std::atomic<HostParentHook> hostParent{nullptr};

}  // namespace

void SetHostParentHook(HostParentHook hook) { hostParent.store(hook); }

}  // namespace ql::gui

HWND GetParent(HWND window) {
  const auto entry = ql::FindWindowEntry(window);
  if (!entry) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A window the dialog manager shows has the parent it was made with.
  if (entry->host && !entry->managed) {
    const ql::gui::HostParentHook hook = ql::gui::hostParent.load();
    return hook ? hook(window) : nullptr;
  }
  return entry->parent;
}

HWND GetAncestor(HWND window, UINT kind) {
  if (kind != GA_PARENT && kind != GA_ROOT && kind != GA_ROOTOWNER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ql::FindWindowEntry(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (kind == GA_PARENT) return GetParent(window);
  // Parents are made before their children, so the chain ends; the bound
  // only guards against a backend that reports a loop.
  constexpr int kMostLevels = 1000;
  HWND top = window;
  for (int level = 0; level < kMostLevels; ++level) {
    HWND parent = GetParent(top);
    if (!parent) break;
    top = parent;
  }
  return top;
}
