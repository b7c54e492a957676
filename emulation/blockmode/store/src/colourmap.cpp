/*
 * Keeps a table of byte entries, each with a foreground in its low four bits and a background in
 * its high four. Changes go through Reset and SetEntry, which renew the map's stamp; SetEntries
 * parses a text and stores through SetEntry.
 */
#include "blockstore/colourmap.h"

#include <atomic>
#include <optional>

namespace ql::block {
namespace {

// The second modulo brings negatives into range: -1 gives the last entry.
int32_t Wrapped(int32_t index) { return ((index % ColourMap::kEntries) + ColourMap::kEntries) % ColourMap::kEntries; }

// The number an item of a configuration text holds, blanks around it
// allowed; none unless it is 0 to 255.
std::optional<uint8_t> EntryValue(std::u16string_view item) {
  while (!item.empty() && item.front() == u' ') item.remove_prefix(1);
  while (!item.empty() && item.back() == u' ') item.remove_suffix(1);
  // Three digits at most keep the sum below from overflowing, so "0007" is refused too.
  if (item.empty() || item.size() > 3) return std::nullopt;
  int32_t value = 0;
  for (char16_t c : item) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

}  // namespace

// Maps of every session take their stamps from one count.
uint64_t ColourMap::NextStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ColourMap::Reset(int32_t index) {
  // Taken even when the index is out of range and no entry changes.
  stamp_ = NextStamp();
  if (index == -1) {
    entries_.fill(kDefaultEntry);
  } else if (index >= 0 && index < kEntries) {
    entries_[index] = kDefaultEntry;
  }
}

uint8_t ColourMap::Entry(int32_t index) const { return index >= 0 && index < kEntries ? entries_[index] : 0; }

void ColourMap::SetEntry(int32_t index, uint8_t value, uint8_t keep) {
  if (index < 0 || index >= kEntries) return;
  stamp_ = NextStamp();
  // Kept bits are ORed with the value, not replaced: entry 0x72, value 0x05, keep 0xF0 gives 0x75.
  entries_[index] = static_cast<uint8_t>(value | (entries_[index] & keep));
}

uint8_t ColourMap::ForegroundOf(int32_t index, uint8_t mask) const {
  return static_cast<uint8_t>(entries_[Wrapped(index)] & mask & 0x0F);
}

uint8_t ColourMap::BackgroundOf(int32_t index, uint8_t mask) const {
  return static_cast<uint8_t>((entries_[Wrapped(index)] >> 4) & (mask >> 4));
}

void ColourMap::SetEntries(std::u16string_view text) {
  int32_t index = 0;
  while (!text.empty() && index < kEntries) {
    const size_t end = text.find(u';');
    // A blank or bad item leaves its entry alone but uses up its index: "7;;300;12" sets entries 0
    // and 3.
    if (const std::optional<uint8_t> value = EntryValue(text.substr(0, end))) SetEntry(index, *value, 0);
    ++index;
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace ql::block
