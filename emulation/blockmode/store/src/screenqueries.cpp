// What the emulation asks of the current window's cells.
#include "blockstore/cellflags.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {

// Takes a window position and shifts it into memory.
bool BlockScreenBuffer::IsGraphicsCell(int32_t row, int32_t column) const {
  if (!current_ || !memory_) return false;
  return memory_->UnspreadFlags(row + current_->MemoryTop(), column + current_->MemoryLeft()) & kFlagGraphics;
}

// Takes a memory row and needs no current window. The caller says which character counts as blank;
// a row outside the memory gives false.
bool BlockScreenBuffer::RowIsBlank(int32_t memoryRow, char16_t character) const {
  if (!memory_ || memoryRow < 0 || memoryRow >= memory_->Rows()) return false;
  for (int32_t column = 0; column < memory_->Columns(); ++column)
    if (memory_->Character(memoryRow, column) != character) return false;
  return true;
}

// The row is a memory row; the window only supplies the page key.
bool BlockScreenBuffer::RowHasExplicitFieldStart(int32_t memoryRow) const {
  return current_ && memory_ && memory_->RowHasExplicitFieldStart(current_->PageKey(), memoryRow);
}

}  // namespace ql::block
