/*
 * A fixed-size ring of key events, first in and first out: Push writes at write_, Pop reads at
 * read_, and count_ tells full from empty when the two indexes meet.
 */
#include "termhp/hptypeahead.h"

#include <algorithm>
#include <new>

namespace ql::termhp {

bool TypeAheadQueue::Allocate(size_t size) {
  Free();
  try {
    ring_.assign(std::clamp<size_t>(size, 1, kLargest), PcKeyEvent{});
  } catch (const std::bad_alloc&) {
    ring_ = {};
    return false;
  }
  return true;
}

void TypeAheadQueue::Free() {
  ring_ = {};
  read_ = write_ = count_ = 0;
}

void TypeAheadQueue::Clear(uint32_t now) {
  std::fill(ring_.begin(), ring_.end(), PcKeyEvent{});
  read_ = write_ = count_ = 0;
  lastReplay_ = now;
}

bool TypeAheadQueue::Push(const PcKeyEvent& event) {
  // A ring without storage counts as full, so the modulo below never divides by zero.
  if (count_ >= ring_.size()) return false;
  ring_[write_] = event;
  write_ = (write_ + 1) % ring_.size();
  ++count_;
  return true;
}

PcKeyEvent TypeAheadQueue::Pop() {
  const PcKeyEvent event = ring_[read_];
  read_ = (read_ + 1) % ring_.size();
  --count_;
  return event;
}

}  // namespace ql::termhp
