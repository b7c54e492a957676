// One loaded comms module: its open sessions, the sessions closed but not
// yet deleted, and its trace log. The Cm* exports keep one from the first
// CmInitialise to the last CmFinalise.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "commsbase/moduledescriptor.h"
#include "framework/moduleinterface.h"
#include "platform/win32types.h"

namespace ql {

class Communication;

class TDebugLog;

class CommsModule final : public ql::TraceLogOwner {
 public:
  // How long a closed session stays a live object: a call into it that was
  // under way when the kernel closed it (from a callback the session made)
  // returns into memory that is still its own.
  static constexpr DWORD kCloseGraceMs = 2000;

  explicit CommsModule(const ql::CommsModuleDescriptor& descriptor);
  // Deletes the closed sessions, and closes and deletes the open ones.
  ~CommsModule();
  CommsModule(const CommsModule&) = delete;
  CommsModule& operator=(const CommsModule&) = delete;

  const ql::CommsModuleDescriptor& Descriptor() const { return descriptor_; }
  // The module's trace log "comglob".
  TDebugLog* TraceLog() override { return log_.get(); }

  // Deletes the closed sessions whose grace time has passed, binds the
  // kernel's callbacks, creates a session and puts it in the first free
  // entry. TE_NULLPOINTERACCESS for a null out pointer; TE_MEMORY_ALLOC_FAIL
  // when the session cannot be made; else the newest error the session
  // recorded while it was made (TE_OK when none).
  int32_t Open(void* kernelSession, HMODULE kernel, void** handle);
  // Closes an open session and keeps it for the grace time;
  // TE_INVALID_HANDLE for a handle that is not an open session.
  int32_t Close(const void* handle);
  // The open session with the handle, or null.
  Communication* Find(const void* handle) const;
  size_t ClosedSessionCount() const { return closed_.size(); }

  // Test seam: where the module reads the millisecond tick count
  // (GetTickCount unless changed).
  void SetTickSource(DWORD (*tickCount)()) { tickCount_ = tickCount; }

 private:
  struct ClosedSession {
    std::unique_ptr<Communication> session;
    DWORD closedAt;
  };

  void DeleteClosedSessions();

  const ql::CommsModuleDescriptor& descriptor_;
  // Outlives the sessions, which trace into it.
  std::unique_ptr<TDebugLog> log_;
  std::vector<std::unique_ptr<Communication>> sessions_;
  std::vector<ClosedSession> closed_;
  DWORD (*tickCount_)();
};

// The module object of the exports, null before the first CmInitialise and
// after the last CmFinalise (defined with the exports).
CommsModule* LoadedCommsModule();

}  // namespace ql
