// Tab stops of columns 0 to 199, with a snapshot of the configured stops.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ql {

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
  // The next stop on a line of the width searched circularly: forward
  // (direction above 0) from column + 1, past the last column on to column
  // 0; backward from column - 1, before column 0 on from the last column.
  // The column itself is never a result: -1 when no other stop is set.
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
