// One block that reached the library's reply window: a server's reply
// (the HllapiReply head, then its data) or its answer to the enquiry. Every
// field is read within the block's bytes, whatever the block claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32types.h"

namespace ql::hllapi {

class ReplyBlock {
 public:
  ReplyBlock() = default;
  // A copy of the bytes; `named` is the window an enquiry answer names, as
  // the reply window found it (null for other blocks).
  ReplyBlock(const void* bytes, size_t size, HWND named);

  // The return code at offset 0; 0 for a block too short to hold one.
  int32_t ReturnCode() const;
  // The data length field at offset 24 (0 when the block is shorter); its
  // low 16 bits are the number functions hand back.
  uint32_t Length() const;
  uint16_t Number() const { return static_cast<uint16_t>(Length()); }
  // The data at offset 28: as many bytes as the length field says, no
  // further than the block's end.
  std::string_view Data() const;
  HWND Named() const { return named_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  int32_t Int32At(size_t offset) const;

  std::vector<uint8_t> bytes_;
  HWND named_ = nullptr;
};

}  // namespace ql::hllapi
