// A sparse map from UTF-16 code units below 0xFF00 to a byte: which
// box-drawing shape the terminal window draws for a character. Pages of
// 256 entries are allocated when their first value is set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace ql {

struct CharByteEntry {
  char16_t code;
  uint8_t value;
};

class CharByteMap {
 public:
  // The box-drawing characters U+2500 to U+2570 with their shape codes.
  static std::span<const CharByteEntry> DefaultTable();

  // With the defaults.
  CharByteMap();

  // 0, or -1 for a code above 0xFEFF.
  int32_t Set(char16_t code, uint8_t value);
  // 0 for a code without a value.
  uint8_t Get(char16_t code) const;
  void Clear();
  // Clear, then the defaults.
  void Reset();
  // Sets each entry up to the first with value 0.
  void LoadTable(std::span<const CharByteEntry> table);
  size_t PageCount() const;

 private:
  static constexpr size_t kPages = 0xFF;
  std::array<std::unique_ptr<std::array<uint8_t, 256>>, kPages> pages_;
};

}  // namespace ql
