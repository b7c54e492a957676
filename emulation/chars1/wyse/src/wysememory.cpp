/*
 * Holds the cells of all pages as two parallel arrays, characters and attribute codes, which share
 * one cell index and are kept the same length. A cell whose code has kBlanked set was cleared
 * rather than written: Blank sets the bit, Fill removes it, and Attrs gives such cells a default
 * attribute. Allocate comes before any cell access, and the cell operations rely on their callers
 * for ranges inside the allocated cells.
 */
#include "wyse/wysememory.h"

#include <cstring>
#include <exception>

namespace ql::wyse {

bool PageMemory::NewArrays(size_t cells, char16_t blank, std::vector<char16_t>& characters,
                           std::vector<uint32_t>& codes) {
  // Memory that cannot be had (or a size past the arrays' reach) keeps
  // nothing.
  try {
    characters.assign(cells, blank);
    codes.assign(cells, kBlanked);
    return true;
  } catch (const std::exception&) {
    characters = {};
    codes = {};
    return false;
  }
}

bool PageMemory::Allocate(int32_t pages) {
  Free();
  if (!NewArrays(static_cast<size_t>(pages) * kPageCells, u' ', characters_, codes_)) return false;
  pages_ = pages;
  return true;
}

// Keeps the cell count and moves each row to its place at the new width. From 80 to 132 columns,
// row 1 of a page goes from offset 80 to 132 with its 80 cells, and the rest stays blank. The
// members are swapped only after the copies, so a failed allocation leaves the old contents in
// place.
bool PageMemory::Restride(int32_t oldColumns, int32_t newColumns, char16_t blank) {
  const size_t cells = characters_.size();
  std::vector<char16_t> characters;
  std::vector<uint32_t> codes;
  if (!NewArrays(cells, blank, characters, codes)) return false;
  if (oldColumns > 0 && newColumns > 0) {
    // Each page's first rows, as many as fit the page at both widths.
    const auto kept = static_cast<size_t>(std::min(oldColumns, newColumns));
    const int32_t rows = std::min(kPageCells / oldColumns, kPageCells / newColumns);
    const auto copyRows = [&](const auto& from, auto& to) {
      for (size_t base = 0; base + kPageCells <= cells; base += kPageCells)
        for (int32_t row = 0; row < rows; ++row)
          std::copy_n(&from[base + static_cast<size_t>(row * oldColumns)], kept,
                      &to[base + static_cast<size_t>(row * newColumns)]);
    };
    copyRows(characters_, characters);
    copyRows(codes_, codes);
  }
  characters_.swap(characters);
  codes_.swap(codes);
  return true;
}

void PageMemory::Free() {
  pages_ = 0;
  currentStart_ = 0;
  characters_ = {};
  codes_ = {};
}

void PageMemory::Blank(int32_t first, int32_t count, char16_t blank) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(first);
  std::fill_n(&characters_[at], count, blank);
  std::fill_n(&codes_[at], count, kBlanked);
}

void PageMemory::Attrs(int32_t cell, int32_t count, CellAttr* to) const {
  const uint32_t* codes = &codes_[static_cast<size_t>(cell)];
  for (int32_t k = 0; k < count; ++k) to[k] = (codes[k] & kBlanked) ? CellAttr{} : ShownAttribute(codes[k]);
}

void PageMemory::Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character, uint32_t code) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(pageStart + first);
  std::fill_n(&characters_[at], count, character);
  std::fill_n(&codes_[at], count, code & ~kBlanked);
}

void PageMemory::Move(int32_t pageStart, int32_t from, int32_t to, int32_t count) {
  if (count <= 0) return;
  const auto source = static_cast<size_t>(pageStart + from);
  const auto target = static_cast<size_t>(pageStart + to);
  const auto n = static_cast<size_t>(count);
  // Source and target may overlap, as when a row shifts by one cell, so memmove is needed here.
  std::memmove(&characters_[target], &characters_[source], n * sizeof(char16_t));
  std::memmove(&codes_[target], &codes_[source], n * sizeof(uint32_t));
}

void PageMemory::SetCurrentPageStart(int32_t start) {
  // A start outside the arrays is ignored and the previous one stays; with nothing allocated, no
  // start is accepted.
  if (start >= 0 && static_cast<size_t>(start) < characters_.size()) currentStart_ = start;
}

}  // namespace ql::wyse
