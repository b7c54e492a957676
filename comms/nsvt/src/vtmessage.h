// The NS/VT virtual terminal protocol on the wire: the message header, the
// message kinds the module knows and the status words of replies. Every
// 16-bit field is big-endian; offsets count bytes from the message's start.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ql::nsvt {

// The room for one received message, and the most one may claim.
inline constexpr size_t kMessageCapacity = 2500;
// The shortest message: the header up to the reference.
inline constexpr size_t kShortestMessage = 8;
// A read reply's fixed part before the typed bytes.
inline constexpr size_t kReadReplyHeader = 14;
// The longest message the module sends: a read reply with a full block.
inline constexpr size_t kLongestOutgoing = kMessageCapacity + kReadReplyHeader;

// Header fields.
inline constexpr size_t kLengthAt = 0;
inline constexpr size_t kProtocolAt = 2;
inline constexpr size_t kTypeAt = 3;
inline constexpr size_t kUnusedAt = 4;
inline constexpr size_t kCodeAt = 5;
inline constexpr size_t kReferenceAt = 6;
inline constexpr size_t kWord1At = 8;
inline constexpr size_t kWord2At = 10;

// The only protocol byte processed, and the one the module sends.
inline constexpr uint8_t kProtocol = 2;
// Messages of higher type or code are dropped.
inline constexpr uint8_t kHighestType = 11;
inline constexpr uint8_t kHighestCode = 3;

// Status words of replies.
inline constexpr uint16_t kStatusDone = 0x8000;
inline constexpr uint16_t kStatusFailed = 0x4000;
inline constexpr uint16_t kStatusNotImplemented = 0x2000;
inline constexpr uint16_t kStatusInvalid = 0x0800;
// Second words: a read ended by an abort, a write the module cannot take,
// a write longer than its message, a block shorter than asked.
inline constexpr uint16_t kStatusAborted = 0x0400;
inline constexpr uint16_t kStatusNoRoom = 0x0200;
inline constexpr uint16_t kStatusTruncated = 0x0020;
inline constexpr uint16_t kStatusShortBlock = 0x0008;

// Write flags of a write data request.
inline constexpr uint16_t kWriteCarriageControl = 0x8000;
inline constexpr uint16_t kWriteSpacingBefore = 0x4000;
inline constexpr uint16_t kWritePrompt = 0x2000;
inline constexpr uint16_t kWriteAcknowledge = 0x1000;
// Read flags of a read data request: no LF echo after the CR that ends it.
inline constexpr uint16_t kReadNoLineFeedEcho = 0x2000;

inline uint16_t Word(const uint8_t* message, size_t at) {
  return static_cast<uint16_t>(message[at] << 8 | message[at + 1]);
}

inline void PutWord(uint8_t* message, size_t at, uint16_t value) {
  message[at] = static_cast<uint8_t>(value >> 8);
  message[at + 1] = static_cast<uint8_t>(value);
}

}  // namespace ql::nsvt
