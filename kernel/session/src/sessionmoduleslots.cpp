#include "session/sessionmoduleslots.h"

#include <utility>

#include "api/eventflags.h"
#include "api/moduleexports.h"

namespace ql {

SessionModuleSlots::SessionModuleSlots(TSession* session)
    : comms_(session), emulation_(session), fileTransfer_(session) {}

void SessionModuleSlots::CloseModules() {
  if (emulation_.IsLoaded()) {
    emulation_.Current().Close();
    emulation_.Unbind();
  }
  if (comms_.IsLoaded()) {
    comms_.Current().Close();
    comms_.Unbind();
  }
  if (fileTransfer_.IsLoaded()) {
    fileTransfer_.Current().Close();
    fileTransfer_.Unbind();
  }
}

std::u16string SessionModuleSlots::TakePendingEmulation() {
  std::u16string name = std::move(pendingEmulation_);
  pendingEmulation_.clear();
  return name;
}

void SessionModuleSlots::QueueEmNotify(int32_t kind) {
  if (kind >= 0 && static_cast<size_t>(kind) < emNotifyPending_.size()) emNotifyPending_[kind] = true;
}

void SessionModuleSlots::NotifyEmulation() {
  EmulLink& link = emulation_.Current();
  if (!emulation_.IsLoaded() || !link.EmNotify) return;
  const std::array<bool, 6> pending = emNotifyPending_;
  emNotifyPending_.fill(false);
  for (size_t kind = 0; kind < pending.size(); ++kind)
    if (pending[kind]) link.EmNotify(link.Handle, static_cast<int32_t>(kind), 0, 0);
  if (link.EventFlag(kEventFlagPeriodicNotify)) link.EmNotify(link.Handle, kEmNotifyPeriodic, 0, 0);
}

}  // namespace ql
