#include "framework/scrambler.h"

#include <cstdint>

#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kKeyLength = 60;

// Shared by every module: values stored with another table read back as
// garbage, so the table never changes.
constexpr uint8_t ScrambleKey[kKeyLength] = {
    0x9C, 0xD2, 0xC6, 0x57, 0x43, 0xD0, 0x27, 0x5E, 0xB8, 0xC2, 0xDE, 0x5F,
    0x56, 0x05, 0x3C, 0xB4, 0xAE, 0x4E, 0xE7, 0x99, 0x20, 0xDE, 0x0D, 0x69,
    0x5C, 0xC0, 0x4D, 0xAF, 0x9B, 0x16, 0x2F, 0x20, 0x08, 0x34, 0x54, 0x01,
    0x3D, 0x4D, 0x4E, 0xD4, 0x6B, 0x67, 0x36, 0xD2, 0xFA, 0x77, 0xA0, 0xB0,
    0xBB, 0xAA, 0x60, 0x6A, 0xF0, 0xF9, 0xD7, 0xFE, 0x40, 0xDC, 0xB6, 0x0F,
};

constexpr std::u16string_view kMarker = u"q!";
constexpr size_t kCheckLength = 2;
constexpr size_t kHeaderLength = kCheckLength + 2;

constexpr char16_t kLowNibbleBase = u'8';
constexpr char16_t kHighNibbleBase = u'c';

}  // namespace

std::u16string ScrambleCheck(std::u16string_view text) {
  uint16_t sum = 0;
  for (const char16_t unit : text) sum = static_cast<uint16_t>(sum + unit);
  return {static_cast<char16_t>((sum & 63) + 33), static_cast<char16_t>(((sum >> 6) & 63) + 33)};
}

std::u16string ScrambleBytes(std::u16string_view text) {
  std::string bytes;
  if (!ql::Utf16ToLatin1(text, bytes)) return {};
  std::u16string scrambled;
  scrambled.reserve(bytes.size() * 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t e = static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) + ScrambleKey[i % kKeyLength]);
    scrambled += static_cast<char16_t>((e & 15) + kLowNibbleBase);
    scrambled += static_cast<char16_t>((e >> 4) + kHighNibbleBase);
  }
  return scrambled;
}

std::u16string UnscrambleBytes(std::u16string_view scrambled) {
  std::string bytes;
  bytes.reserve(scrambled.size() / 2);
  for (size_t j = 0; 2 * j + 1 < scrambled.size(); ++j) {
    const unsigned low = static_cast<unsigned>(scrambled[2 * j] - kLowNibbleBase);
    const unsigned high = static_cast<unsigned>(scrambled[2 * j + 1] - kHighNibbleBase);
    bytes += static_cast<char>(static_cast<uint8_t>(low + 16 * high - ScrambleKey[j % kKeyLength]));
  }
  return ql::Latin1ToUtf16(bytes);
}

std::u16string ScrambleText(std::u16string_view value) {
  if (value.empty()) return {};
  const std::u16string scrambled = ScrambleBytes(value);
  return ScrambleCheck(scrambled) + std::u16string(kMarker) + scrambled;
}

std::u16string UnscrambleText(std::u16string_view stored) {
  if (stored.size() < kHeaderLength) return std::u16string(stored);
  const std::u16string_view scrambled = stored.substr(kHeaderLength);
  if (stored.substr(0, kCheckLength) != ScrambleCheck(scrambled) || stored.substr(kCheckLength, 2) != kMarker)
    return std::u16string(stored);
  return UnscrambleBytes(scrambled);
}

}  // namespace ql
