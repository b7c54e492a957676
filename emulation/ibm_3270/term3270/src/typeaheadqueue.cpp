/*
 * Holds entries in a fixed ring, first in, first out; equal indices mean either empty or full, so
 * two flags tell these apart.
 */
#include "term3270/typeaheadqueue.h"

namespace ql::ibm3270 {

void TypeAheadQueue::Resize(size_t entries) {
  if (entries > 0) {
    entries_.assign(entries, {});
  } else {
    entries_.clear();
    entries_.shrink_to_fit();
  }
  Reset();
}

void TypeAheadQueue::Reset() {
  read_ = write_ = 0;
  empty_ = true;
  full_ = false;
}

// Returns true both when the entry took the last slot and when it was dropped for lack of room.
bool TypeAheadQueue::Push(const TypeAheadEntry& entry) {
  if (!HasRoom()) return true;
  entries_[write_] = entry;
  write_ = (write_ + 1) % entries_.size();
  empty_ = false;
  full_ = write_ == read_;
  return full_;
}

std::optional<TypeAheadEntry> TypeAheadQueue::Take() {
  if (empty_ || entries_.empty()) return std::nullopt;
  const TypeAheadEntry entry = entries_[read_];
  read_ = (read_ + 1) % entries_.size();
  if (read_ == write_) empty_ = true;
  full_ = false;
  return entry;
}

}  // namespace ql::ibm3270
