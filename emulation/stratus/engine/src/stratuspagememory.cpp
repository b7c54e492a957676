/*
 * Holds the lines of all display pages in one run of kLines * kColumns cells, which the layout
 * divides into pages of 24, 48 or 96 lines. Cell turns page, line and column into an index, and
 * the other accesses go through it. Until Allocate has succeeded, reads and writes do nothing, and
 * Char returns 0.
 */
#include "stratus/stratuspagememory.h"

#include <algorithm>

namespace ql::stratus {

bool PageMemory::Allocate() {
  if (!cells_.Allocate(static_cast<size_t>(kLines * kColumns), u' ')) return false;
  cells_.Fill(0, kLines * kColumns, u' ', kBlankAttr, 0);
  return true;
}

// Any size but 48 and 96 becomes 24. The origins return to 0, but the cells stay as they were, now
// divided differently.
void PageMemory::SetLayout(int32_t linesPerPage) {
  pageLines_ = linesPerPage == 48 || linesPerPage == 96 ? linesPerPage : 24;
  std::fill(std::begin(origins_), std::end(origins_), 0);
}

int32_t PageMemory::Cell(int32_t page, int32_t line, int32_t column) const {
  const int32_t first = page >= 0 && page < Pages() ? page * pageLines_ : 0;
  return (first + line) * kColumns + column;
}

// When nothing can be read the caller's buffers keep their contents.
void PageMemory::ReadLine(int32_t page, int32_t line, char16_t* characters, CellAttr* attributes,
                          int32_t count) const {
  if (!Allocated() || !HasLine(line)) return;
  const int32_t first = Cell(page, line, 0);
  count = std::min(count, kColumns);
  std::copy_n(cells_.Chars(first), count, characters);
  std::copy_n(cells_.Attrs(first), count, attributes);
}

void PageMemory::WriteLine(int32_t page, int32_t line, const char16_t* characters, const CellAttr* attributes,
                           int32_t count) {
  if (!Allocated() || !HasLine(line)) return;
  const int32_t first = Cell(page, line, 0);
  count = std::min(count, kColumns);
  for (int32_t column = 0; column < count; ++column) cells_.SetCell(first + column, characters[column], attributes[column]);
}

void PageMemory::Put(int32_t page, int32_t line, int32_t column, char16_t character, const CellAttr& attribute) {
  if (!Allocated() || !HasLine(line) || column < 0 || column >= kColumns) return;
  cells_.SetCell(Cell(page, line, column), character, attribute);
}

char16_t PageMemory::Char(int32_t page, int32_t line, int32_t column) const {
  if (!Allocated() || !HasLine(line) || column < 0 || column >= kColumns) return 0;
  return cells_.Char(Cell(page, line, column));
}

void PageMemory::ClearPage(int32_t page) {
  if (!Allocated()) return;
  cells_.Fill(Cell(page, 0, 0), pageLines_ * kColumns, u' ', kBlankAttr, 0);
}

void PageMemory::ShiftPageUp(int32_t page) {
  if (!Allocated()) return;
  const int32_t first = Cell(page, 0, 0);
  // The lines move before the last one is blanked; the other order would copy the blank line
  // upwards.
  cells_.Move(first + kColumns, first, (pageLines_ - 1) * kColumns);
  cells_.Fill(Cell(page, pageLines_ - 1, 0), kColumns, u' ', kBlankAttr, 0);
}

void PageMemory::ShiftPageDown(int32_t page) {
  if (!Allocated()) return;
  const int32_t first = Cell(page, 0, 0);
  cells_.Move(first, first + kColumns, (pageLines_ - 1) * kColumns);
  cells_.Fill(first, kColumns, u' ', kBlankAttr, 0);
}

}  // namespace ql::stratus
