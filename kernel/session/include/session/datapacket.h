// One block of a session's data: bytes from or for the host, key-press
// records or key text. The block owns a buffer whose size is fixed when it
// is made; the data not yet consumed starts at the data pointer and runs for
// `Length` elements. The tag says who produced the data; host input also
// carries the status the comms module read it with.
//
// Blocks are made on demand and freed when released, except the session's
// own host-input block, which lives as long as the session and is only
// emptied when released. `Ptr` releases whichever it holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ql {

template <typename Element>
class DataPacket {
 public:
  struct Releaser {
    void operator()(DataPacket* packet) const {
      if (packet->heapOwned_)
        delete packet;
      else
        packet->Clear();
    }
  };
  using Ptr = std::unique_ptr<DataPacket, Releaser>;

  // A block made on demand: room for the larger of `length` and `capacity`
  // elements, holding a copy of the data.
  static Ptr Make(const Element* data, size_t length, int32_t tag, size_t capacity = 0, int32_t status = 0) {
    Ptr packet(new DataPacket(std::max(length, capacity), tag, true));
    packet->status_ = status;
    packet->Append(data, length);
    return packet;
  }

  // A block that stays when released (the session's own input block).
  DataPacket(size_t capacity, int32_t tag) : DataPacket(capacity, tag, false) {}
  DataPacket(const DataPacket&) = delete;
  DataPacket& operator=(const DataPacket&) = delete;

  const Element* Data() const { return buffer_.get() + offset_; }
  // The whole buffer, for reading data straight into it.
  Element* Buffer() { return buffer_.get(); }
  size_t Capacity() const { return size_; }
  size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  // Room left after the elements written so far.
  size_t FreeSpace() const { return size_ - written_; }
  int32_t Tag() const { return tag_; }
  int32_t Status() const { return status_; }

  // The first n elements of the buffer (at most its size) become the data,
  // with the tag.
  void Reset(size_t n, int32_t tag) {
    written_ = length_ = std::min(n, size_);
    tag_ = tag;
    offset_ = 0;
  }
  void Assign(size_t n, int32_t status, int32_t tag) {
    status_ = status;
    Reset(n, tag);
  }
  // Copies what fits after the elements written so far; the number copied.
  size_t Append(const Element* data, size_t n) {
    const size_t copied = std::min(n, FreeSpace());
    if (copied != 0) std::copy_n(data, copied, buffer_.get() + written_);
    written_ += copied;
    length_ += copied;
    return copied;
  }
  size_t AppendWithStatus(const Element* data, size_t n, int32_t status) {
    status_ = status;
    return Append(data, n);
  }
  // Empty again, the status and tag kept.
  void Rewind() { offset_ = written_ = length_ = 0; }
  void Clear() {
    status_ = 0;
    Rewind();
  }
  // The first n elements of the data (at most all) are taken.
  void Consume(size_t n) {
    const size_t taken = std::min(n, length_);
    offset_ += taken;
    length_ -= taken;
  }

 private:
  DataPacket(size_t size, int32_t tag, bool heapOwned)
      : buffer_(std::make_unique_for_overwrite<Element[]>(size)), size_(size), tag_(tag), heapOwned_(heapOwned) {}

  std::unique_ptr<Element[]> buffer_;
  size_t size_;
  size_t offset_ = 0;
  size_t written_ = 0;
  size_t length_ = 0;
  int32_t tag_;
  int32_t status_ = 0;
  bool heapOwned_;
};

}  // namespace ql
