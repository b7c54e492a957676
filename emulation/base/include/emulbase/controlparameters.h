// The parameters of a control sequence as its control function reads them,
// in one record the collector fills while it walks the sequence: the number
// parameters with their values, which of them were written, the private
// marker and the intermediate characters. The records of every parameter
// (numbers, texts and characters) and the collected characters stand beside
// them for the functions that need more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/sequencetable.h"

namespace ql {

struct ControlParameters {
  static constexpr int32_t kMaxNumbers = 20;
  static constexpr int32_t kMaxIntermediates = 2;

  // The number parameters in order: how many, each value (0 for an empty
  // one) and, bit i, whether number i had digits. Past the 20th a number
  // lands in the spare slot and is not counted.
  int32_t count = 0;
  uint16_t values[kMaxNumbers + 1] = {};
  uint32_t given = 0;
  // Bit i: number i came after a ":", a sub-parameter of the one before
  // (as in CSI 38:5:n m).
  uint32_t joined = 0;
  // A literal "<", "=", ">" or "?" matched before the first parameter (as
  // in CSI ? Pm h), or 0.
  char16_t privateMarker = 0;
  // The literal characters from SP to "/" after the first character (as in
  // ESC ( Pc or CSI Pn SP q), the first two of them.
  int32_t intermediateCount = 0;
  char16_t intermediates[kMaxIntermediates] = {};
  // Every parameter record in order and the characters collected (at most
  // 299).
  std::span<const SequenceParam> records;
  std::u16string_view sequence;

  // Number i; 0 when empty or absent.
  int32_t Number(int32_t i) const { return i >= 0 && i < count ? values[i] : 0; }
  // Number i as a count: 1 when empty, absent or 0.
  int32_t CountAt(int32_t i) const { return std::max(Number(i), 1); }
  // Parameter record i's value: a character parameter's code, a number's
  // value; 0 when the sequence has no record i.
  char16_t Character(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < records.size() ? static_cast<char16_t>(records[static_cast<size_t>(i)].value)
                                                             : char16_t{0};
  }
  bool Given(int32_t i) const { return i >= 0 && i < count && (given >> i & 1) != 0; }
  std::span<const uint16_t> Numbers() const { return {values, static_cast<size_t>(count)}; }
  // The sequence's last character, 0 when nothing was collected.
  char16_t Final() const { return sequence.empty() ? char16_t{0} : sequence.back(); }
};

}  // namespace ql
