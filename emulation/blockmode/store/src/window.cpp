// The window's geometry, what it shows and the attribute cells it places.
#include "blockstore/window.h"

#include <algorithm>

#include "api/kernelmessages.h"
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"

namespace ql::block {

// Ties a rectangle of the display to one of the same size in the block memory and works between
// them in window positions that count from 0. Adding top_ and left_ to such a position gives the
// display cell, and adding memoryTop_ and memoryLeft_ gives the memory cell. Scrolling moves the
// memory rectangle and leaves the display one in place. The attribute writers store a cell in the
// memory, then pass through SpreadFromAttributeCell, which either leaves the spread held in the
// memory or applies and shows it at once. Drawing depends on visible_, while the memory is changed
// whether or not the window shows.
BlockWindow::BlockWindow(BlockScreenBuffer& screen, int32_t top, int32_t left, int32_t bottom, int32_t right)
    : screen_(screen), session_(screen.Session()), colourMap_(std::make_shared<ColourMap>()) {
  SetBounds(top, left, bottom, right);
}

// Without arrays the memory is as good as none.
void BlockWindow::SetBounds(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  // Both rectangles start at the same coordinates, so the offset between display and memory is
  // zero until the memory side moves.
  top_ = memoryTop_ = top;
  left_ = memoryLeft_ = left;
  // The edges are inclusive, so a bottom above the top leaves one row: top 5 with bottom 3 gives
  // bottom 5.
  bottom_ = memoryBottom_ = std::max(bottom, top);
  right_ = memoryRight_ = std::max(right, left);
  cursorRow_ = cursorColumn_ = bufferRow_ = bufferColumn_ = 0;
  // The message gets the address of this local, and what it holds is used only when the answer is
  // TE_OK; otherwise the mapped blank attribute is taken.
  CellAttr attribute = kBlankAttr;
  if (screen_.Options().switches.ownDefaultAttribute)
    currentAttribute_ = MapAttribute(kBlankAttr);
  else if (session_.KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) == TE_OK)
    currentAttribute_ = attribute;
  else
    currentAttribute_ = MapAttribute(kBlankAttr);
  visible_ = true;
  writeAtCursor_ = true;
  pendingSkip_ = false;
}

// Both origins stay and only the far edges move, with at least one row and one column: 5 rows from
// top 2 end at row 6, and 0 rows count as 1. The cursor and the buffer address may then lie
// outside, so both are pulled back in.
void BlockWindow::SetSize(int32_t rows, int32_t columns) {
  bottom_ = top_ + std::max(rows, 1) - 1;
  right_ = left_ + std::max(columns, 1) - 1;
  memoryBottom_ = memoryTop_ + std::max(rows, 1) - 1;
  memoryRight_ = memoryLeft_ + std::max(columns, 1) - 1;
  HoldRow();
  // The cursor may keep the position one past the last column where the options allow it; the
  // buffer address has no such position.
  HoldColumn(PendingColumnAllowed());
  SetBufferAddress(bufferRow_, bufferColumn_);
}

// The width of the memory, not of the window. The cursor moves take the 0 given without memory as
// the sign to do nothing.
int32_t BlockWindow::Columns() const { return Memory() ? Memory()->Columns() : 0; }

void BlockWindow::ScrollTo(int32_t memoryRow, int32_t memoryColumn) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  // The window stays on the memory: with 24 memory rows and a height of 10 the last top is 14, so
  // a request for 20 gives 14. The inner max keeps the upper bound from going negative when the
  // memory is smaller than the window, since std::clamp needs ordered bounds.
  memoryRow = std::clamp(memoryRow, 0, std::max(memory->Rows() - Height(), 0));
  memoryColumn = std::clamp(memoryColumn, 0, std::max(memory->Columns() - Width(), 0));
  if (memoryRow == memoryTop_ && memoryColumn == memoryLeft_) return;
  // The far edges move by the difference from the old origin, so they must be changed before the
  // origin is overwritten.
  memoryBottom_ += memoryRow - memoryTop_;
  memoryRight_ += memoryColumn - memoryLeft_;
  memoryTop_ = memoryRow;
  memoryLeft_ = memoryColumn;
  RepaintAll();
}

