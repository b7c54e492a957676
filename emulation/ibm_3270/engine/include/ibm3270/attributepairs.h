// The attribute pairs the receiver gathers for Start Field Extended and
// Modify Field, up to the range of their count byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ql::ibm3270 {

// An attribute pair of Start Field Extended, Modify Field or Set Attribute.
struct AttributePair {
  uint8_t type;
  uint8_t value;
};

class AttributePairList {
 public:
  static constexpr size_t kCapacity = 255;

  void Clear() { count_ = 0; }
  // False when the list is full.
  bool Add(uint8_t type, uint8_t value) {
    if (count_ >= pairs_.size()) return false;
    pairs_[count_++] = {type, value};
    return true;
  }
  std::span<const AttributePair> Pairs() const { return {pairs_.data(), count_}; }

 private:
  std::array<AttributePair, kCapacity> pairs_{};
  size_t count_ = 0;
};

}  // namespace ql::ibm3270
