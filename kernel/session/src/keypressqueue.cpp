#include "session/keypressqueue.h"

#include "api/events.h"
#include "events/eventcaller.h"
#include "framework/kernelerrors.h"

namespace ql {

KeyPressQueue::KeyPressQueue(KeyPressSession& session, ModuleSlot<EmulLink>& emulation, TEventCaller& events)
    : session_(session), emulation_(emulation), events_(events) {}

int32_t KeyPressQueue::InsertKbdPress(const KeyPressRecord* keys, uint32_t count, int32_t tag) {
  if (!keys && count != 0) return TE_INVALID_PARAM;
  if (pendingKeys_) return TE_FAIL;
  pendingKeys_ =
      filters_.Run<KeyPressRecord>(session_.FilterHandle(), DataPacket<KeyPressRecord>::Make(keys, count, tag));
  if (pendingKeys_ && events_.HasHandlers(NEV_KEYPRESS)) {
    DataEventInfo info{pendingKeys_->Data(), pendingKeys_->Length(), pendingKeys_->Tag(), 0};
    events_.Fire(NEV_KEYPRESS, 0, reinterpret_cast<LPARAM>(&info));
  }
  return ProcessKeyPresses();
}

// The whole block goes to the emulation in one call; what the emulation did
// with the last key is the answer.
int32_t KeyPressQueue::ProcessKeyPresses() {
  if (inKeyPresses_) return TE_FAIL;
  if (!pendingKeys_) return TE_OK;
  inKeyPresses_ = true;
  uint8_t accepted = 1;
  DataPacket<KeyPressRecord>& block = *pendingKeys_;
  while (!block.Empty()) {
    const KeyPressRecord key = *block.Data();
    EmulLink& link = emulation_.Current();
    if (link.EmKeybPress) link.EmKeybPress(link.Handle, &key, static_cast<uint32_t>(block.Tag()), &accepted);
    session_.CaptureKeyPress(key);
    block.Consume(1);
  }
  pendingKeys_.reset();
  events_.AsyncNotify(NEV_KEYPRESSEMPTIED, 0, 0);
  inKeyPresses_ = false;
  return accepted != 0 ? TE_OK : TE_KEYNOTUSED;
}

}  // namespace ql