void BlockWindow::Show(bool repaint) {
  if (visible_) return;
  // Set before the repaint, because Repaint draws nothing while the flag is false.
  visible_ = true;
  if (!repaint) return;
  RepaintAll();
  ShowCursor();
}

// Takes window positions with inclusive ends. Each is clamped on its own, so a range wholly past
// an edge becomes that edge's row or column; a caller that wants nothing drawn there must test
// first, as ShowMemoryCell does.
void BlockWindow::Repaint(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const {
  const BlockMemory* memory = Memory();
  if (!visible_ || !memory) return;
  row = std::clamp(row, 0, Height() - 1);
  endRow = std::clamp(endRow, 0, Height() - 1);
  column = std::clamp(column, 0, Width() - 1);
  endColumn = std::clamp(endColumn, 0, Width() - 1);
  if (endRow < row || endColumn < column) return;
  memory->ShowRect(top_ + row, left_ + column, memoryTop_ + row, memoryLeft_ + column, memoryTop_ + endRow,
                   memoryLeft_ + endColumn);
}

bool BlockWindow::OnView(int32_t memoryRow, int32_t memoryColumn) const {
  return memoryRow >= memoryTop_ && memoryRow <= memoryBottom_ && memoryColumn >= memoryLeft_ &&
         memoryColumn <= memoryRight_;
}

void BlockWindow::ShowMemoryCell(int32_t memoryRow, int32_t memoryColumn) const {
  // Without this test Repaint would clamp a cell off the view to the window's edge and draw a cell
  // that was not asked for.
  if (!OnView(memoryRow, memoryColumn)) return;
  Repaint(memoryRow - memoryTop_, memoryColumn - memoryLeft_, memoryRow - memoryTop_, memoryColumn - memoryLeft_);
}

int32_t BlockWindow::ReadChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const {
  const BlockMemory* memory = Memory();
  return memory ? memory->CopyChars(row + memoryTop_, column + memoryLeft_, count, destination) : 0;
}

void BlockWindow::SetColourMap(std::shared_ptr<ColourMap> map) {
  // A null map is ignored and the present one stays in use.
  if (map) colourMap_ = std::move(map);
}

// ---- attributes ------------------------------------------------------------------------------

int32_t BlockWindow::ApplyAttributes(CellAttr attribute, int32_t row, int32_t column, int32_t mode, bool show) {
  BlockMemory* memory = Memory();
  const int32_t memoryRow = row + memoryTop_;
  // A row outside the window changes nothing and returns 0, but a column outside is moved to the
  // nearest edge and the spread starts there.
  if (!memory || memoryRow < memoryTop_ || memoryRow > memoryBottom_) return 0;
  column = std::clamp(column, 0, Width() - 1);
  int32_t held = 0;
  const int32_t passed =
      HoldsHostSpreads()
          ? memory->ApplyAttributesHolding(attribute, memoryRow, column + memoryLeft_, memoryBottom_, memoryRight_,
                                           mode, {top_ - memoryTop_, left_ - memoryLeft_}, show && visible_, held)
          : memory->ApplyAttributes(attribute, memoryRow, column + memoryLeft_, memoryBottom_, memoryRight_, mode);
  // Only the part not held back is drawn here: with 12 cells passed and 5 held, 7 are shown.
  // Without holding, held stays 0 and the whole run is drawn.
  if (show && visible_ && passed > held)
    memory->ShowAttributes(top_ + row, left_ + column, memoryRow, column + memoryLeft_, passed - held);
  return passed;
}

int32_t BlockWindow::ApplyRowAttributes(CellAttr attribute, int32_t row, int32_t mode, bool show) {
  BlockMemory* memory = Memory();
  const int32_t memoryRow = row + memoryTop_;
  if (!memory || memoryRow < memoryTop_ || memoryRow > memoryBottom_) return 0;
  // The end is the right edge of the same row, so the run cannot go on to the next one, and this
  // path does not hold spreads back.
  const int32_t passed = memory->ApplyAttributes(attribute, memoryRow, memoryLeft_, memoryRow, memoryRight_, mode);
  if (show && visible_ && passed > 0) memory->ShowAttributes(top_ + row, left_, memoryRow, memoryLeft_, passed);
  return passed;
}

void BlockWindow::SetCurrentAttribute(const CellAttr& attribute) {
  currentAttribute_ = attribute;
  // The new attribute is also spread from the window's first cell, so the cells there change at
  // once and not just later writes.
  ApplyAttributes(attribute, 0, 0, kStopAtField, true);
}

void BlockWindow::PutAttributeAtCursor(const CellAttr& attribute) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  // The field-mask bits are simply dropped here; the current attribute is not mixed in as
  // AttributeCellFlags does.
  PutAttributeCell(attribute, attribute.flags & ~screen_.Options().fieldMask.flags,
                   std::clamp(cursorRow_ + memoryTop_, 0, memory->Rows() - 1),
                   std::clamp(cursorColumn_ + memoryLeft_, 0, memory->Columns() - 1));
}

