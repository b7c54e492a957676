// A terminal's status row: the cells (character and attribute) of one
// kernel row of up to 200 columns that a module fills with its indicators,
// numbers and texts and paints when they change, in one write; and the
// periodic refresh of a row that shows a clock or a position. The module
// keeps what the row says; the row keeps the cells, what changed and when
// it was last painted.
//
// A row paints its cells with their attributes, or (kText) only their
// characters over the attributes the screen holds, for a module that
// paints its areas' attributes apart.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "api/cellattr.h"
#include "emulbase/screenoperations.h"

namespace ql {

class StatusRow {
 public:
  static constexpr int32_t kMaxColumns = 200;
  enum class Paints : uint8_t { kCells, kText };

  // Blank cells in the attribute.
  explicit StatusRow(Paints paints = Paints::kCells, const CellAttr& attribute = {0, 0, 15});

  // The kernel row it paints and the columns it paints (at most 200).
  void Place(int32_t row, int32_t columns);
  int32_t Row() const { return row_; }
  int32_t Columns() const { return columns_; }

  // ---- the cells ------------------------------------------------------------
  // The text from the column on, cut at the last column; the cells it
  // covers take the attribute, or keep theirs.
  void Put(int32_t column, std::u16string_view text, const CellAttr& attribute);
  void Put(int32_t column, std::u16string_view text);
  void Put(int32_t column, char16_t character) { Put(column, std::u16string_view(&character, 1)); }
  // The value's last `digits` decimal digits (at most 10), right-aligned
  // in that many cells, the leading zeros blank; a negative value as 0.
  void PutNumber(int32_t column, int64_t value, int32_t digits);
  // Columns from to to (both included) blank, in the fill, their
  // attributes kept.
  void Blank(int32_t from, int32_t to, char16_t fill = u' ');
  // The attribute of the columns from to to.
  void SetAttribute(int32_t from, int32_t to, const CellAttr& attribute);
  char16_t Char(int32_t column) const { return characters_[Index(column)]; }
  const CellAttr& Attr(int32_t column) const { return attributes_[Index(column)]; }
  // Every column's character.
  std::u16string_view Text() const { return {characters_.data(), characters_.size()}; }

  // The characters kept aside (the module's own line, while a host's text
  // is shown) and brought back.
  void SaveText() { saved_ = characters_; }
  void RestoreText();

  // ---- painting -------------------------------------------------------------
  // A cell changed since the last paint, or the module asked for one.
  bool Dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }
  // When dirty: the row in one ScreenOperations::WriteCells, the time of
  // the paint noted; whether it wrote.
  bool Paint(const ScreenOperations& screen, uint32_t now);
  // Whether `period` milliseconds have passed since the last paint, by the
  // difference of two 32-bit tick counts (GetTickCount), which holds
  // across the counter's wrap.
  bool Due(uint32_t now, uint32_t period) const { return now - lastPaint_ >= period; }
  // The periodic refresh: dirty when due, then Paint.
  bool PaintDue(const ScreenOperations& screen, uint32_t now, uint32_t period);
  uint32_t LastPaint() const { return lastPaint_; }

 private:
  static size_t Index(int32_t column) { return static_cast<size_t>(column < 0 ? 0 : column < kMaxColumns ? column : kMaxColumns - 1); }
  void Store(int32_t column, char16_t character);

  Paints paints_;
  int32_t row_ = 0;
  int32_t columns_ = 0;
  std::array<char16_t, kMaxColumns> characters_{};
  std::array<CellAttr, kMaxColumns> attributes_{};
  std::array<char16_t, kMaxColumns> saved_{};
  uint32_t lastPaint_ = 0;
  bool dirty_ = true;
};

}  // namespace ql
