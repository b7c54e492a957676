#include "stratus/localinputqueue.h"

namespace ql::stratus {

bool LocalInputQueue::Append(std::u16string_view text) {
  if (text.size() > kCapacity - count_) return false;
  for (char16_t c : text) ring_[(first_ + count_++) % kCapacity] = c;
  return true;
}

char16_t LocalInputQueue::Take() {
  const char16_t c = ring_[first_];
  first_ = (first_ + 1) % kCapacity;
  --count_;
  return c;
}

}  // namespace ql::stratus
