// The printer's values for the host (the AIDs of the PA keys, the sense
// pairs the parsers queue on errors), sent one per periodic notification.
// A value the kernel does not take stays at the head; after more than 25
// failures in a row the queue is emptied.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace ql::ibm3270 {

class OutboundQueue {
 public:
  static constexpr int32_t kMaxFailures = 25;

  void Push(uint8_t value) { values_.push_back(value); }
  bool Empty() const { return values_.empty(); }
  size_t Size() const { return values_.size(); }
  std::optional<uint8_t> Head() const;
  // The head was taken by the kernel.
  void Sent();
  // The head was refused; the queue empties after too many refusals.
  void Failed();
  void Clear();

 private:
  std::deque<uint8_t> values_;
  int32_t failures_ = 0;
};

}  // namespace ql::ibm3270
