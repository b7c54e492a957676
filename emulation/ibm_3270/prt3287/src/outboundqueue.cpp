#include "prt3287/outboundqueue.h"

namespace ql::ibm3270 {

std::optional<uint8_t> OutboundQueue::Head() const {
  if (values_.empty()) return std::nullopt;
  return values_.front();
}

void OutboundQueue::Sent() {
  if (!values_.empty()) values_.pop_front();
  failures_ = 0;
}

void OutboundQueue::Failed() {
  if (++failures_ > kMaxFailures) Clear();
}

void OutboundQueue::Clear() {
  values_.clear();
  failures_ = 0;
}

}  // namespace ql::ibm3270
