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

void PageMemory::SetCurrentPageStart(int32_t start) {
  if (start >= 0 && static_cast<size_t>(start) < cells_.Size()) currentStart_ = start;
}

}  // namespace ql::wyse
