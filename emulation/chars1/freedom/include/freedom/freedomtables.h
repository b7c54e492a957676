// The Freedom module's static tables: its two character sets and its
// default tab stops.
#pragma once

#include <cstdint>
#include <span>

namespace ql::freedom {

// The character sets, in slot order: host codes from `first` on and the
// characters they show.
struct CharSetSource {
  const char16_t* name;
  uint16_t first;
  std::span<const uint16_t> images;
};
enum : int32_t { kAsciiCharSet = 0, kGraphicsCharSet = 1, kCharSetCount = 2 };
std::span<const CharSetSource> CharSets();

// Columns 8, 16, … 128, ended by -1.
std::span<const int32_t> DefaultTabs();

}  // namespace ql::freedom
