// Turns host bytes that arrive one at a time as UTF-8 into UTF-16 units.
// Every ill-formed sequence (a stray continuation byte, a lead byte that
// cannot start a sequence, a sequence cut short by a byte that does not
// continue it, an overlong form, a surrogate) and every character beyond
// U+FFFF becomes U+FFFD; a byte that cut a sequence short is then decoded
// on its own.
#pragma once

#include <cstdint>

namespace ql {

class Utf8Decoder {
 public:
  static constexpr char16_t kNone = 0xFFFF;
  static constexpr char16_t kReplacement = 0xFFFD;

  // Up to two units for one byte: `first` and `second`, kNone where there
  // is none (a sequence still incomplete gives none).
  struct Units {
    char16_t first = kNone;
    char16_t second = kNone;
  };
  Units Decode(uint8_t byte);

  void Reset() { pending_ = 0; }
  // No sequence begun: a byte below 0x80 decodes to itself.
  bool Idle() const { return pending_ == 0; }

 private:
  // A byte with nothing pending.
  char16_t Start(uint8_t byte);

  uint32_t pending_ = 0;  // continuation bytes still expected
  uint32_t value_ = 0;
  uint32_t minimum_ = 0;  // the smallest value of the sequence's length
};

}  // namespace ql