// An attribute with field-mask bits keeps, in the high half of the cell's
// flags, the window's current attribute (with wholeAttributeWalk, its flags
// ORed in). The position is held inside the
// memory, not the window: fields define attribute cells off the window too.
void BlockWindow::PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  PutAttributeCell(attribute, AttributeCellFlags(attribute), std::clamp(row + memoryTop_, 0, memory->Rows() - 1),
                   std::clamp(column + memoryLeft_, 0, memory->Columns() - 1));
}

uint32_t BlockWindow::AttributeCellFlags(const CellAttr& attribute) const {
  const uint32_t fieldMask = screen_.Options().fieldMask.flags;
  // Take a mask of 0x20, attribute flags 0x00020021 and current flags 0x00050002. Masking leaves
  // 0x00020001; wholeAttributeWalk then gives 0x00070003, and otherwise the high half is replaced,
  // giving 0x00050001. With no mask bit in the attribute its flags pass unchanged.
  uint32_t flags = attribute.flags & ~fieldMask;
  if ((attribute.flags & fieldMask) && screen_.Options().switches.wholeAttributeWalk)
    flags |= currentAttribute_.flags;
  else if (attribute.flags & fieldMask)
    flags = (flags & 0xFFFFu) | (currentAttribute_.flags & 0xFFFF0000u);
  return flags;
}

// Off the memory the erased cell and the attribute cell (held inside the
// memory) are not one: each goes as it would alone.
void BlockWindow::PutErasedAttributeAt(const CellAttr& attribute, const CellAttr& erased, int32_t row,
                                       int32_t column) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const int32_t memoryRow = row + memoryTop_;
  const int32_t memoryColumn = column + memoryLeft_;
  if (memoryRow < 0 || memoryRow >= memory->Rows() || memoryColumn < 0 || memoryColumn >= memory->Columns()) {
    memory->FillRows(memoryRow, memoryColumn, memoryRow, memoryColumn, u' ', erased, false);
    PutAttributeAt(attribute, row, column);
    return;
  }
  memory->PutErasedAttributeCell(memoryRow, memoryColumn, erased, AttributeCellFlags(attribute));
  SpreadFromAttributeCell(attribute, memoryRow, memoryColumn);
}

