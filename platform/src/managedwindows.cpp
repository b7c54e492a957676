// The installed dialog manager, and the windows it shows in the window
// registry.
#include <atomic>

#include "msgqueue.h"
#include "platform/dialogmanager.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "windowregistry.h"

namespace ql::gui {
namespace {

std::atomic<DialogManager*> installed{nullptr};

}  // namespace

DialogManager::~DialogManager() = default;

void InstallDialogManager(DialogManager* manager) { installed.store(manager); }

DialogManager* InstalledDialogManager() { return installed.load(); }

HWND AddManagedWindow(const WindowRequest& request, void* host) {
  if (request.className.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto windowClass = LookUpClass(request.instance, request.className,
                                       request.instance ? nullptr : ModuleOfAddress(request.caller));
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  const auto queue = CurrentQueue();
  if (!queue) return nullptr;
  auto window = std::make_shared<Window>();
  window->threadId = GetCurrentThreadId();
  window->queue = queue;
  window->windowClass = windowClass;
  window->name = request.text;
  window->parent = request.parent;
  window->procedure.store(windowClass->procedure);
  window->host = host;
  window->managed = true;
  window->controlId = request.controlId;
  window->style.store(static_cast<LONG_PTR>(request.style));
  return AddWindow(window);
}

void RemoveManagedWindow(HWND handle) {
  if (const auto window = FindWindowEntry(handle); window && window->managed) RetireToolkitWindow(handle);
}

bool IsManagedWindow(HWND handle) {
  if (!handle) return false;
  const auto window = FindWindowEntry(handle);
  return window && window->managed && !window->destroying.load();
}

void MarkDialogWindow(HWND handle) {
  if (const auto window = FindWindowEntry(handle); window && window->managed) window->dialog = true;
}

void UpdateManagedStyle(HWND handle, DWORD mask, DWORD bits) {
  const auto window = FindWindowEntry(handle);
  if (!window || !window->managed) return;
  LONG_PTR style = window->style.load();
  style = (style & ~static_cast<LONG_PTR>(mask)) | static_cast<LONG_PTR>(bits & mask);
  window->style.store(style);
}

}  // namespace ql::gui
