// Tab stops of columns 0 to 199, with a snapshot of the configured stops.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ql {

// Columns 8, 16, … 128, ended by -1: the default stops of most terminals.
inline constexpr std::array<int32_t, 17> kEveryEighthColumn = {8,  16, 24, 32,  40,  48,  56,  64, 72,
                                                                80, 88, 96, 104, 112, 120, 128, -1};

class TabStops {
 public:
  static constexpr int32_t kColumns = 200;

  // Columns outside 0 to 199 are ignored.
  void Set(int32_t column);
  void Clear(int32_t column);
  void ClearAll();
  bool IsSet(int32_t column) const;
  bool Any() const { return count_ > 0; }
  int32_t Count() const { return count_; }

  // The next stop after the column (direction above 0) or before it
  // (direction 0 or below) on a line of the width. The search never wraps:
  // past the last stop forward it answers the last column, before the
  // first stop backward column 0, so a tab never moves the cursor the wrong
  // way. -1 when there are no stops at all.
  int32_t Next(int32_t direction, int32_t column, int32_t width) const;
  // The next stop after the column (direction above 0) or before it
  // (direction 0 or below), the search going on round the line of the
  // width: forward columns column + 1 to width - 1, then 0 to column - 1;
  // backward column - 1 down to 0, then width - 1 down to column + 1. -1
  // when there is no other stop: the column itself is never the answer.
  int32_t NextCircular(int32_t direction, int32_t column, int32_t width) const;

  void Snapshot();
  void Restore();

  // The stops of a list of columns ending at the first negative one; then a
  // snapshot.
  void InitFromList(std::span<const int32_t> columns);
  // The "ColumnTabs" setting: "-2" keeps the stops, "-1" clears them, else
  // comma-separated 1-based columns replace them. Then a snapshot.
  void LoadColumnTabs(std::u16string_view value);
  // "-1" without stops, else the 1-based columns joined by ","; then a
  // snapshot.
  std::u16string SaveColumnTabs();

 private:
  std::array<uint8_t, kColumns> stops_{};
  int32_t count_ = 0;
  std::array<uint8_t, kColumns> savedStops_{};
  int32_t savedCount_ = 0;
};

}  // namespace ql
