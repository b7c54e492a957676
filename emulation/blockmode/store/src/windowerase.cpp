// The window's fills and erasures, and the clearing of its memory.
#include <algorithm>

#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"

namespace ql::block {
namespace {

// Masks mode down to its low two bits, so the flags tested apart from it, such as
// kEraseToFieldEnd, don't disturb the choice of extent. A masked value of 3 matches none of the
// three extents.
constexpr int32_t kEraseModes = 3;
constexpr int32_t kEraseAll = 0;
constexpr int32_t kEraseToPosition = 1;
constexpr int32_t kEraseFromPosition = 2;
// ClearScreen's kinds.
constexpr int32_t kClearMemory = 0;
constexpr int32_t kClearToCursor = 1;
// Home's kind that scrolls the window to the memory's origin first.
constexpr int32_t kHomeToOrigin = 6;

}  // namespace

// The region's columns are held to the window; its rows may reach below it
// (an erasure to the memory's end).
void BlockWindow::Fill(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                       const CellAttr& attribute, int32_t mode) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  // The columns come in relative to the window and must be clamped before memoryLeft_ is added, or
  // the fill could touch memory columns beside the window.
  column = std::clamp(column, 0, Width() - 1);
  endColumn = std::clamp(endColumn, 0, Width() - 1);
  // Window rows become memory rows: with memoryTop_ at 10, window row 2 is memory row 12.
  const int32_t first = row + memoryTop_;
  const int32_t firstColumn = column + memoryLeft_;
  const int32_t last = endRow + memoryTop_;
  const int32_t lastColumn = endColumn + memoryLeft_;
  const bool keep = mode & kFillKeepingAttributes;
  // Protection counts only in block mode; outside it kFillUnprotected is ignored and the whole
  // region is filled.
  if (blockMode_ && (mode & kFillUnprotected))
    memory->FillUnprotected(first, firstColumn, last, lastColumn, character, attribute, true);
  else
    memory->FillRows(first, firstColumn, last, lastColumn, character, attribute, keep);
  // Fields go only after a fill that wrote over everything, attributes included. RemoveFieldsIn
  // takes memory coordinates, hence the converted values.
  if (screen_.Options().switches.fillRemovesHostFields && !keep && !(blockMode_ && (mode & kFillUnprotected)))
    RemoveFieldsIn(first, firstColumn, last, lastColumn);
  ApplyAttributes(currentAttribute_, row, column, keep ? kAttributeFromStart : kAttributeFromBefore, true);
  // Whole window rows are repainted, whatever columns were filled.
  Repaint(row, 0, endRow, Width() - 1);
}

// A scroll first moves the page's fields up with their cells, and shows
// the whole window it moved.
void BlockWindow::Erase(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                        const CellAttr& attribute, bool scrollFirst) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const int32_t lastRow = memory->Rows() - 1;
  const int32_t lastColumn = memory->Columns() - 1;
  // Unlike Fill, this clamps to the memory and not to the window, so an erasure can reach columns
  // the window doesn't show. In a memory of 100 rows with memoryTop_ at 20, an endRow of 79 gives
  // row 99, the last.
  const int32_t first = std::clamp(row + memoryTop_, 0, lastRow);
  const int32_t firstColumn = std::clamp(column + memoryLeft_, 0, lastColumn);
  const int32_t last = std::clamp(endRow + memoryTop_, 0, lastRow);
  const int32_t lastInRow = std::clamp(endColumn + memoryLeft_, 0, lastColumn);
  int32_t repaintFrom = row;
  const int32_t repaintTo = std::min(endRow, Height() - 1);
  if (scrollFirst) {
    memory->ScrollRowsUp(first, character, attribute);
    // ShiftCells counts in cells, not rows: the shift starts at the first cell of row first and is
    // one row long, to match the scroll just made.
    memory->Fields().ShiftCells(pageKey_, first * memory->Columns(), memory->Columns());
    SetBounds(0, 0, Height() - 1, Width() - 1);
    repaintFrom = 0;
  }
  // A row erasure widens the region to whole memory rows and ignores both columns.
  if (rowErase_)
    memory->FillRows(first, 0, last, lastColumn, character, currentAttribute_, false);
  else if (screen_.Options().switches.pageRelativeRows)
    memory->FillRegion(pageKey_, row, column, endRow, endColumn, character, currentAttribute_);
  else
    memory->FillRegion(pageKey_, first, firstColumn, last, lastInRow, character, currentAttribute_);
  Repaint(repaintFrom, 0, scrollFirst ? Height() - 1 : repaintTo, Width() - 1);
}

// Erases from the write position, not from the field's start, to the field's end. Where no field
// covers that position, nothing is erased.
void BlockWindow::EraseField(int32_t /*mode*/, char16_t character, const CellAttr& attribute, int32_t fillMode) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const CellPosition at = WritePosition();
  const CellPosition memoryAt{at.row + memoryTop_, at.column + memoryLeft_};
  const BlockField* field = memory->Fields().FindAt(pageKey_, memoryAt.row, memoryAt.column);
  if (!field) return;
  // Copied out now because Fill may remove fields, this one among them; field must not be used
  // after that call.
  const CellPosition end = field->End();
  const bool keeps = screen_.Options().switches.eraseFieldByFillMode && (fillMode & kFillKeepingAttributes);
  // Attributes are reset only when the erasure begins on the field's first cell. The keep bit in
  // fillMode prevents this only while eraseFieldByFillMode is on.
  if (memoryAt == field->Start() && !keeps)
    memory->ResetAttributes(memoryAt.row, memoryAt.column, end.row, end.column);
  Fill(at.row, at.column, end.row - memoryTop_, end.column - memoryLeft_, character, attribute, fillMode);
}

