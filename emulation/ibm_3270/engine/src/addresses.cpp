/*
 * Converts between the two-byte buffer addresses of the data stream and the linear positions the
 * engine works with, and moves the engine's current address. Decoding and encoding both follow
 * binary_, which selects plain 16-bit addresses over the 6-bit form.
 */
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// The 3270 address code of each 6-bit value.
constexpr std::array<uint8_t, 64> kAddressCodes{
    0x40, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
};

}  // namespace

void Engine::SetBufferAddress(int32_t address) {
  if (!HasSpace()) return;
  // Most addresses are in range and need no division.
  address_ = address >= 0 && address < count_ ? address : Wrapped(address);
  // Arriving at position 0 counts as a wrap, whether 0 was asked for or reached by wrapping,
  // unless wraps are suppressed or a reply is awaited.
  if (address_ == 0 && !suppressWrap_ && !awaitingReply_) wrap_ = true;
}

uint16_t Engine::DecodeBufferAddress(uint8_t first, uint8_t second) const {
  int32_t address;
  if (binary_ || (first & 0xC0) == 0x00) {
    address = first * 256 + second;
  } else if ((first & 0xC0) == 0x80) {
    return kInvalidAddress;
  } else {
    // Six bits come from each byte: 0xC1 0x50 gives 1 * 64 + 16 = 80, and encoding 80 yields the
    // same two bytes.
    address = (first & 0x3F) * 64 + (second & 0x3F);
  }
  if (address > screenRows_ * screenColumns_) return kInvalidAddress;
  return static_cast<uint16_t>(address);
}

std::array<uint8_t, 2> Engine::EncodeBufferAddress(int32_t address) const {
  if (binary_) return {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
  return {kAddressCodes[(address >> 6) & 0x3F], kAddressCodes[address & 0x3F]};
}

}  // namespace ql::ibm3270
