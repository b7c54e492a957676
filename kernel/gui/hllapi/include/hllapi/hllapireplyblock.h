// A reply block of the HLLAPI window protocol: the HllapiReply head, then
// the data, data length + 31 bytes in all, zero-filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "api/kernelmessages.h"

namespace ql {

class HllapiReplyBlock {
 public:
  // Room for dataLength bytes (at least one); the head's length field is
  // dataLength.
  explicit HllapiReplyBlock(size_t dataLength);

  void SetReturnCode(int32_t code) { Put(offsetof(HllapiReply, returnCode), code); }
  // The number a reply without data returns, or the data's length.
  void SetNumber(int32_t number) { Put(offsetof(HllapiReply, length), number); }
  void SetMarker(int32_t marker) { Put(offsetof(HllapiReply, marker), marker); }
  uint8_t* Data() { return bytes_.data() + sizeof(HllapiReply); }
  // The data's room.
  size_t DataLength() const { return bytes_.size() - kHllapiReplyExtraBytes; }
  const uint8_t* Bytes() const { return bytes_.data(); }
  size_t Size() const { return bytes_.size(); }

 private:
  void Put(size_t offset, int32_t value) { memcpy(bytes_.data() + offset, &value, sizeof value); }

  std::vector<uint8_t> bytes_;
};

}  // namespace ql
