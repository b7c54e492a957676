#include "wyse/wysememory.h"

namespace ql::wyse {

bool PageMemory::Allocate(int32_t pages) {
  Free();
  if (!cells_.Allocate(static_cast<size_t>(pages) * kPageCells)) return false;
  pages_ = pages;
  return true;
}

bool PageMemory::Restride(int32_t oldColumns, int32_t newColumns, char16_t blank) {
  return cells_.Restride(oldColumns, newColumns, kPageCells, blank);
}

void PageMemory::Free() {
  pages_ = 0;
  currentStart_ = 0;
  cells_.Free();
}

void PageMemory::Clear(char16_t blank) { cells_.Clear(0, UsedCells(), blank); }

void PageMemory::Fill(int32_t pageStart, int32_t first, int32_t count, char16_t character,
                      const CellAttr& attribute, uint32_t code) {
  cells_.Fill(pageStart + first, count, character, attribute, code);
}

void PageMemory::WriteRun(int32_t pageStart, int32_t first, const char16_t* characters, int32_t count,
                          const CellAttr& attribute, uint32_t code, uint32_t keepMask) {
  cells_.WriteRun(pageStart + first, characters, count, attribute, code, keepMask);
}

void PageMemory::Move(int32_t pageStart, int32_t from, int32_t to, int32_t count) {
  cells_.Move(pageStart + from, pageStart + to, count);
}

void PageMemory::SetCurrentPageStart(int32_t start) {
  if (start >= 0 && static_cast<size_t>(start) < cells_.Size()) currentStart_ = start;
}

}  // namespace ql::wyse
