// The keys typed while the keyboard is locked, kept in their order to be
// replayed once it unlocks: a ring of key records, and the time of the
// last replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "emulbase/keys.h"

namespace ql::termhp {

class TypeAheadQueue {
 public:
  // The most keys a queue holds, whatever the setting asks.
  static constexpr size_t kLargest = 32767;

  // Room for `size` keys, none kept; false, with no room, when the memory
  // cannot be had.
  bool Allocate(size_t size);
  void Free();
  bool Allocated() const { return !ring_.empty(); }
  // The keys gone; the last replay now.
  void Clear(uint32_t now);
  // The key behind the others; false when the queue is full or has no room.
  bool Push(const PcKeyEvent& event);
  // The oldest key, taken out; only while Count() is above 0.
  PcKeyEvent Pop();
  size_t Count() const { return count_; }
  uint32_t LastReplay() const { return lastReplay_; }
  void NoteReplay(uint32_t now) { lastReplay_ = now; }

 private:
  std::vector<PcKeyEvent> ring_;
  size_t read_ = 0;
  size_t write_ = 0;
  size_t count_ = 0;
  uint32_t lastReplay_ = 0;
};

}  // namespace ql::termhp