void BlockWindow::EraseLine(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode) {
  const CellPosition at = WritePosition();
  const int32_t extent = mode & kEraseModes;
  if (extent == kEraseAll) {
    Fill(at.row, 0, at.row, Width() - 1, character, attribute, fillMode);
  } else if (extent == kEraseToPosition) {
    Fill(at.row, 0, at.row, at.column, character, attribute, fillMode);
  } else if (extent == kEraseFromPosition) {
    // Here the erasure stops at the field's end, which may lie on a later row, instead of at the
    // window's right edge.
    if ((blockMode_ && screen_.Options().readFormat != 1) || (mode & kEraseToFieldEnd))
      EraseField(mode, character, attribute, fillMode);
    else
      Fill(at.row, at.column, at.row, Width() - 1, character, attribute, fillMode);
  }
}

void BlockWindow::EraseDisplay(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  const CellPosition at = WritePosition();
  const CellPosition windowEnd{Height() - 1, Width() - 1};
  // The memory's last cell in window coordinates, since Fill adds memoryTop_ and memoryLeft_
  // again. Fill still clamps the column to the window.
  const CellPosition memoryEnd{memory->Rows() - 1 - memoryTop_, memory->Columns() - 1 - memoryLeft_};
  const CellPosition toEnd = (mode & kEraseToMemoryEnd) ? memoryEnd : windowEnd;
  const int32_t extent = mode & kEraseModes;
  CellPosition start{0, 0};
  CellPosition end = toEnd;
  if (extent == kEraseToPosition) {
    end = at;
  } else if (extent == kEraseFromPosition) {
    start = at;
    // With no field under the cursor, end stays at toEnd.
    if (mode & kEraseToFieldEnd) {
      if (const BlockField* field = FieldAtCursor())
        end = {field->endRow - memoryTop_, field->endColumn - memoryLeft_};
    }
  } else if (extent != kEraseAll) {
    end = start;
  }
  // History takes whole rows, so only an erasure of full-width rows inside the window is saved,
  // and before Fill overwrites them. In a 24 by 80 window, erasing from row 5, column 0 to the
  // window's end saves window rows 5 to 23; starting at column 10 it saves none.
  if (visible_ && start.column == 0 && end.column == Width() - 1 && end.row <= Height() - 1 &&
      start.row <= end.row && screen_.ClearToHistory())
    screen_.Screen().CopyToHistory(top_ + start.row, top_ + end.row);
  Fill(start.row, start.column, end.row, end.column, character, attribute, fillMode);
}

// Any kind other than kClearMemory and kClearToCursor erases from the cursor to the memory's end.
void BlockWindow::ClearScreen(int32_t kind, char16_t character, const CellAttr& attribute) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  if (kind == kClearMemory) {
    if (visible_ && screen_.ClearToHistory()) screen_.Screen().CopyToHistory(top_, bottom_);
    ClearMemory(character);
  } else if (kind == kClearToCursor) {
    Erase(0, 0, cursorRow_, cursorColumn_, character, attribute, false);
  } else {
    Erase(cursorRow_, cursorColumn_, memory->Rows() - 1 - memoryTop_, memory->Columns() - 1 - memoryLeft_, character,
          attribute, false);
  }
}

// Every cell is cleared, so every field goes; the page gets its implicit
// fields again.
void BlockWindow::ClearMemory(char16_t character) {
  if (!Memory()) return;
  ClearCells(character);
  RepaintAll();
}

// Both callers show the window whole after it: the implicit fields'
// attributes are not shown on the way.
void BlockWindow::ClearCells(char16_t character) {
  // Memory() isn't tested here, so a caller must have done so.
  BlockMemory* memory = Memory();
  memory->Fields().Clear();
  memory->FillRows(0, 0, memory->Rows() - 1, memory->Columns() - 1, character, currentAttribute_, false);
  memory->SetRowsInUse(0);
  // Hiding the window does more than stop drawing: RowFieldsOverPlainCells refuses a visible
  // window, so the row fields could not be defined at once without it. The old value must be put
  // back afterwards.
  const bool shown = visible_;
  visible_ = false;
  // The pointer tells DefineRowFieldsAtOnce what attribute the cells hold, so it can skip painting
  // when the fields' attribute is the same. With nullptr it paints.
  DefineDefaultFields(pageKey_, memory->HoldsFill() ? nullptr : &currentAttribute_);
  visible_ = shown;
}

// A window away from the memory's origin is shown whole by Home's scroll
// back to it, so the band it leaves is not shown cleared first.
void BlockWindow::ClearMemoryToOrigin(char16_t character) {
  if (!Memory()) return;
  // Saved here because neither ClearMemory nor ClearCells copies to history.
  if (visible_ && screen_.ClearToHistory()) screen_.Screen().CopyToHistory(top_, bottom_);
  if (memoryTop_ == 0 && memoryLeft_ == 0)
    ClearMemory(character);
  else
    ClearCells(character);
  Home(kHomeToOrigin);
}

}  // namespace ql::block
