// The keys the keyboard queues while the host has it locked, replayed in
// the order typed once the host lets the keyboard go. A ring of a fixed
// number of entries; with none, nothing is queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ql::ibm3270 {

// One key the keyboard queued while the host had it locked.
struct TypeAheadEntry {
  uint16_t character = 0;
  int32_t key = 0;
};

class TypeAheadQueue {
 public:
  // Room for `entries` keys (0: no type-ahead); what was queued is dropped.
  void Resize(size_t entries);
  void Reset();
  bool HasRoom() const { return !entries_.empty() && !full_; }
  bool Empty() const { return empty_; }
  // True when the queue became full with this entry; nothing is queued
  // without room.
  bool Push(const TypeAheadEntry& entry);
  // The oldest entry, taken from the queue; none when it is empty.
  std::optional<TypeAheadEntry> Take();
  // A full queue takes keys again (after a replay stopped part way).
  void ClearFull() { full_ = false; }

 private:
  std::vector<TypeAheadEntry> entries_;
  size_t read_ = 0;
  size_t write_ = 0;
  bool full_ = false;
  bool empty_ = true;
};

}  // namespace ql::ibm3270
