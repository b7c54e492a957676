#include "commsbase/commsmodule.h"

#include <algorithm>
#include <exception>

#include "api/monitor.h"
#include "commsbase/communication.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "kernelbinding/kernelinterface.h"
#include "platform/ticks.h"

namespace ql {

CommsModule::CommsModule(const ql::CommsModuleDescriptor& descriptor)
    : descriptor_(descriptor),
      log_(std::make_unique<TDebugLog>(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort)),
      tickCount_(&GetTickCount) {
  log_->SetName(u"comglob");
  if (descriptor_.TraceGroups) log_->DefineGroups(descriptor_.TraceGroups);
  log_->LoadDefaultSettings();
}

CommsModule::~CommsModule() {
  closed_.clear();
  for (std::unique_ptr<Communication>& session : sessions_)
    if (session) session->Close();
}

int32_t CommsModule::Open(void* kernelSession, HMODULE kernel, void** handle) {
  if (!handle) return TE_NULLPOINTERACCESS;
  DeleteClosedSessions();
  *handle = nullptr;
  std::unique_ptr<Communication> session;
  try {
    session = descriptor_.CreateSession(std::make_unique<TKernelInterface>(this, kernel, kernelSession));
  } catch (const std::exception&) {
    session.reset();
  }
  if (!session) return TE_MEMORY_ALLOC_FAIL;
  Communication* opened = session.get();
  auto freeEntry = std::find_if(sessions_.begin(), sessions_.end(), [](const auto& entry) { return !entry; });
  if (freeEntry != sessions_.end()) {
    *freeEntry = std::move(session);
  } else {
    sessions_.push_back(std::move(session));
  }
  *handle = opened;
  return opened->Errors().LastCode();
}

int32_t CommsModule::Close(const void* handle) {
  if (!handle) return TE_INVALID_HANDLE;
  for (std::unique_ptr<Communication>& session : sessions_)
    if (session.get() == handle) {
      session->Close();
      closed_.push_back({std::move(session), tickCount_()});
      return TE_OK;
    }
  return TE_INVALID_HANDLE;
}

Communication* CommsModule::Find(const void* handle) const {
  if (!handle) return nullptr;
  for (const std::unique_ptr<Communication>& session : sessions_)
    if (session.get() == handle) return session.get();
  return nullptr;
}

// Measured from the close, so right across the wrap of the tick counter.
void CommsModule::DeleteClosedSessions() {
  const DWORD now = tickCount_();
  std::erase_if(closed_, [now](const ClosedSession& closed) {
    return static_cast<DWORD>(now - closed.closedAt) >= kCloseGraceMs;
  });
}

}  // namespace ql
