// What makes one comms module different from the others: its names, its
// session class and its start-up and shut-down work. Each module defines
// ql::ThisCommsModule(); the Cm* exports compiled into the module serve it.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/debuglog.h"

class Communication;
class TKernelInterface;

namespace ql {

// The groups of a comms module's trace log, ended by a null name.
inline constexpr TraceGroupName kCommsTraceGroups[] = {
    {0, u"general"},
    {kTraceGroupErrors, u"errors"},
    {0, nullptr},
};

// The factory of a session class constructed from its kernel binding.
template <typename Session>
std::unique_ptr<Communication> CreateSessionOf(std::unique_ptr<TKernelInterface> kernel) {
  return std::make_unique<Session>(std::move(kernel));
}

struct CommsModuleDescriptor {
  // CmValidate request 1 ("telnet").
  const char16_t* ShortName;
  // Module message 4106 and the debug log's banner ("TELNET").
  const char16_t* ModuleName;
  // Module message 4398 (telnet 19, serial 17).
  int32_t ModuleKind;
  // Module message 4396 and the debug log's banner ("4.8.1.3848").
  const char* VersionText;
  // The debug log's description of the module until the module changes it
  // (CommsLogSetDescription).
  const char* Description;
  // Groups of the module's trace log, ended by a null name.
  const TraceGroupName* TraceGroups = kCommsTraceGroups;
  // Creates a session on the kernel binding it takes over; null (or an
  // exception) when it cannot. CreateSessionOf<the module's session class>.
  std::unique_ptr<Communication> (*CreateSession)(std::unique_ptr<TKernelInterface> kernel) = nullptr;
  // Run by the first CmInitialise and the last CmFinalise; may be null.
  void (*StartUp)() = nullptr;
  void (*ShutDown)() = nullptr;
};

// The descriptor of the module this code is linked into.
const CommsModuleDescriptor& ThisCommsModule();

}  // namespace ql
