// One loaded emulation module: its descriptor, its compiled tables, its trace
// log and its open sessions. The Em* exports keep one per module library;
// tests may make more, each with its own descriptor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "emulbase/moduledescriptor.h"
#include "emulbase/moduletables.h"
#include "framework/moduleinterface.h"
#include "platform/win32types.h"

namespace ql {

class EmulSession;
class TDebugLog;

class EmulModule final : public ql::TraceLogOwner {
 public:
  // Compiles the tables (a failure is traced, and sessions then refuse to
  // open) and creates the trace log "emul".
  explicit EmulModule(const ql::EmModuleDescriptor& descriptor);
  ~EmulModule();
  EmulModule(const EmulModule&) = delete;
  EmulModule& operator=(const EmulModule&) = delete;

  const ql::EmModuleDescriptor& Descriptor() const { return descriptor_; }
  const ql::ModuleTables& Tables() const { return tables_; }
  TDebugLog* TraceLog() override { return log_.get(); }

  // Binds the kernel's callbacks on its handle, creates the session record
  // in the first free entry and opens it. TE_NULLPOINTERACCESS for a null
  // out pointer, TE_MEMORY_ALLOC_FAIL when the record cannot be made,
  // TE_MODULE_INVALID when the module's tables did not compile.
  int32_t OpenSession(void* kernelSession, HMODULE kernel, EmulSession** handle);
  // Closes and frees an open session; TE_INVALID_HANDLE for a handle that is
  // not one.
  int32_t CloseSession(const void* handle);
  // The open session with that handle, or null.
  EmulSession* Find(const void* handle) const;
  // The entries of the open sessions, null where a session was closed.
  const std::vector<std::unique_ptr<EmulSession>>& Sessions() const { return sessions_; }

  // The host program's pre-initialise record as kept from message 2070.
  uint64_t PreInitialiseValue() const { return preInitialiseValue_; }
  void SetPreInitialiseValue(uint64_t value) { preInitialiseValue_ = value; }

 private:
  const ql::EmModuleDescriptor& descriptor_;
  ql::ModuleTables tables_;
  std::unique_ptr<TDebugLog> log_;
  std::vector<std::unique_ptr<EmulSession>> sessions_;
  uint64_t preInitialiseValue_ = 0;
};

}  // namespace ql
