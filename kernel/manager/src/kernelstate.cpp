#include "manager/kernelstate.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/intervaltimer.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "platform/loader.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// Set only while the kernel is being set up or freed, both on the kernel's
// thread; read by every export.
std::atomic<TSessionMngr*> manager{nullptr};
std::atomic<bool> releasing{false};
std::atomic<DWORD> kernelThread{0};
// Owned with the manager.
TDebugLog* kernelLog = nullptr;

std::atomic<bool> initialised{false};

std::mutex lastErrorLock;
KernelError lastError;

}  // namespace

TSessionMngr* SessionManager() { return manager.load(); }

bool SessionManagerReleasing() { return releasing.load(); }

int32_t CreateSessionManager(const TSessionMngr::SessionFactory& factory) {
  if (manager.load()) return TE_ALREADYINITIALISED;
  auto log = std::make_unique<TDebugLog>(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort);
  auto created = std::make_unique<TSessionMngr>(log.get(), factory);
  kernelThread = GetCurrentThreadId();
  kernelLog = log.release();
  manager = created.release();
  return TE_OK;
}

void ReleaseSessionManager() {
  TSessionMngr* released = manager.load();
  if (!released) return;
  releasing = true;
  manager = nullptr;
  delete released;
  delete kernelLog;
  kernelLog = nullptr;
  // Any timer of the kernel left over would keep a window whose procedure
  // goes with the library.
  ReleaseTimerWindow();
  kernelThread = 0;
  releasing = false;
}

bool KernelInitialised() { return initialised.load(); }

void SetKernelInitialised(bool on) { initialised = on; }

bool OnKernelThread() { return kernelThread.load() == GetCurrentThreadId(); }

void RememberLastError(int32_t code, std::u16string_view text) {
  const std::lock_guard lock(lastErrorLock);
  lastError = {code, std::u16string(text)};
}

KernelError LastKernelError() {
  const std::lock_guard lock(lastErrorLock);
  return lastError;
}

}  // namespace ql
