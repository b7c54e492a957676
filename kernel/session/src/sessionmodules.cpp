// What the session asks of its comms, emulation and file-transfer modules.
// The session binds no module yet: each of the three is the empty binding,
// which exports nothing. So a configuration load binds nothing (and a write
// of Emulation, Communications or FileTransfer only records the name), no
// module writes its settings into a saved configuration, and no module
// answers a property message.
#include "session/session.h"

void TSession::BindConfiguredModules(bool /*fileChanged*/) {}

void TSession::SaveModuleSettings(const std::u16string& /*file*/) {}

std::optional<int64_t> TSession::AskModule(PropertyOwner /*owner*/, uint32_t /*message*/, void* /*record*/) {
  return std::nullopt;
}
