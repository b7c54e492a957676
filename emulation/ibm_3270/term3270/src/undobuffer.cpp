/*
 * Copies the saved cells back only while they are available and sizes match; otherwise the target
 * stays untouched.
 */
#include "term3270/undobuffer.h"

#include <algorithm>

namespace ql::ibm3270 {

bool UndoBuffer::RestoreTo(std::span<uint16_t> cells) const {
  if (!available_ || cells_.size() != cells.size()) return false;
  std::copy(cells_.begin(), cells_.end(), cells.begin());
  return true;
}

void UndoBuffer::Discard() {
  cells_.clear();
  available_ = false;
}

}  // namespace ql::ibm3270
