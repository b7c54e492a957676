/*
 * Owns a module's compiled tables, its debug log and its sessions, and hands out session pointers
 * as handles. A table error is logged at construction and makes every later OpenSession refuse.
 * CloseSession and Find compare a handle with the sessions held and use it only once it matches.
 */
#include "emulbase/emulmodule.h"

#include <algorithm>
#include <new>

#include "api/monitor.h"
#include "emulbase/emulsession.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "framework/monitorclient.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr TraceGroupName kTraceGroups[] = {
    {0, u"general"},
    {kTraceGroupErrors, u"errors"},
    {0, nullptr},
};

}  // namespace

EmulModule::EmulModule(const ql::EmModuleDescriptor& descriptor)
    : descriptor_(descriptor),
      tables_(descriptor),
      log_(std::make_unique<TDebugLog>(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort)) {
  log_->SetName(u"emul");
  log_->DefineGroups(kTraceGroups);
  log_->LoadDefaultSettings();
  if (!tables_.Error().empty())
    log_->Print(1, kTraceGroupErrors, u"%s: %s", descriptor_.ShortName, ql::Latin1ToUtf16(tables_.Error()));
}

EmulModule::~EmulModule() = default;

int32_t EmulModule::OpenSession(void* kernelSession, HMODULE kernel, EmulSession** handle) {
  if (!handle) return TE_NULLPOINTERACCESS;
  *handle = nullptr;
  if (!tables_.Error().empty()) return TE_MODULE_INVALID;
  std::unique_ptr<EmulSession> session;
  try {
    session = std::make_unique<EmulSession>(*this, std::make_unique<TKernelInterface>(nullptr, kernel, kernelSession));
  } catch (const std::bad_alloc&) {
    return TE_MEMORY_ALLOC_FAIL;
  }
  EmulSession* opened = session.get();
  // Closed sessions leave empty slots, reused first: with three sessions open and the second
  // closed, the next one takes index 1.
  auto freeEntry = std::find_if(sessions_.begin(), sessions_.end(), [](const auto& entry) { return !entry; });
  if (freeEntry != sessions_.end()) {
    *freeEntry = std::move(session);
  } else {
    sessions_.push_back(std::move(session));
  }
  *handle = opened;
  // The session is already in the list, so Find knows the handle while Open runs.
  return opened->Open();
}

int32_t EmulModule::CloseSession(const void* handle) {
  // The test for an empty slot matters: a null handle would otherwise match one, and Close would
  // be called through null.
  for (std::unique_ptr<EmulSession>& session : sessions_)
    if (session && session.get() == handle) {
      session->Close();
      session.reset();
      return TE_OK;
    }
  return TE_INVALID_HANDLE;
}

EmulSession* EmulModule::Find(const void* handle) const {
  if (!handle) return nullptr;
  for (const std::unique_ptr<EmulSession>& session : sessions_)
    if (session.get() == handle) return session.get();
  return nullptr;
}

}  // namespace ql
