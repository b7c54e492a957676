/*
 * A ring buffer of waiting keys, oldest out first; Push refuses when full, Pop needs at least one
 * entry.
 */
#include "tandem653/pendingkeys.h"

namespace ql::tandem {

bool PendingKeys::Push(const PcKeyEvent& event, int32_t key) {
  if (Full()) return false;
  entries_[(read_ + count_) % kCapacity] = {event, key};
  ++count_;
  return true;
}

PendingKey PendingKeys::Pop() {
  const PendingKey key = entries_[read_];
  read_ = (read_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace ql::tandem
