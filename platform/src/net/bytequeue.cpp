/*
 * Holds the queued bytes between head_ and tail_ in one vector. Taking bytes only advances head_;
 * the gap this leaves is closed by the next FreeSpace, or vanishes when the queue runs empty and
 * both offsets return to 0.
 */
#include "bytequeue.h"

#include <algorithm>
#include <cstring>

namespace ql::net {

namespace {

// Storage a queue starts with; it doubles while more is needed.
constexpr size_t kInitialStorage = 4096;

}  // namespace

void ByteQueue::Reset(size_t limit) {
  Clear();
  limit_ = limit;
  storage_.clear();
  storage_.shrink_to_fit();
}

std::span<uint8_t> ByteQueue::FreeSpace() {
  // This move, like the resize below, makes spans from earlier Front calls stale.
  if (head_ > 0) {
    std::memmove(storage_.data(), storage_.data() + head_, Size());
    tail_ -= head_;
    head_ = 0;
  }
  // With a limit of 10000 the storage goes 4096, 8192, 10000.
  if (tail_ == storage_.size() && storage_.size() < limit_)
    storage_.resize(std::min(limit_, std::max(kInitialStorage, storage_.size() * 2)));
  return {storage_.data() + tail_, storage_.size() - tail_};
}

void ByteQueue::Drop(size_t count) {
  head_ += std::min(count, Size());
  if (head_ == tail_) Clear();
}

size_t ByteQueue::Take(void* out, size_t size) {
  const size_t count = std::min(size, Size());
  if (count == 0) return 0;
  std::memcpy(out, storage_.data() + head_, count);
  head_ += count;
  if (head_ == tail_) Clear();
  return count;
}

void ByteQueue::TakeAll(std::vector<uint8_t>& out) {
  out.insert(out.end(), storage_.begin() + static_cast<ptrdiff_t>(head_),
             storage_.begin() + static_cast<ptrdiff_t>(tail_));
  Clear();
}

}  // namespace ql::net
