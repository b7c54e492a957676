// The window scrolling through its memory, paging, and the memory itself
// scrolling up.
#include <algorithm>

#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"

namespace ql::block {
namespace {

// The limits of ScrollUp: the rows in use raised by one, the rows in use,
// (any other kind) the memory's rows.
constexpr int32_t kLimitRaisedRowsInUse = 1;
constexpr int32_t kLimitRowsInUse = 0;
// With signed kinds the memory's rows are kind -1's, and other kinds allow
// no scrolling.
constexpr int32_t kLimitMemoryRows = -1;

}  // namespace

// Moves the window over its memory while the cells stay where they are, unlike ScrollMemoryUp.
// Returns the rows really moved, which is 0 without a memory or without room below.
int32_t BlockWindow::ScrollUp(int32_t count, int32_t kind) {
  BlockMemory* memory = Memory();
  if (!memory) return 0;
  if (screen_.Options().switches.signedScrollKinds && kind != kLimitMemoryRows && kind != kLimitRowsInUse &&
      kind != kLimitRaisedRowsInUse)
    return 0;
  int32_t limit = memory->Rows();
  if (kind == kLimitRaisedRowsInUse) {
    // The rows in use are first taken to reach the window's bottom, then raised by one within the
    // memory. With 0 in use, the bottom at row 23 and 48 rows, this gives 25, so one row can
    // scroll in.
    memory->SetRowsInUse(std::min(std::max(memory->RowsInUse(), memoryBottom_ + 1) + 1, memory->Rows()));
    limit = memory->RowsInUse();
  } else if (kind == kLimitRowsInUse) {
    limit = memory->RowsInUse();
  }
  // The limit is a count and memoryBottom_ an index, hence the minus one: 48 rows with the bottom
  // at 23 leave 24. Rows in use ending above the bottom make this negative, and nothing moves.
  const int32_t moved = std::min(count, limit - memoryBottom_ - 1);
  if (moved <= 0) return 0;
  // Has to be asked while memoryTop_ still names the rows about to leave the view.
  const bool attributeCellsLeave = memory->RowsHaveAttributeCells(memoryTop_, memoryTop_ + moved - 1);
  memoryTop_ += moved;
  memoryBottom_ += moved;
  if (visible_)
    screen_.Screen().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kUp, moved,
                                screen_.MappedDefault());
  // Attributes that cells now out of view set are carried into the first
  // row.
  if (attributeCellsLeave) ApplyAttributes(currentAttribute_, 0, 0, kStopAtField, true);
  const int32_t firstNew = Height() - moved;
  const int32_t fillMode = screen_.Options().scrollFillMode == 2 ? kAttributeFromBefore : kAttributeFromStart;
  ApplyAttributes(kBlankAttr, firstNew, 0, fillMode, false);
  Repaint(firstNew, 0, Height() - 1, Width() - 1);
  return moved;
}

int32_t BlockWindow::ScrollDown(int32_t count) {
  BlockMemory* memory = Memory();
  // memoryTop_ is also the number of rows above the window: 30 asked with the top at 24 moves 24.
  const int32_t moved = std::min(count, memoryTop_);
  if (!memory || moved <= 0) return 0;
  memoryTop_ -= moved;
  memoryBottom_ -= moved;
  if (visible_)
    screen_.Screen().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kDown, moved,
                                screen_.MappedDefault());
  // memoryTop_ has already moved, so these are the rows that just came into view.
  if (memory->RowsHaveAttributeCells(memoryTop_, memoryTop_ + moved - 1))
    ApplyAttributes(currentAttribute_, 0, 0, 0, true);
  else
    ApplyRowAttributes(currentAttribute_, 0, 0, false);
  Repaint(0, 0, moved - 1, Width() - 1);
  return moved;
}

bool BlockWindow::PageForward() {
  const BlockMemory* memory = Memory();
  if (!memory) return false;
  int32_t top = memoryTop_ + Height();
  int32_t bottom = memoryBottom_ + Height();
  const int32_t lastInUse = std::min(memory->RowsInUse(), memory->Rows()) - 1;
  if (bottom > lastInUse) {
    // Stops at the last row in use but does not go back above the present bottom. With rows 0 to
    // 23 shown and 40 in use, the bottom 47 is held to 39 and the top becomes 16. Where the rows
    // in use end at or above the window's bottom, the top stays the same and the call answers
    // false.
    bottom = std::max(lastInUse, memoryBottom_);
    top = bottom - Height() + 1;
  }
  if (top == memoryTop_) return false;
  memoryTop_ = top;
  memoryBottom_ = bottom;
  ApplyAttributes(currentAttribute_, 0, 0, 0, false);
  RepaintAll();
  return true;
}

bool BlockWindow::PageBack() {
  if (!Memory()) return false;
  const int32_t top = std::max(memoryTop_ - Height(), 0);
  if (top == memoryTop_) return false;
  // Needs the old top, so it comes before the assignment below: a top going from 16 to 0 takes the
  // bottom from 39 to 23.
  memoryBottom_ -= memoryTop_ - top;
  memoryTop_ = top;
  ApplyAttributes(currentAttribute_, 0, 0, 0, false);
  RepaintAll();
  return true;
}

// The rows the memory scroll brings into the window are shown whole, as
// the memory filled them.
void BlockWindow::ScrollMemoryUp(int32_t count, char16_t fill, const CellAttr& attribute) {
  BlockMemory* memory = Memory();
  if (!memory || count <= 0) return;
  const BlockStoreOptions& options = screen_.Options();
  // Asked before ScrollRowsUp moves the rows away, and held to the rows the window shows.
  const bool attributeCellsLeave =
      options.scrollFillMode == 2 &&
      memory->RowsHaveAttributeCells(memoryTop_, std::min(memoryTop_ + count - 1, memoryBottom_));
  memory->ScrollRowsUp(count, fill, attribute);
  // The field list is separate from the cells and must move by the same distance: two rows of 80
  // columns are 160 cells.
  memory->Fields().ShiftCells(pageKey_, count * memory->Columns(), memory->Columns());
  if (visible_)
    screen_.Screen().ScrollRect({top_, left_}, {bottom_, right_}, ScrollDirection::kUp, count,
                                screen_.MappedDefault());
  // A count beyond the height makes the whole window new, from row 0.
  const int32_t firstNew = std::max(Height() - count, 0);
  if (options.defaultFields != 1) {
    if (attributeCellsLeave) ApplyAttributes(currentAttribute_, 0, 0, kStopAtField | kStopAtDelimiter, true);
    ApplyAttributes(kBlankAttr, firstNew, 0, options.scrollFillMode == 2 ? kAttributeFromBefore : kAttributeFromStart,
                    false);
  } else {
    const int32_t rows = memory->Rows();
    // Each row filled in at the memory's bottom gets its own field: with 24 rows and a count of 2,
    // rows 23 and 22.
    for (int32_t row = rows - 1; row >= std::max(rows - count, 0); --row) DefineRowField(pageKey_, row);
  }
  Repaint(firstNew, 0, Height() - 1, Width() - 1);
}

}  // namespace ql::block
