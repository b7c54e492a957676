/*
 * Collects single-cell draws and one rectangle of repainted cells, and passes them to the screen
 * together. Hold and HoldRepaint gather, Settle writes the repaint first and then the draws in the
 * order they came, and DropInside discards both unwritten. first_ and last_ bound what is held, so
 * DropInside and Touches can judge by one rectangle without walking the draws.
 */
#include "t27store/helddraws.h"

#include <algorithm>

namespace ql::t27 {

void HeldDraws::Extend(ScreenPosition first, ScreenPosition last) {
  // Settle leaves first_ and last_ as they were, so with nothing held the rectangle has to start
  // afresh here rather than grow from the old corners.
  if (Empty()) {
    first_ = first;
    last_ = last;
    return;
  }
  first_ = {std::min(first_.row, first.row), std::min(first_.column, first.column)};
  last_ = {std::max(last_.row, last.row), std::max(last_.column, last.column)};
}

void HeldDraws::Hold(const ScreenOperations& screen, int32_t row, int32_t column, char16_t character,
                     const CellAttr& attribute, const CellAttr& mask) {
  // Settling comes before the test below because it ends the held repaint, and the draw must then
  // be counted into the rectangle.
  if (draws_.size() >= kMostHeld) Settle(screen);
  // A draw inside the held repaint leaves the rectangle as it is (the
  // usual case: an attribute cell after a clear), which is then not
  // written again.
  const bool insideRepaint = repaintHeld_ && row >= repaintFirst_.row && row <= repaintLast_.row &&
                             column >= repaintFirst_.column && column <= repaintLast_.column;
  if (!insideRepaint) Extend({row, column}, {row, column});
  draws_.push_back({row, column, character, attribute, mask});
}

void HeldDraws::HoldRepaint(ScreenPosition first, ScreenPosition last) {
  Extend(first, last);
  repaintHeld_ = true;
  repaintFirst_ = first;
  repaintLast_ = last;
  uniformFirst_ = 0;
  uniformLast_ = -1;
  // Rows 2 to 4 and columns 0 to 79 take 3 * 80 = 240 cells. The resize may move the storage, so
  // pointers from RepaintRow do not outlast the next HoldRepaint.
  const auto cells = static_cast<size_t>(last.row - first.row + 1) * static_cast<size_t>(last.column - first.column + 1);
  repaintCharacters_.resize(cells);
  repaintAttributes_.resize(cells);
}

HeldDraws::Row HeldDraws::RepaintRow(int32_t row) {
  const auto at = static_cast<size_t>(row) * static_cast<size_t>(repaintLast_.column - repaintFirst_.column + 1);
  return {repaintCharacters_.data() + at, repaintAttributes_.data() + at};
}

void HeldDraws::HoldUniformRows(int32_t first, int32_t last, char16_t character, const CellAttr& attribute) {
  uniformFirst_ = first;
  uniformLast_ = last;
  uniformCharacter_ = character;
  uniformAttribute_ = attribute;
}

void HeldDraws::FillUniformRows() {
  const auto width = static_cast<size_t>(repaintLast_.column - repaintFirst_.column + 1);
  for (int32_t row = uniformFirst_; row <= uniformLast_; ++row) {
    const Row cells = RepaintRow(row);
    std::fill_n(cells.characters, width, uniformCharacter_);
    std::fill_n(cells.attributes, width, uniformAttribute_);
  }
  // The range is left empty, so a second call fills nothing.
  uniformLast_ = uniformFirst_ - 1;
}

void HeldDraws::Settle(const ScreenOperations& screen) {
  if (repaintHeld_) {
    repaintHeld_ = false;
    FillUniformRows();
    // Whole rows of the display are one region of it, written at once.
    const bool wholeRows = repaintFirst_.column == 0 && repaintLast_.column == screen.Columns() - 1;
    // For whole rows the step is the full height, so the loop runs once.
    for (int32_t row = repaintFirst_.row; row <= repaintLast_.row;
         row += wholeRows ? repaintLast_.row - repaintFirst_.row + 1 : 1) {
      const Row cells = RepaintRow(row - repaintFirst_.row);
      const ScreenPosition end = wholeRows ? repaintLast_ : ScreenPosition{row, repaintLast_.column};
      screen.WriteCells({row, repaintFirst_.column}, end, cells.characters, cells.attributes);
    }
  }
  for (const Draw& draw : draws_) screen.WriteChar(draw.row, draw.column, draw.character, draw.attribute, draw.mask);
  draws_.clear();
}

bool HeldDraws::DropInside(ScreenPosition first, ScreenPosition last) {
  if (first_.row < first.row || first_.column < first.column || last_.row > last.row || last_.column > last.column)
    return false;
  draws_.clear();
  repaintHeld_ = false;
  return true;
}

// The corners belong to both rectangles, so sharing a single edge cell counts as touching.
bool HeldDraws::Touches(ScreenPosition first, ScreenPosition last) const {
  return !Empty() && first_.row <= last.row && last_.row >= first.row && first_.column <= last.column &&
         last_.column >= first.column;
}

}  // namespace ql::t27
