/*
 * Keeps its own copy of one reply and reads the HllapiReply header and the data behind it with
 * bounds checks, so a short block gives zeros and empty data.
 */
#include "hllapilib/replyblock.h"

#include <algorithm>
#include <cstring>

#include "api/kernelmessages.h"

namespace ql::hllapi {

ReplyBlock::ReplyBlock(const void* bytes, size_t size, HWND named) : named_(named) {
  if (bytes && size) bytes_.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
}

int32_t ReplyBlock::Int32At(size_t offset) const {
  int32_t value = 0;
  if (offset + sizeof value <= bytes_.size()) memcpy(&value, bytes_.data() + offset, sizeof value);
  return value;
}

int32_t ReplyBlock::ReturnCode() const { return Int32At(offsetof(HllapiReply, returnCode)); }

uint32_t ReplyBlock::Length() const { return static_cast<uint32_t>(Int32At(offsetof(HllapiReply, length))); }

std::string_view ReplyBlock::Data() const {
  if (bytes_.size() <= sizeof(HllapiReply)) return {};
  const size_t available = bytes_.size() - sizeof(HllapiReply);
  // The length field is cut to what came: 100 with 40 bytes after the header gives 40. The view
  // lasts as long as the block.
  return {reinterpret_cast<const char*>(bytes_.data()) + sizeof(HllapiReply), std::min<size_t>(Length(), available)};
}

}  // namespace ql::hllapi
