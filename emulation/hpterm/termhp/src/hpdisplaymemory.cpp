#include "termhp/hpdisplaymemory.h"

#include <algorithm>
#include <new>

namespace ql::termhp {

bool DisplayMemory::Allocate(int32_t columns) {
  Free();
  if (!cells_.Allocate(static_cast<size_t>(kLines) * kWidestColumns, u'\0')) return false;
  try {
    startColumns_.assign(kLines, 0);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  columns_ = columns;
  return true;
}

void DisplayMemory::Free() {
  cells_.Free();
  startColumns_ = {};
  columns_ = 0;
}

void DisplayMemory::ClearAll() {
  cells_.Clear(0, static_cast<int32_t>(cells_.Size()), u'\0');
  std::fill(startColumns_.begin(), startColumns_.end(), uint8_t{0});
}

bool DisplayMemory::ChangeWidth(int32_t columns) {
  if (!Allocated()) return false;
  if (columns == columns_) return true;
  if (!cells_.Restride(columns_, columns, static_cast<int32_t>(cells_.Size()), u'\0')) return false;
  columns_ = columns;
  return true;
}

}  // namespace ql::termhp
