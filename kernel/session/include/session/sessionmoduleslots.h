// The session's comms, emulation and file-transfer module slots, with what
// only they keep: the emulation module to change to at the next poll and the
// notifications queued for the emulation module.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "session/modulelinks.h"

namespace ql {

class TSession;

class SessionModuleSlots {
 public:
  // The empty bindings of the session, which is not owned.
  explicit SessionModuleSlots(TSession* session);
  SessionModuleSlots(const SessionModuleSlots&) = delete;
  SessionModuleSlots& operator=(const SessionModuleSlots&) = delete;

  ModuleSlot<CommsLink>& CommsSlot() { return comms_; }
  ModuleSlot<EmulLink>& EmulationSlot() { return emulation_; }
  ModuleSlot<FXferLink>& FileTransferSlot() { return fileTransfer_; }
  // Closes the bound modules and frees them; the empty bindings stay.
  void CloseModules();

  // The emulation module to change to at the next poll (message 112), and
  // taking it (empty when none is asked for).
  void RequestEmulationChange(std::u16string name) { pendingEmulation_ = std::move(name); }
  std::u16string TakePendingEmulation();

  // Notification kind 0 to 5 for the emulation module at the next poll;
  // other kinds are ignored.
  void QueueEmNotify(int32_t kind);
  void ClearEmNotify() { emNotifyPending_.fill(false); }
  // The queued notifications to a bound emulation module with the export,
  // then the periodic one while it asks for it.
  void NotifyEmulation();

 private:
  ModuleSlot<CommsLink> comms_;
  ModuleSlot<EmulLink> emulation_;
  ModuleSlot<FXferLink> fileTransfer_;
  std::u16string pendingEmulation_;
  std::array<bool, 6> emNotifyPending_{};
};

}  // namespace ql
