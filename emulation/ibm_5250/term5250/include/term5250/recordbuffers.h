// The buffers of the host record path: the received record, one 16-bit
// entry per byte, and the reply being built, both sized by the packet-size
// setting in kilobytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ql::ibm5250 {

class RecordBuffers {
 public:
  static constexpr int32_t kFallbackKilobytes = 4;

  // Both buffers made afresh (zeroed) for the size; when that fails, for
  // the fallback size. The size used, or 0 when neither could be made
  // (the buffers are then empty).
  int32_t Allocate(int32_t kilobytes);
  // The size the buffers were made for; 0 before.
  int32_t Kilobytes() const { return kilobytes_; }
  size_t PacketEntries() const { return packet_.size(); }
  size_t ReplyBytes() const { return reply_.size(); }
  uint16_t* Packet() { return packet_.data(); }
  uint8_t* Reply() { return reply_.data(); }
  void Free();

 private:
  bool Make(int32_t kilobytes);

  std::vector<uint16_t> packet_;
  std::vector<uint8_t> reply_;
  int32_t kilobytes_ = 0;
};

}  // namespace ql::ibm5250
