#include "utf8decoder.h"

namespace ql {

char16_t Utf8Decoder::Start(uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC2 && byte <= 0xDF) {
    pending_ = 1;
    value_ = byte & 0x1F;
    minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = 2;
    value_ = byte & 0x0F;
    minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = 3;
    value_ = byte & 0x07;
    minimum_ = 0x10000;
  } else {
    return kReplacement;  // a continuation byte, or a lead that starts nothing
  }
  return kNone;
}

Utf8Decoder::Units Utf8Decoder::Decode(uint8_t byte) {
  if (pending_ == 0) return {Start(byte)};
  if ((byte & 0xC0) != 0x80) {
    pending_ = 0;
    return {kReplacement, Start(byte)};
  }
  value_ = (value_ << 6) | (byte & 0x3F);
  if (--pending_ > 0) return {};
  const bool surrogate = value_ >= 0xD800 && value_ <= 0xDFFF;
  if (value_ < minimum_ || surrogate || value_ > 0xFFFF) return {kReplacement};
  return {static_cast<char16_t>(value_)};
}

}  // namespace ql
