#include "t27store/helddraws.h"

#include <algorithm>

namespace ql::t27 {

void HeldDraws::Hold(const ScreenOperations& screen, int32_t row, int32_t column, char16_t character,
                     const CellAttr& attribute, const CellAttr& mask) {
  if (draws_.size() >= kMostHeld) Settle(screen);
  if (draws_.empty()) {
    first_ = {row, column};
    last_ = {row, column};
  } else {
    first_ = {std::min(first_.row, row), std::min(first_.column, column)};
    last_ = {std::max(last_.row, row), std::max(last_.column, column)};
  }
  draws_.push_back({row, column, character, attribute, mask});
}

void HeldDraws::Settle(const ScreenOperations& screen) {
  for (const Draw& draw : draws_) screen.WriteChar(draw.row, draw.column, draw.character, draw.attribute, draw.mask);
  draws_.clear();
}

bool HeldDraws::DropInside(ScreenPosition first, ScreenPosition last) {
  if (first_.row < first.row || first_.column < first.column || last_.row > last.row || last_.column > last.column)
    return false;
  draws_.clear();
  return true;
}

}  // namespace ql::t27
