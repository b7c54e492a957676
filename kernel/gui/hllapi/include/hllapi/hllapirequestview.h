// One HLLAPI request block as a client sent it, read only within the bytes
// its record covers: the header fields of HllapiRequest and the data
// string. A length field beyond the data present is cut to it; a data
// string without its zero byte ends at the block's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/kernelmessages.h"
#include "platform/messages.h"

namespace ql {

class HllapiRequestView {
 public:
  // An incomplete block (fewer than the header's 28 bytes, or no bytes at
  // all) reads as empty and !Complete().
  explicit HllapiRequestView(const COPYDATASTRUCT& record);

  bool Complete() const { return complete_; }
  // The function number: the low 32 bits of dwData.
  uint32_t Function() const { return function_; }
  int32_t Value() const { return header_.value; }
  int32_t Options() const { return header_.options; }
  uint64_t Token() const { return header_.token; }
  // The length field, within 0 and the data bytes present.
  int32_t Length() const { return length_; }
  // The length field as the client set it, for functions that carry a
  // number in it.
  int32_t RawLength() const { return header_.length; }
  // Every data byte present (after the header, up to the block's end).
  std::string_view Bytes() const { return bytes_; }
  // The data string: up to its zero byte, or to the block's end.
  std::string_view Text() const { return text_; }
  // Data byte i, 0 beyond the data present.
  char Byte(size_t i) const { return i < bytes_.size() ? bytes_[i] : '\0'; }

 private:
  HllapiRequest header_{};
  uint32_t function_ = 0;
  bool complete_ = false;
  int32_t length_ = 0;
  std::string_view bytes_;
  std::string_view text_;
};

}  // namespace ql
