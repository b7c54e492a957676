// Key presses on their way to the emulation: a block at a time through the
// key-press filters, delivered key by key.
#pragma once

#include <cstdint>

#include "api/records.h"
#include "session/datapacket.h"
#include "session/filterchain.h"
#include "session/modulelinks.h"

namespace ql {

class TEventCaller;

// What the queue asks of its session.
class KeyPressSession {
 public:
  virtual ~KeyPressSession() = default;
  // The handle the filters are called with.
  virtual uint64_t FilterHandle() const = 0;
  // A key handed to the emulation, for the capture.
  virtual void CaptureKeyPress(const KeyPressRecord& key) = 0;
};

class KeyPressQueue {
 public:
  // The session, its emulation slot and its events are not owned.
  KeyPressQueue(KeyPressSession& session, ModuleSlot<EmulLink>& emulation, TEventCaller& events);
  KeyPressQueue(const KeyPressQueue&) = delete;
  KeyPressQueue& operator=(const KeyPressQueue&) = delete;

  // The keys through the key-press filters (NEV_KEYPRESS told of what comes
  // out) to the emulation at once: TE_OK; TE_KEYNOTUSED when the emulation
  // did not use the last key; TE_FAIL while a block is still pending or the
  // keys are being delivered.
  int32_t InsertKbdPress(const KeyPressRecord* keys, uint32_t count, int32_t tag);
  // Delivers the pending key presses to the emulation, each in turn.
  int32_t ProcessKeyPresses();
  // The key-press stream's filters.
  FilterChain& Filters() { return filters_; }

 private:
  KeyPressSession& session_;
  ModuleSlot<EmulLink>& emulation_;
  TEventCaller& events_;
  FilterChain filters_;
  // Key presses waiting for the emulation, and whether they are being
  // delivered.
  DataPacket<KeyPressRecord>::Ptr pendingKeys_;
  bool inKeyPresses_ = false;
};

}  // namespace ql
