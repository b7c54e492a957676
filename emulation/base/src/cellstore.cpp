/*
 * Keeps cells as three parallel vectors of characters, attributes and codes, in which one index
 * means the same cell. Allocate gives all three their length, and Restride builds replacements of
 * the same length before it swaps them in. The methods that write or move a run do nothing for a
 * count of 0 or less and do not check the range otherwise, so the caller must keep it within the
 * store.
 */
#include "emulbase/cellstore.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "api/cellfill.h"

namespace ql {
namespace {

// The ranges may overlap, so the copy starts at the end that is overwritten first. Moving three
// cells from 0 to 1 copies 2 to 3, 1 to 2, then 0 to 1; front to back, cell 0 would be repeated in
// all of them.
template <typename T>
void MoveWithin(std::vector<T>& cells, size_t from, size_t to, size_t count) {
  if (from > to)
    std::copy(cells.begin() + from, cells.begin() + from + count, cells.begin() + to);
  else if (from < to)
    std::copy_backward(cells.begin() + from, cells.begin() + from + count, cells.begin() + to + count);
}

}  // namespace

// The old contents are gone even when this fails. A failure part way empties all three vectors, so
// that they never differ in length.
bool CellStore::Allocate(size_t cells, char16_t blank) {
  Free();
  try {
    characters_.assign(cells, blank);
    attributes_.assign(cells, CellAttr{});
    codes_.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  } catch (const std::length_error&) {
    Free();
    return false;
  }
  return true;
}

void CellStore::Free() {
  characters_ = {};
  attributes_ = {};
  codes_ = {};
}

void CellStore::Clear(int32_t first, int32_t count, char16_t blank) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(first);
  const auto n = static_cast<size_t>(count);
  std::fill_n(characters_.begin() + at, n, blank);
  FillCellAttrs(&attributes_[at], n, CellAttr{});
  std::fill_n(codes_.begin() + at, n, 0);
}

void CellStore::Fill(int32_t first, int32_t count, char16_t character, const CellAttr& attribute, uint32_t code) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(first);
  const auto n = static_cast<size_t>(count);
  std::fill_n(characters_.begin() + at, n, character);
  FillCellAttrs(&attributes_[at], n, attribute);
  std::fill_n(codes_.begin() + at, n, code);
}

void CellStore::WriteRun(int32_t first, const char16_t* characters, int32_t count, const CellAttr& attribute,
                         uint32_t code, uint32_t keepMask) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(first);
  const auto n = static_cast<size_t>(count);
  // A word of text, the common run, without the call of a block copy.
  if (n <= 32)
    CopyShortChars(&characters_[at], characters, n);
  else
    std::copy_n(characters, n, characters_.begin() + at);
  FillCellAttrs(&attributes_[at], n, attribute);
  if (keepMask == 0) {
    std::fill_n(codes_.begin() + at, n, code);
    return;
  }
  // The bits of the old code under the mask survive, and the new code is added to them: old 0x13,
  // mask 0xF0 and code 0x02 give 0x12.
  for (size_t k = 0; k < n; ++k) codes_[at + k] = code | (codes_[at + k] & keepMask);
}

// As WriteRun, but the characters stay. A mask of 0 replaces the codes whole.
void CellStore::MarkRun(int32_t first, int32_t count, const CellAttr& attribute, uint32_t code, uint32_t keepMask) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(first);
  const auto n = static_cast<size_t>(count);
  FillCellAttrs(&attributes_[at], n, attribute);
  for (size_t k = 0; k < n; ++k) codes_[at + k] = code | (codes_[at + k] & keepMask);
}

// Source cells outside the target keep their contents; a caller that scrolls has to blank them
// itself.
void CellStore::Move(int32_t from, int32_t to, int32_t count) {
  if (count <= 0) return;
  const auto source = static_cast<size_t>(from);
  const auto target = static_cast<size_t>(to);
  const auto n = static_cast<size_t>(count);
  MoveWithin(characters_, source, target, n);
  MoveWithin(attributes_, source, target, n);
  MoveWithin(codes_, source, target, n);
}

// Lays out each block of blockCells cells anew for another row width, the store's size unchanged.
// With blocks of 12 cells going from 4 columns to 3, three rows are kept, row 2 moves from cell 8
// to cell 6, the fourth column is dropped and the new fourth row is blank. When memory runs out
// the old cells remain untouched.
bool CellStore::Restride(int32_t oldColumns, int32_t newColumns, int32_t blockCells, char16_t blank) {
  const size_t cells = Size();
  std::vector<char16_t> characters;
  std::vector<CellAttr> attributes;
  std::vector<uint32_t> codes;
  try {
    characters.assign(cells, blank);
    attributes.assign(cells, CellAttr{});
    codes.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (blockCells > 0 && oldColumns > 0 && newColumns > 0) {
    const auto kept = static_cast<size_t>(std::min(oldColumns, newColumns));
    const int32_t rows = std::min(blockCells / oldColumns, blockCells / newColumns);
    // Rows are counted from each block's own start, so none crosses into the next block. Cells
    // after the last whole block end up blank.
    for (size_t base = 0; base + static_cast<size_t>(blockCells) <= cells; base += static_cast<size_t>(blockCells)) {
      for (int32_t row = 0; row < rows; ++row) {
        const size_t from = base + static_cast<size_t>(row) * static_cast<size_t>(oldColumns);
        const size_t to = base + static_cast<size_t>(row) * static_cast<size_t>(newColumns);
        std::copy_n(characters_.begin() + from, kept, characters.begin() + to);
        std::copy_n(attributes_.begin() + from, kept, attributes.begin() + to);
        std::copy_n(codes_.begin() + from, kept, codes.begin() + to);
      }
    }
  }
  characters_.swap(characters);
  attributes_.swap(attributes);
  codes_.swap(codes);
  return true;
}

}  // namespace ql
