/*
 * Makes, finds and frees the sessions of the kernel, and sets up what they share: the trace log,
 * the configuration directories, the poll timer and the wake window. A session becomes findable
 * only after its initialisation left it in a state other than failed. Destroying one shuts it down
 * and marks it, but leaves it listed. A separate sweep deletes it once it is marked, closed and
 * idle, and that sweep is held back while a poll pass walks the list. Pointers returned by the
 * lookups belong to the list and end with that sweep or the destructor.
 */
#include "manager/sessionmanager.h"

#include <algorithm>
#include <new>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "framework/qlexception.h"
#include "framework/tracetext.h"
#include "manager/defaultconfig.h"
#include "manager/kernelstate.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Handles are never reused in the process, so a handle kept after its
// session was freed can never reach a newer session.
std::atomic<uint64_t> lastSessionHandle{0};

}  // namespace

TSessionMngr::TSessionMngr(TDebugLog* log, SessionFactory factory)
    : factory_(std::move(factory)), listLock_(TraceOutputPlace()), lock_(TraceOutputPlace()) {
  configDirs_.SetProductFolder(u"Quillon4");
  log->SetModuleInstance(ql::KernelInstance());
  log->DefineGroups(ql::kFrameworkTraceGroups);
  log->SetName(u"global");
  log->LoadDefaultSettings();
  SetTraceLog(log);
  SetConfigDir(TConfigDirs::kProgramsDir, ql::KernelLibraryPath());
  pollTimer_ = std::make_unique<TIntervalTimer>(0, this, ql::KernelInstance());
  pollTimer_->interval = kPollIntervalMs;
  pollTimer_->Start();
  OpenWakeWindow();
}

TSessionMngr::~TSessionMngr() {
  ReleasePlugins();
  // Unlike the sweep, this deletes every listed session, whatever its state or mark.
  for (TSession* session : sessions_) delete session;
  sessions_.clear();
  sessionCount_ = 0;
  pollTimer_.reset();
  CloseWakeWindow();
}

int32_t TSessionMngr::CreateSession(uint64_t* handle) {
  // Plug-ins load before the argument is checked, so even a call with a null handle loads them.
  LoadDevices();
  LoadScriptEngines();
  if (!handle) return TE_NULLPOINTERACCESS;
  // Kept from before the files are made, because asking again afterwards could no longer tell that
  // this call made them.
  const bool createDefaults = !ql::DefaultConfigExists(configDirs_);
  if (createDefaults) {
    try {
      ql::CreateDefaultConfig(configDirs_);
    } catch (const QLException& error) {
      ql::RememberLastError(error.Code(), error.Text());
      return error.Code();
    }
  }
  std::unique_ptr<TSession> session;
  try {
    session = factory_(&configDirs_);
  } catch (const std::bad_alloc&) {
    return TE_MEMORY_ALLOC_FAIL;
  }
  if (!session) return TE_MEMORY_ALLOC_FAIL;
  if (createDefaults) {
    char16_t escaped[kEscapeTraceUnits];
    TraceLog()->Print(1, ql::kTraceDebug, u"Auto-created configuration : Ini=%s",
                      EscapeTraceText(escaped, configDirs_.IniPath().c_str(), kEscapeToNul));
  }
  // Counts from 1, which leaves 0 free as the value a failed initialisation hands back. A session
  // that then fails has still used up its number.
  const uint64_t newHandle = ++lastSessionHandle;
  session->SetHandle(newHandle);
  session->SetScriptEngines(&engines_);
  session->Initialise();
  session->SetHandleText(FormatHandleText(newHandle));
  // The state decides, not the result of Initialise, which is ignored. A failure that recorded no
  // code is reported as TE_FAIL.
  if (session->State() == ql::kSessionFailed) {
    // Freed here, whether or not it recorded why.
    const int32_t code = session->ErrorList().LastCode();
    *handle = 0;
    return code != TE_OK ? code : TE_FAIL;
  }
  *handle = newHandle;
  sessions_.push_back(session.release());
  ++sessionCount_;
  return TE_OK;
}

int32_t TSessionMngr::DestroySession(uint64_t handle) {
  TSession* session = FindSession(handle);
  if (!session) return TE_INVALID_HANDLE;
  session->SessionShutdown();
  session->MarkForDeletion();
  session->CloseUnstarted();
  return TE_OK;
}

TSession* TSessionMngr::FindSession(uint64_t handle) const {
  const auto found =
      std::find_if(sessions_.begin(), sessions_.end(), [handle](TSession* s) { return s->Handle() == handle; });
  return found == sessions_.end() ? nullptr : *found;
}

TSession* TSessionMngr::LocateSession(std::u16string_view label) const {
  const auto found =
      std::find_if(sessions_.begin(), sessions_.end(), [label](TSession* s) { return s->HandleText() == label; });
  return found == sessions_.end() ? nullptr : *found;
}

void TSessionMngr::DeleteClosedSessions() {
  if (passDepth_ == 0) FreeClosedSessions();
}

void TSessionMngr::FreeClosedSessions() {
  TCritSecLock lock(&lock_, u"TSessionMngr::DeleteClosedSessions", true);
  // The index stays put after an erase, since the next session has moved into that place.
  for (size_t i = 0; i < sessions_.size();) {
    TSession* session = sessions_[i];
    if (session->IsMarkedForDeletion() && session->State() == ql::kSessionClosed && !session->IsBusy()) {
      sessions_.erase(sessions_.begin() + static_cast<ptrdiff_t>(i));
      --sessionCount_;
      delete session;
    } else {
      ++i;
    }
  }
}

// True for an empty list. Marked sessions need not be closed yet, only idle.
bool TSessionMngr::IsReleasable() const {
  if (passDepth_ != 0) return false;
  return std::all_of(sessions_.begin(), sessions_.end(),
                     [](TSession* s) { return s->IsMarkedForDeletion() && !s->IsBusy(); });
}

void TSessionMngr::SetConfigDir(size_t index, std::u16string_view path) {
  // The last path component is dropped: "/opt/quillon/bin/qln4core.so" gives "/opt/quillon/bin/",
  // while a path that ends in a slash keeps its whole directory.
  configDirs_.SetDirectory(index, AddTrailingSlash(ExtractFileDir(ToBackslashes(path))));
}

std::u16string TSessionMngr::FormatHandleText(uint64_t handle) {
  // Only the low 32 bits are shown, so 0x1234567890ABCDEF becomes "90abcdef". Handles that differ
  // only above them share a text, and LocateSession then returns the one listed first.
  return ql::ToHexString(handle & 0xFFFFFFFFu, false, 8);
}

}  // namespace ql
