#include "display/charbytemap.h"

#include <algorithm>
#include <vector>

namespace ql {

namespace {

// Shape codes: 1 to 11 the single-line vertical, horizontal, corners (top
// left, top right, bottom left, bottom right), tees (right, left, bottom,
// top) and cross; 12 to 39 the double-line and mixed forms.
std::vector<CharByteEntry> BuildDefaults() {
  std::vector<CharByteEntry> table;
  const auto add = [&](char16_t first, char16_t last, uint8_t shape) {
    for (char16_t code = first; code <= last; ++code) table.push_back({code, shape});
  };
  static constexpr uint8_t kLightAndHeavy[] = {2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1};
  for (char16_t i = 0; i < 12; ++i) add(0x2500 + i, 0x2500 + i, kLightAndHeavy[i]);
  add(0x250C, 0x250F, 3);
  add(0x2510, 0x2513, 4);
  add(0x2514, 0x2517, 5);
  add(0x2518, 0x251B, 6);
  add(0x251C, 0x2523, 8);
  add(0x2524, 0x252B, 7);
  add(0x252C, 0x2533, 10);
  add(0x2534, 0x253B, 9);
  add(0x253C, 0x254B, 11);
  static constexpr uint8_t kFrom254C[] = {2,  2,  1,  1,  13, 12, 23, 32, 14, 24, 33, 15, 25, 34, 16, 26, 35, 17, 28,
                                          37, 19, 27, 36, 18, 30, 39, 21, 29, 38, 20, 31, 30, 22, 3,  4,  6,  5};
  for (char16_t i = 0; i < sizeof kFrom254C; ++i) add(0x254C + i, 0x254C + i, kFrom254C[i]);
  return table;
}

}  // namespace

std::span<const CharByteEntry> CharByteMap::DefaultTable() {
  static const std::vector<CharByteEntry> table = BuildDefaults();
  return table;
}

CharByteMap::CharByteMap() { LoadTable(DefaultTable()); }

int32_t CharByteMap::Set(char16_t code, uint8_t value) {
  if (code >= 0xFF00) return -1;
  auto& page = pages_[code >> 8];
  if (!page) page = std::make_unique<std::array<uint8_t, 256>>();
  (*page)[code & 0xFF] = value;
  return 0;
}

uint8_t CharByteMap::Get(char16_t code) const {
  if (code >= 0xFF00) return 0;
  const auto& page = pages_[code >> 8];
  return page ? (*page)[code & 0xFF] : 0;
}

void CharByteMap::Clear() {
  for (auto& page : pages_) page.reset();
}

void CharByteMap::Reset() {
  Clear();
  LoadTable(DefaultTable());
}

void CharByteMap::LoadTable(std::span<const CharByteEntry> table) {
  for (const CharByteEntry& entry : table) {
    if (entry.value == 0) break;
    Set(entry.code, entry.value);
  }
}

size_t CharByteMap::PageCount() const {
  return static_cast<size_t>(std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return !!page; }));
}

}  // namespace ql
