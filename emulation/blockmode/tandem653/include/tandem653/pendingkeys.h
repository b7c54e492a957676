// The keys typed while the keyboard is locked or a host block is under
// way: a ring of 100, taken in the order they were typed once the keyboard
// is free again. Each entry is a copy of the key's data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "emulbase/keys.h"

namespace ql::tandem {

struct PendingKey {
  PcKeyEvent event;
  int32_t key;
};

class PendingKeys {
 public:
  static constexpr size_t kCapacity = 100;

  // False, and nothing kept, when 100 keys wait.
  bool Push(const PcKeyEvent& event, int32_t key);
  // The oldest key, taken out; only while not Empty().
  PendingKey Pop();
  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ == kCapacity; }
  size_t Count() const { return count_; }

 private:
  std::array<PendingKey, kCapacity> entries_{};
  size_t read_ = 0;
  size_t count_ = 0;
};

}  // namespace ql::tandem
