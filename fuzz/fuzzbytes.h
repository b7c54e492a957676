// Choices a fuzz target takes from its input, one byte at a time. Once the
// bytes are used up every choice is 0, so that choice 0 is always the plain
// one (a server that answers as it should, no further call).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ql::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }
  uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  // A number below count (count at least 1).
  size_t Below(size_t count) { return Byte() % count; }
  // A number up to limit, from two bytes.
  size_t Upto(size_t limit) {
    const size_t value = (static_cast<size_t>(Byte()) << 8) | Byte();
    return value % (limit + 1);
  }
  // length bytes; zeros once the input is used up.
  std::string Take(size_t length) {
    std::string bytes;
    bytes.reserve(length);
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(Byte());
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace ql::fuzz
