// A bounded queue of received bytes: filled at its end straight from the
// socket, taken from its front. Its storage grows with use up to the bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ql::net {

class ByteQueue {
 public:
  // Empties the queue and sets the most bytes it holds.
  void Reset(size_t limit);
  void Clear() { head_ = tail_ = 0; }

  size_t Size() const { return tail_ - head_; }
  bool IsEmpty() const { return head_ == tail_; }
  bool IsFull() const { return Size() >= limit_; }

  // Room at the end of the queue, in one piece (not always all the room
  // left); fill it, then Commit the count written.
  std::span<uint8_t> FreeSpace();
  void Commit(size_t count) { tail_ += count; }

  // The queued bytes, in one piece; Drop removes count of them from the
  // front.
  std::span<const uint8_t> Front() const { return {storage_.data() + head_, Size()}; }
  void Drop(size_t count);

  // Copies up to size bytes from the front into out and removes them.
  size_t Take(void* out, size_t size);
  // Moves every queued byte to the end of out.
  void TakeAll(std::vector<uint8_t>& out);

 private:
  std::vector<uint8_t> storage_;
  size_t limit_ = 0;
  size_t head_ = 0;
  size_t tail_ = 0;
};

}  // namespace ql::net
