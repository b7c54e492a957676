// A session's own copy of a default key-string table, whose texts it may
// change in place (the turnaround character at their ends) without reaching
// another session. The entries point into the copy's own texts; a table
// longer than the capacity keeps its first Capacity entries.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "emulbase/keys.h"

namespace ql {

template <size_t Capacity>
class OwnedKeyStrings {
 public:
  explicit OwnedKeyStrings(std::span<const KeyStringEntry> defaults)
      : count_(std::min(defaults.size(), Capacity)) {
    for (size_t i = 0; i < count_; ++i) {
      texts_[i] = defaults[i].text;
      entries_[i] = {defaults[i].key, texts_[i]};
    }
  }
  OwnedKeyStrings(const OwnedKeyStrings&) = delete;
  OwnedKeyStrings& operator=(const OwnedKeyStrings&) = delete;

  std::span<const KeyStringEntry> Entries() const { return {entries_.data(), count_}; }
  // The key's text, none when the table has no entry for it.
  std::optional<std::u16string_view> Find(int32_t key) const {
    for (size_t i = 0; i < count_; ++i)
      if (entries_[i].key == key) return entries_[i].text;
    return std::nullopt;
  }
  // The last character of the key's text; false when it has none.
  bool SetLast(int32_t key, char16_t character) {
    for (size_t i = 0; i < count_; ++i) {
      if (entries_[i].key != key || texts_[i].empty()) continue;
      texts_[i].back() = character;
      return true;
    }
    return false;
  }

 private:
  std::array<std::u16string, Capacity> texts_{};
  std::array<KeyStringEntry, Capacity> entries_{};
  size_t count_ = 0;
};

}  // namespace ql
