#include "wyse/wysememory.h"

#include <algorithm>
#include <new>

namespace ql::wyse {

const std::array<uint32_t, 128>& AttributeMap() {
  static const std::array<uint32_t, 128> map = [] {
    constexpr std::pair<uint32_t, uint32_t> kBits[] = {
        {kCodeInvisible, kCellHidden}, {kCodeBlink, kCellBlink},         {kCodeReverse, kCellReverse},
        {kCodeDim, kCellDim},          {kCodeUnderline, kCellUnderline}, {kCodeLeftHalf, kCellDoubleWidth},
        {kCodeRightHalf, kCellContinuation},
    };
    std::array<uint32_t, 128> flags{};
    for (uint32_t visual = 0; visual < flags.size(); ++visual)
      for (const auto& [code, flag] : kBits)
        if (visual & code) flags[visual] |= flag;
    return flags;
  }();
  return map;
}

bool PageMemory::Allocate(int32_t pages) {
  Free();
  const size_t cells = static_cast<size_t>(pages) * kPageCells;
  try {
    attributes_.assign(cells, CellAttr{});
    scratchAttributes_.assign(cells, CellAttr{});
    characters_.assign(cells, u' ');
    scratchCharacters_.assign(cells, u' ');
    pageCodes_.assign(cells, 0);
    liveCodes_.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  pages_ = pages;
  return true;
}

bool PageMemory::Restride(int32_t oldColumns, int32_t newColumns, char16_t blank) {
  const size_t cells = static_cast<size_t>(pages_) * kPageCells;
  std::vector<CellAttr> attributes;
  std::vector<char16_t> characters;
  std::vector<uint32_t> codes;
  try {
    attributes.assign(cells, CellAttr{});
    characters.assign(cells, blank);
    codes.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int32_t kept = std::min(oldColumns, newColumns);
  for (int32_t page = 0; page < pages_; ++page) {
    const int32_t base = page * kPageCells;
    // Lines of the old stride that lie in the page.
    const int32_t lines = std::min(kPageCells / std::max(oldColumns, 1), kPageCells / std::max(newColumns, 1));
    for (int32_t line = 0; line < lines; ++line) {
      const int32_t from = base + line * oldColumns;
      const int32_t to = base + line * newColumns;
      std::copy_n(&characters_[from], kept, &characters[to]);
      std::copy_n(&attributes_[from], kept, &attributes[to]);
      std::copy_n(&pageCodes_[from], kept, &codes[to]);
    }
  }
  characters_.swap(characters);
  attributes_.swap(attributes);
  pageCodes_.swap(codes);
  return true;
}

void PageMemory::Free() {
  pages_ = 0;
  attributes_ = {};
  scratchAttributes_ = {};
  characters_ = {};
  scratchCharacters_ = {};
  pageCodes_ = {};
  liveCodes_ = {};
}

void PageMemory::Clear(char16_t blank) {
  const size_t used = static_cast<size_t>(UsedCells());
  std::fill_n(characters_.begin(), used, blank);
  std::fill_n(attributes_.begin(), used, CellAttr{});
  std::fill_n(pageCodes_.begin(), used, 0);
  std::fill_n(liveCodes_.begin(), used, 0);
}

namespace {

template <typename T>
void MoveWithin(std::vector<T>& cells, size_t from, size_t to, size_t count) {
  if (from > to)
    std::copy(cells.begin() + from, cells.begin() + from + count, cells.begin() + to);
  else if (from < to)
    std::copy_backward(cells.begin() + from, cells.begin() + from + count, cells.begin() + to + count);
}

}  // namespace

void PageMemory::Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character,
                      const CellAttr& attribute, uint32_t code) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(pageStart + first);
  const auto n = static_cast<size_t>(count);
  std::fill_n(characters_.begin() + at, n, character);
  std::fill_n(attributes_.begin() + at, n, attribute);
  std::fill_n(pageCodes_.begin() + at, n, code);
  std::fill_n(liveCodes_.begin() + first, n, code);
}

void PageMemory::WriteRun(int32_t pageStart, int32_t first, const char16_t* characters, int32_t count,
                          const CellAttr& attribute, uint32_t code, uint32_t keepMask) {
  if (count <= 0) return;
  const auto at = static_cast<size_t>(pageStart + first);
  std::copy_n(characters, count, characters_.begin() + at);
  std::fill_n(attributes_.begin() + at, count, attribute);
  for (int32_t k = 0; k < count; ++k) {
    const uint32_t stored = code | (liveCodes_[first + k] & keepMask);
    liveCodes_[first + k] = stored;
    pageCodes_[at + k] = stored;
  }
}

void PageMemory::Move(int32_t pageStart, int32_t from, int32_t to, int32_t count) {
  if (count <= 0) return;
  const auto start = static_cast<size_t>(pageStart);
  const auto n = static_cast<size_t>(count);
  MoveWithin(characters_, start + from, start + to, n);
  MoveWithin(attributes_, start + from, start + to, n);
  MoveWithin(pageCodes_, start + from, start + to, n);
  MoveWithin(liveCodes_, static_cast<size_t>(from), static_cast<size_t>(to), n);
}

void PageMemory::SyncCodes(int32_t start, int32_t count, bool toPage) {
  if (count <= 0 || start < 0 || static_cast<size_t>(start + count) > pageCodes_.size()) return;
  if (toPage)
    std::copy_n(liveCodes_.begin(), count, pageCodes_.begin() + start);
  else
    std::copy_n(pageCodes_.begin() + start, count, liveCodes_.begin());
}

}  // namespace ql::wyse
