// The window's attribute walks, attribute cells and single characters on
// the display.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// The display keeps a cell's attribute flags under a character written
// with it.
constexpr CellAttr kKeepFlags{0xFFFFFFFF, 0, 0};
// An attribute cell is drawn keeping every flag but hidden.
constexpr CellAttr kKeepAllButHidden{0xFFFFFF7F, 0, 0};

}  // namespace

// The cells shown are those of the walk that lie in the window (a walk
// from a row above it may reach into it), and the cell after the last one
// passed, to which the walk may give the attribute of the cell before it
// (after a field start's first cell).
int32_t BlockWindow::ApplyAttributes(CellAttr attribute, int32_t row, int32_t column, int32_t mode, bool repaint) {
  const int32_t memoryRow = row + WriteRowBase();
  const int32_t memoryColumn = std::clamp(column + memoryLeft_, 0, Columns() - 1);
  if (memoryRow > pageBottom_ || memoryRow < 0) return 0;
  const int32_t passed = memory_->ApplyAttributes(attribute, memoryRow, memoryColumn, pageBottom_, memoryRight_, mode);
  if (repaint) ShowWalk({memoryRow, memoryColumn}, passed);
  return passed;
}

void BlockWindow::ShowWalk(CellPosition memoryAt, int32_t passed) const {
  // A frozen display shows nothing: the cells' places are not worked out.
  if (!visible_ || screen_->Options().displayFrozen) return;
  const int32_t memoryRow = memoryAt.row;
  const int32_t memoryColumn = memoryAt.column;
  const int32_t columns = Columns();
  const auto index = [columns](int32_t r, int32_t c) { return int64_t{r} * columns + c; };
  const int64_t start = index(memoryRow, memoryColumn);
  const int64_t first = std::max(start, index(memoryTop_, memoryLeft_));
  const int64_t last = std::min(start + passed, index(memoryTop_ + Height() - 1, memoryRight_));
  if (first > last) return;
  const int32_t firstRow = static_cast<int32_t>(first / columns);
  const int32_t firstColumn = static_cast<int32_t>(first % columns);
  memory_->ShowAttributes(top_ + firstRow - memoryTop_, left_ + firstColumn - memoryLeft_, firstRow, firstColumn,
                          static_cast<int32_t>(last - first + 1));
}

int32_t BlockWindow::ApplyRowAttributes(CellAttr attribute, int32_t row, int32_t mode, bool repaint) {
  const int32_t memoryRow = row + WriteRowBase();
  if (memoryRow > pageBottom_ || memoryRow < 0) return 0;
  const int32_t passed = memory_->ApplyAttributes(attribute, memoryRow, memoryLeft_, memoryRow, memoryRight_, mode);
  const int32_t windowRow = memoryRow - memoryTop_;
  if (repaint && visible_ && windowRow >= 0 && windowRow < Height())
    memory_->ShowAttributes(top_ + windowRow, left_, memoryRow, memoryLeft_, std::min(passed + 1, Width()));
  return passed;
}

void BlockWindow::SetCurrentAttribute(const CellAttr& attribute) {
  currentAttribute_ = attribute;
  ApplyAttributes(attribute, 0, 0, kStopAtField, true);
}

void BlockWindow::ShowChar(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                           const CellAttr& mask) const {
  if (!visible_) return;
  if (!writeAtCursor_ && (row < 0 || row >= Height() || screen_->Options().displayFrozen)) return;
  screen_->Display().WriteChar(top_ + row, left_ + column, character, attribute, mask);
}

void BlockWindow::PutCharAt(char16_t character, CellPosition memoryAt, bool draw) {
  memory_->PutCharDirect(character, memoryAt.row, memoryAt.column);
  if (draw)
    ShowChar(memoryAt.row - memoryTop_, memoryAt.column - memoryLeft_, character, kBlankAttr, kKeepFlags);
}

void BlockWindow::RepaintUnlessFrozen(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const {
  if (!screen_->Options().displayFrozen) Repaint(row, column, endRow, endColumn);
}

void BlockWindow::PutAttributeCell(const CellAttr& attribute, CellPosition memoryAt, char16_t character) {
  if (!OnPage(memoryAt)) return;
  const BlockStoreOptions& options = screen_->Options();
  const CellAttr stored{attribute.flags & ~options.fieldMask.flags, attribute.colour1, attribute.colour2};
  // The cell and its walk in one call of the memory: a cell on the page
  // lies in the memory, and its walk runs to the page's end.
  CellAttr walked = attribute;
  const int32_t passed =
      memory_->PutAttributeCell(memoryAt.row, memoryAt.column, character, stored, walked, pageBottom_, memoryRight_);
  // ShowWalk's own test, made here: a frozen display's cells go unshown
  // without the call.
  if (visible_ && !options.displayFrozen) ShowWalk(memoryAt, passed);
  const int32_t windowRow = memoryAt.row - memoryTop_;
  if (visible_ && windowRow >= 0 && windowRow < Height())
    screen_->DrawAttributeCell(top_ + windowRow, left_ + memoryAt.column - memoryLeft_, character,
                               options.colourAttributeCells ? stored : kBlankAttr, kKeepAllButHidden);
}

void BlockWindow::PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column) {
  PutAttributeCell(attribute, {row + WriteRowBase(), column + memoryLeft_}, u' ');
}

void BlockWindow::PutAttributeAtCursor(const CellAttr& attribute, char16_t character, const BlockField* field) {
  const CellPosition at = WriteMemoryPosition();
  CellAttr used = attribute;
  if (field && field->introducer == kIntroducerCellColour && screen_->Options().colourAttributeCells)
    used = memory_->AttributeAt(at.row, at.column);
  if (field && field->Is(kFieldNoColour)) used = kBlankAttr;
  PutAttributeCell(used, at, character);
}

}  // namespace ql::t27
