// The framing of NS/VT messages on a byte stream: each message starts with
// its length, header included. Received bytes collect in a buffer of one
// message's capacity; a message is taken out once it is complete. A length
// field below the shortest message or at the capacity and above breaks the
// stream: the framer then takes nothing more.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vtmessage.h"

namespace ql::nsvt {

class VtFramer {
 public:
  // Where the next received bytes go, and how many fit.
  uint8_t* FreeSpace() { return buffer_.data() + filled_; }
  size_t FreeCount() const { return broken_ ? 0 : buffer_.size() - filled_; }
  // The bytes written at FreeSpace.
  void Received(size_t count);
  // Moves the next complete message to `message` (room for
  // kMessageCapacity bytes); its length, 0 when none is complete.
  size_t Take(uint8_t* message);
  bool HasMessage() const;
  // Whether a length field broke the stream, and that length.
  bool Broken() const { return broken_; }
  uint16_t BadLength() const { return badLength_; }

 private:
  // The length of the first message when its length field is there.
  bool FirstLength(size_t& length) const;
  void CheckFirst();

  std::array<uint8_t, kMessageCapacity> buffer_{};
  size_t filled_ = 0;
  bool broken_ = false;
  uint16_t badLength_ = 0;
};

}  // namespace ql::nsvt
