#include "vtframer.h"

#include <cstring>

namespace ql::nsvt {

bool VtFramer::FirstLength(size_t& length) const {
  if (filled_ < 2) return false;
  length = Word(buffer_.data(), kLengthAt);
  return true;
}

// Only the first message's length is looked at: messages behind a broken
// one are never taken, and those before it were taken already.
void VtFramer::CheckFirst() {
  size_t length = 0;
  if (broken_ || !FirstLength(length)) return;
  if (length < kShortestMessage || length >= kMessageCapacity) {
    broken_ = true;
    badLength_ = static_cast<uint16_t>(length);
  }
}

void VtFramer::Received(size_t count) {
  filled_ += count < buffer_.size() - filled_ ? count : buffer_.size() - filled_;
  CheckFirst();
}

bool VtFramer::HasMessage() const {
  size_t length = 0;
  return !broken_ && FirstLength(length) && filled_ >= length;
}

size_t VtFramer::Take(uint8_t* message) {
  if (!HasMessage()) return 0;
  const size_t length = Word(buffer_.data(), kLengthAt);
  std::memcpy(message, buffer_.data(), length);
  std::memmove(buffer_.data(), buffer_.data() + length, filled_ - length);
  filled_ -= length;
  CheckFirst();
  return length;
}

}  // namespace ql::nsvt
