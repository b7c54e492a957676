// A lookup over a compiled sequence table, so that the parser finds the
// entry a character selects in one step instead of walking the list: for
// every list and every character below 256, the first literal, number or
// text entry that matches it, and the list's first any-character entry
// (whose match depends on the parser's state and is decided when used).
// Built once per table; read-only afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "emulbase/sequencetable.h"

class SequenceIndex {
 public:
  static constexpr uint16_t kNoEntry = 0xFFFF;

  SequenceIndex() = default;
  // Numbers match an empty parameter as the collector does with
  // allowEmptyParameters.
  SequenceIndex(std::span<const SequenceEntry> entries, bool allowEmptyParameters);

  bool AllowsEmptyParameters() const { return allowEmptyParameters_; }
  // Whether the list starting at `list` is indexed.
  bool Covers(uint32_t list) const { return list < slots_.size() && slots_[list] != kNoSlot; }
  uint16_t FirstMatch(uint32_t list, uint8_t c) const { return matches_[size_t{slots_[list]} * 256 + c]; }
  uint16_t FirstAny(uint32_t list) const { return firstAny_[slots_[list]]; }

 private:
  static constexpr uint32_t kNoSlot = 0xFFFFFFFF;

  bool allowEmptyParameters_ = false;
  std::vector<uint32_t> slots_;  // by entry index: the list's slot, at list starts
  std::vector<uint16_t> matches_;
  std::vector<uint16_t> firstAny_;
};
