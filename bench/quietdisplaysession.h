// The session behind a display in the display benchmarks: it listens to
// nothing, takes every emulation event and has a scratch config directory.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "display/display.h"

namespace ql::bench {

class QuietSession : public TDisplaySessionLink {
 public:
  bool HasEventHandlers(int32_t) override { return false; }
  // As a session's event caller does, the display is given a count of
  // clients (none here) to read instead of asking on every change.
  const std::atomic<uint32_t>* EventHandlerCount(int32_t) override { return NoClientCount(); }
  void FireEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEventData(int32_t, uint64_t, const void*, uint32_t) override {}
  void QueueImageChanged(const ImageChangeInfo&, int32_t) override {}
  bool EmulationEventFlag(int32_t) override { return true; }
  void EmulationClearScreen() override {}
  void SendCommsMessage(uint32_t, WPARAM, LPARAM) override {}
  void RecordKeyboardState(int32_t) override {}
  bool ClearScreenBuffer() override { return false; }
  std::u16string LineDrawOverride(std::u16string_view) override { return {}; }
  std::u16string UserLocalConfigDir() override { return u"/tmp"; }
  void AddError(int32_t, const std::u16string&) override {}
  TDebugLog* TraceLog() override { return nullptr; }
};

}  // namespace ql::bench
