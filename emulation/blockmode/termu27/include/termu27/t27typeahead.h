// The keys typed while the T27's keyboard is locked: up to 80 key records,
// fed back through the session's key input when it unlocks. A replay stops
// after the first Transmit it fed back; the keys after it wait for the
// next unlock.
#pragma once

#include <array>
#include <cstdint>

#include "emulbase/keys.h"

namespace ql {
class EmulSession;
}

namespace ql::t27 {

class T27TypeAhead {
 public:
  static constexpr int32_t kEntries = 80;

  // The key kept (its emulation key in the record): false while replaying
  // or when the buffer is full.
  bool Store(const PcKeyEvent& event, int32_t key, bool stop);
  // The entries fed back up to and with the first that stops the replay;
  // those fed back are removed. Nothing while a replay runs.
  void Replay(EmulSession& session);
  // Replays until nothing is left, then empties the buffer.
  void Flush(EmulSession& session);
  void Clear();

  bool Replaying() const { return replaying_; }
  int32_t Count() const { return count_; }

 private:
  struct Entry {
    PcKeyEvent event;
    bool stop;
  };
  std::array<Entry, kEntries> entries_{};
  int32_t count_ = 0;
  bool replaying_ = false;
};

}  // namespace ql::t27