void BlockWindow::PutErasedAttributeAtCursor(const CellAttr& attribute, const CellAttr& erased, int32_t kind,
                                             int32_t downKind) {
  BlockMemory* memory = Memory();
  const int32_t memoryRow = cursorRow_ + memoryTop_;
  const int32_t memoryColumn = cursorColumn_ + memoryLeft_;
  // The step must end on a column that both the window and the memory have, so the cursor can
  // simply be incremented without its wrap kinds. With 80 columns in both, column 78 qualifies and
  // 79 does not. The memory test comes first, which also guards the call below against null.
  const bool stepsOnRow = memory && cursorColumn_ >= 0 && cursorColumn_ + 1 < std::min(Width(), memory->Columns());
  if (stepsOnRow && HoldsHostSpreads() && OnView(memoryRow, memoryColumn) &&
      memory->ContinueHeldSpread(attribute, memoryRow, memoryColumn, memoryBottom_, memoryRight_, erased,
                                 AttributeCellFlags(attribute), {top_ - memoryTop_, left_ - memoryLeft_}, visible_,
                                 ShowsWholeRows())) {
    ++cursorColumn_;
    ShowCursor();
    return;
  }
  PutErasedAttributeAt(attribute, erased, cursorRow_, cursorColumn_);
  CursorRight(1, kind, downKind);
}

// Callers have already checked the memory for null and clamped the position into it; neither is
// tested again here.
void BlockWindow::PutAttributeCell(const CellAttr& attribute, uint32_t cellFlags, int32_t memoryRow,
                                   int32_t memoryColumn) {
  BlockMemory* memory = Memory();
  memory->PutCharAttribute(memoryRow, memoryColumn, u' ', cellFlags, 0);
  // Entry mode 2 looks for this flag when a character is later written over the cell.
  memory->SetFlags(memoryRow, memoryColumn, kFlagAttributeCell, kFlagAttributeCell);
  SpreadFromAttributeCell(attribute, memoryRow, memoryColumn);
}

void BlockWindow::SpreadFromAttributeCell(const CellAttr& attribute, int32_t memoryRow, int32_t memoryColumn) {
  BlockMemory* memory = Memory();
  const int32_t row = memoryRow - memoryTop_;
  // A held spread's cell is shown with the text that follows it.
  if (HoldSpreadFrom(attribute, row, memoryColumn - memoryLeft_)) {
    if (visible_ && OnView(memoryRow, memoryColumn))
      memory->HoldCellShown(memoryRow, memoryColumn, {top_ - memoryTop_, left_ - memoryLeft_}, ShowsWholeRows());
    return;
  }
  ShowMemoryCell(memoryRow, memoryColumn);
  // A cell on a row off the window gets no spread, since ApplyAttributes returns at once for such
  // a row.
  ApplyAttributes(attribute, row, memoryColumn - memoryLeft_, kBeginAfterStart | kStopAtField, true);
}

// ApplyAttributes' own bounds, the spread held back for host data only:
// the emulation that holds spreads settles at the end of that.
bool BlockWindow::HoldsHostSpreads() const {
  return screen_.HoldsSpreads() && session_.InputKind() == EmulSession::kInputFromHost;
}

// False means that nothing was held and the caller must show the cell and apply the attribute
// itself.
bool BlockWindow::HoldSpreadFrom(const CellAttr& attribute, int32_t row, int32_t column) {
  BlockMemory* memory = Memory();
  if (!HoldsHostSpreads()) return false;
  const int32_t memoryRow = row + memoryTop_;
  if (!memory || memoryRow < memoryTop_ || memoryRow > memoryBottom_) return false;
  // A cell left of the window, say at column -3, has its spread start at column 0.
  const int32_t shownColumn = std::clamp(column, 0, Width() - 1);
  const int32_t memoryColumn = shownColumn + memoryLeft_;
  if (!memory->HoldSpread(attribute, memoryRow, memoryColumn, memoryBottom_, memoryRight_,
                          {top_ - memoryTop_, left_ - memoryLeft_}, visible_))
    return false;
  // The attribute cell itself is on view, shown already, unless the spread
  // starts from the window's edge instead.
  if (visible_ && shownColumn != column)
    memory->ShowAttributes(top_ + row, left_ + shownColumn, memoryRow, memoryColumn, 1);
  return true;
}

}  // namespace ql::block
