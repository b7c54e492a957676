#include "emulbase/statusrow.h"

#include <algorithm>

namespace ql {

StatusRow::StatusRow(Paints paints, const CellAttr& attribute) : paints_(paints) {
  characters_.fill(u' ');
  attributes_.fill(attribute);
  saved_ = characters_;
}

void StatusRow::Place(int32_t row, int32_t columns) {
  if (row == row_ && columns == columns_) return;
  row_ = row;
  columns_ = std::clamp(columns, 0, kMaxColumns);
  dirty_ = true;
}

void StatusRow::Store(int32_t column, char16_t character) {
  char16_t& cell = characters_[static_cast<size_t>(column)];
  if (cell == character) return;
  cell = character;
  dirty_ = true;
}

void StatusRow::Put(int32_t column, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t at = int64_t{column} + static_cast<int64_t>(i);
    if (at >= kMaxColumns) break;
    if (at >= 0) Store(static_cast<int32_t>(at), text[i]);
  }
}

void StatusRow::Put(int32_t column, std::u16string_view text, const CellAttr& attribute) {
  Put(column, text);
  if (!text.empty()) SetAttribute(column, column + static_cast<int32_t>(text.size()) - 1, attribute);
}

void StatusRow::PutNumber(int32_t column, int64_t value, int32_t digits) {
  digits = std::clamp(digits, 0, 10);
  int64_t bound = 1;
  for (int32_t place = 0; place < digits; ++place) bound *= 10;
  value = std::max<int64_t>(value, 0) % bound;
  for (int32_t place = digits - 1; place >= 0; --place) {
    const bool leading = value == 0 && place < digits - 1;
    Put(column + place, leading ? u' ' : static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  }
}

void StatusRow::Blank(int32_t from, int32_t to, char16_t fill) {
  for (int32_t column = std::max(from, 0); column <= std::min(to, kMaxColumns - 1); ++column) Store(column, fill);
}

void StatusRow::SetAttribute(int32_t from, int32_t to, const CellAttr& attribute) {
  for (int32_t column = std::max(from, 0); column <= std::min(to, kMaxColumns - 1); ++column) {
    CellAttr& cell = attributes_[static_cast<size_t>(column)];
    if (cell == attribute) continue;
    cell = attribute;
    dirty_ = true;
  }
}

void StatusRow::RestoreText() {
  if (saved_ == characters_) return;
  characters_ = saved_;
  dirty_ = true;
}

bool StatusRow::Paint(const ScreenOperations& screen, uint32_t now) {
  if (!dirty_) return false;
  dirty_ = false;
  lastPaint_ = now;
  // Never past the screen's last column, which the kernel's region write
  // would refuse whole.
  const int32_t columns = screen.Columns() > 0 ? std::min(columns_, screen.Columns()) : columns_;
  if (columns <= 0) return false;
  const bool textOnly = paints_ == Paints::kText;
  if (textOnly) screen.KeepOnWrite(false, true, false);
  screen.WriteCells({row_, 0}, {row_, columns - 1}, characters_.data(), attributes_.data());
  if (textOnly) screen.KeepOnWrite(false, false, false);
  return true;
}

bool StatusRow::PaintDue(const ScreenOperations& screen, uint32_t now, uint32_t period) {
  if (Due(now, period)) dirty_ = true;
  return Paint(screen, now);
}

}  // namespace ql
