// The characters keys put before the host's data: the strings of editing
// keys in local edit and of function keys the host programmed to act on the
// terminal, taken by the parser as if the host had sent them, first in
// first out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ql::stratus {

class LocalInputQueue {
 public:
  static constexpr size_t kCapacity = 256;

  // The text behind what waits; false, and nothing queued, when it does
  // not fit.
  bool Append(std::u16string_view text);
  bool Empty() const { return count_ == 0; }
  size_t Size() const { return count_; }
  // The first waiting character, taken out; the queue must not be empty.
  char16_t Take();
  void Clear() { first_ = count_ = 0; }

 private:
  std::array<char16_t, kCapacity> ring_{};
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace ql::stratus
