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
  if (!cells_.Allocate(cells)) return false;
  try {
    liveCodes_.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  pages_ = pages;
  return true;
}

bool PageMemory::Restride(int32_t oldColumns, int32_t newColumns, char16_t blank) {
  return cells_.Restride(oldColumns, newColumns, kPageCells, blank);
}

void PageMemory::Free() {
  pages_ = 0;
  cells_.Free();
  liveCodes_ = {};
}

void PageMemory::Clear(char16_t blank) {
  const int32_t used = UsedCells();
  cells_.Clear(0, used, blank);
  std::fill_n(liveCodes_.begin(), used, 0);
}

void PageMemory::Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character,
                      const CellAttr& attribute, uint32_t code) {
  if (count <= 0) return;
  cells_.Fill(pageStart + first, count, character, attribute, code);
  std::fill_n(liveCodes_.begin() + first, count, code);
}

// The page codes of the current page are its live codes, so both keep the
// same bits.
void PageMemory::WriteRun(int32_t pageStart, int32_t first, const char16_t* characters, int32_t count,
                          const CellAttr& attribute, uint32_t code, uint32_t keepMask) {
  if (count <= 0) return;
  uint32_t* live = liveCodes_.data() + first;
  uint32_t kept = 0;
  for (int32_t k = 0; k < count; ++k) {
    kept |= live[k] & keepMask;
    live[k] = code | (live[k] & keepMask);
  }
  // Where no cell keeps a bit (the common run, over cells a clear left),
  // the page codes are filled rather than read back.
  cells_.WriteRun(pageStart + first, characters, count, attribute, code, kept == 0 ? 0 : keepMask);
}

void PageMemory::Move(int32_t pageStart, int32_t from, int32_t to, int32_t count) {
  if (count <= 0) return;
  cells_.Move(pageStart + from, pageStart + to, count);
  const auto n = static_cast<size_t>(count);
  if (from > to)
    std::copy_n(liveCodes_.begin() + from, n, liveCodes_.begin() + to);
  else if (from < to)
    std::copy_backward(liveCodes_.begin() + from, liveCodes_.begin() + from + count, liveCodes_.begin() + to + count);
}

void PageMemory::SyncCodes(int32_t start, int32_t count, bool toPage) {
  if (count <= 0 || start < 0 || static_cast<size_t>(start + count) > cells_.Size()) return;
  for (int32_t k = 0; k < count; ++k) {
    if (toPage)
      cells_.SetCode(start + k, liveCodes_[static_cast<size_t>(k)]);
    else
      liveCodes_[static_cast<size_t>(k)] = cells_.Code(start + k);
  }
}

}  // namespace ql::wyse
