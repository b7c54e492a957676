// The window's band moving inside its page, and the whole memory
// scrolling up.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {

// The cursor moves place the cursor themselves: the scroll they take does
// not.
int32_t BlockWindow::ScrollInPage(int32_t rows) {
  // The caller's value is kept rather than cleared at the end, so a scroll taken while the flag is
  // already set leaves it set. AfterScroll reads the flag to decide whether to place the cursor.
  const bool wasInScroll = inScroll_;
  inScroll_ = true;
  // The result is signed: rows moved up count as positive, rows moved down as negative, and 0
  // means the band stood still.
  const int32_t moved = rows > 0 ? ScrollUp(rows, false) : rows < 0 ? -ScrollDown(-rows) : 0;
  inScroll_ = wasInScroll;
  return moved;
}

void BlockWindow::AfterScroll(int32_t firstNewRow, int32_t rows, const BlockField* cursorField) {
  // On a frozen display the band has still moved in memory, but nothing is painted, the kernel
  // gets no update message and the cursor is not placed.
  if (screen_->Options().displayFrozen) return;
  if (!wholeRepaintAhead_) Repaint(firstNewRow, 0, firstNewRow + rows - 1, Width() - 1);
  Session().KernelMessage(kKernelMsgViewUpdate, 0, 0);
  if (!inScroll_) ShowCursorAtField(cursorField);
}

int32_t BlockWindow::ScrollUp(int32_t count, bool extend) {
  if (extend)
    memory_->SetRowsInUse(std::min(std::max(memory_->RowsInUse(), pageBottom_ + 1) + 1, memory_->Rows()));
  // With a page of rows 0 to 23, a height of 10 and the band at row 0, 23 - 9 leaves 14 rows, so a
  // count of 30 moves 14.
  const int32_t available = pageBottom_ - (memoryTop_ + Height() - 1);
  const int32_t rows = std::min(count, available);
  if (rows <= 0) return 0;
  const CellPosition cursor = ToMemory(Cursor());
  // The field is looked up before memoryTop_ changes, while the cursor still maps to the cell it
  // stood on.
  const BlockField* cursorField = memory_->Fields().FindAt(page_, cursor.row, cursor.column, true);
  const bool attributeCellsLeave = memory_->RowsHaveAttributeCells(memoryTop_, memoryTop_ + rows - 1);
  memoryTop_ += rows;
  if (visible_ && !wholeRepaintAhead_)
    screen_->Display().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kUp, rows, kBlankAttr);
  if (attributeCellsLeave)
    ApplyAttributesFrom(currentAttribute_, {memoryTop_, memoryLeft_}, kStopAtField, !wholeRepaintAhead_);
  ApplyAttributesFrom(kBlankAttr, {memoryTop_ + Height() - rows, memoryLeft_}, kAttributeFromStart, false);
  AfterScroll(Height() - rows, rows, cursorField);
  return rows;
}

int32_t BlockWindow::ScrollDown(int32_t count) {
  // The band cannot rise above the page's first row: from row 14 of page 1 at most 14 rows are
  // left.
  const int32_t rows = std::min(count, memoryTop_ - pageTop_);
  if (rows <= 0) return 0;
  const CellPosition cursor = ToMemory(Cursor());
  const BlockField* cursorField = memory_->Fields().FindAt(page_, cursor.row, cursor.column, true);
  memoryTop_ -= rows;
  if (visible_ && !wholeRepaintAhead_)
    screen_->Display().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kDown, rows, kBlankAttr);
  if (memory_->RowsHaveAttributeCells(memoryTop_, memoryTop_ + rows - 1))
    ApplyAttributesFrom(currentAttribute_, {memoryTop_, memoryLeft_}, 0, !wholeRepaintAhead_);
  else
    ApplyRowAttributes(currentAttribute_, memoryTop_ - WriteRowBase(), 0, false);
  AfterScroll(0, rows, cursorField);
  return rows;
}

// The page's fields move back before the rows freed at the bottom are
// blanked, so that the fields that scrolled up with their cells stay.
void BlockWindow::ScrollMemoryUp(int32_t count, char16_t character, const CellAttr& attribute) {
  if (count <= 0) return;
  count = std::min(count, memory_->Rows());
  // The shift is given in cells: 2 rows of 80 columns make 160.
  memory_->Fields().ShiftCells(page_, count * Columns(), Columns());
  memory_->ScrollRowsUp(count, character, attribute);
  // Memory moves by count, but the display can move no more than its own height.
  const int32_t rows = std::min(count, Height());
  if (visible_)
    screen_->Display().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kUp, rows, kBlankAttr);
  ApplyAttributesFrom(kBlankAttr, {memoryTop_ + Height() - rows, memoryLeft_}, kAttributeFromStart, false);
  RepaintUnlessFrozen(Height() - rows, 0, Height() - 1, Width() - 1);
}

}  // namespace ql::t27
