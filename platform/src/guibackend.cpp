// The installed GUI backend, host windows in the window registry, and the
// wait hook of the GUI thread.
#include "platform/guibackend.h"

#include <atomic>

#include "msgqueue.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "windowregistry.h"

namespace ql::gui {
namespace {

std::atomic<Backend*> installed{nullptr};

// The class every host window reports: host windows are made by the
// toolkit, not by CreateWindowEx, so it is registered nowhere.
std::shared_ptr<WindowClass> HostClass() {
  static const std::shared_ptr<WindowClass> hostClass = [] {
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = u"QuillonHostWindow";
    return windowClass;
  }();
  return hostClass;
}

}  // namespace

Backend::~Backend() = default;

void InstallBackend(Backend* backend) { installed.store(backend); }

Backend* InstalledBackend() { return installed.load(); }

HWND AddHostWindow(void* host, WNDPROC procedure) {
  if (!host || !procedure) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto queue = CurrentQueue();
  if (!queue) return nullptr;
  auto window = std::make_shared<Window>();
  window->threadId = GetCurrentThreadId();
  window->queue = queue;
  window->windowClass = HostClass();
  window->procedure.store(procedure);
  window->host = host;
  return AddWindow(window);
}

void RemoveHostWindow(HWND handle) {
  if (const auto window = FindWindowEntry(handle); window && window->host) RetireToolkitWindow(handle);
}

void* HostOfWindow(HWND handle) {
  if (!handle) return nullptr;
  const auto window = FindWindowEntry(handle);
  return window ? window->host : nullptr;
}

void SetWaitPumpHook(void (*hook)()) { SetQueueWaitHook(hook); }

}  // namespace ql::gui
