// Character editing: the insert modes, a gap opened at the cursor (with or
// without pushing the right margin's character onto the next line), and
// deleting at the cursor (with or without pulling the next line's first
// character up).
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termhp/hpem.h"
#include "termhp/hpkeys.h"

namespace ql::termhp {

void HPEm::SetInsertModes(bool insert, bool wrap) {
  Insert = insert ? 1 : 0;
  insertWrap_ = wrap;
  // The Insert Char key sends what switches the mode back.
  keyStrings_[kInsertOnKey].enabled = insert ? 1 : 0;
  keyStrings_[kInsertOffKey].enabled = insert ? 0 : 1;
  DrawStatusLine();
}

int32_t HPEm::EditEnd() const {
  if (Format != 0) return FieldEndColumn(CursorLine(), cursorColumn_);
  return cursorColumn_ > rightMargin_ ? memory_.Columns() - 1 : rightMargin_;
}

void HPEm::InsertCharacter() {
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  const int32_t end = EditEnd();
  if (end - column < 1) return;
  const bool text = memory_.Char(line, column) != u'\0';
  memory_.MoveCells(line, column, column + 1, end - column);
  // The gap keeps the cell's enhancement where it started; the moved cell
  // next to it only continues it.
  memory_.SetFlags(line, column + 1, memory_.Flags(line, column + 1) & ~kFlagEnhancementStart);
  memory_.SetChar(line, column, text ? u' ' : u'\0');
  // An enhancement that changed after the moved run starts where it did.
  if (end + 1 < memory_.Columns() && memory_.Enhancement(line, end + 1) != memory_.Enhancement(line, end))
    memory_.SetFlags(line, end + 1, memory_.Flags(line, end + 1) | kFlagEnhancementStart);
  Repaint(cursorRow_, cursorRow_);
}

void HPEm::InsertWithWrap() {
  const int32_t margin = rightMargin_;
  if (Format != 0 || cursorColumn_ > margin || memory_.Char(CursorLine(), margin) == u'\0' ||
      CursorLine() + 1 >= DisplayMemory::kLines) {
    InsertCharacter();
    return;
  }
  // A full line below gets a line of its own inserted first (which may
  // move the window and the lines above it).
  if (memory_.Char(CursorLine() + 1, margin) != u'\0' && !InsertLine(cursorRow_ + 1)) {
    InsertCharacter();
    return;
  }
  const int32_t line = CursorLine();
  const int32_t next = line + 1;
  EnsureLine(next);
  memory_.MoveCells(next, leftMargin_, leftMargin_ + 1, margin - leftMargin_);
  memory_.CopyCell(line, margin, next, leftMargin_);
  // Text never follows a cell never written.
  FillNullsBefore(next, leftMargin_);
  InsertCharacter();
  Repaint(cursorRow_ + 1, cursorRow_ + 1);
}

void HPEm::DeleteCharacter() {
  const int32_t line = CursorLine();
  const int32_t column = cursorColumn_;
  if (memory_.Char(line, column) == u'\0' || (Format != 0 && memory_.Protected(line, column))) return;
  const int32_t end = EditEnd();
  const int32_t columns = memory_.Columns();
  // The characters and field marks move; the enhancements stay where they
  // are.
  bool fieldStartMoved = false;
  for (int32_t at = column; at < end; ++at) {
    const uint32_t kept = memory_.Flags(line, at) & ~kFieldFlags;
    const uint32_t moved = memory_.Flags(line, at + 1) & kFieldFlags;
    fieldStartMoved = fieldStartMoved || (moved & kFlagFieldStart) != 0;
    memory_.SetChar(line, at, memory_.Char(line, at + 1));
    memory_.SetFlags(line, at, kept | (Format != 0 ? moved : moved & ~kFlagFieldStart));
  }
  const bool followed = end + 1 < columns && (memory_.Char(line, end + 1) != u'\0' ||
                                              (memory_.Flags(line, end + 1) & kFlagFieldEnd) != 0);
  memory_.SetChar(line, end, followed ? u' ' : u'\0');
  if (Format == 0 && fieldStartMoved) RecomputeProtection();
  Repaint(cursorRow_, cursorRow_);
}

void HPEm::DeleteWithWrap() {
  DeleteCharacter();
  const int32_t line = CursorLine();
  const int32_t next = line + 1;
  if (Format != 0 || cursorColumn_ > rightMargin_ || next > lastLine_) return;
  memory_.CopyCell(next, leftMargin_, line, rightMargin_);
  // Text never follows a cell never written: the cells before a character
  // pulled up become spaces, and so does nothing pulled up before text.
  if (memory_.Char(line, rightMargin_) != u'\0')
    FillNullsBefore(line, rightMargin_);
  else if (rightMargin_ + 1 < memory_.Columns() && memory_.Char(line, rightMargin_ + 1) != u'\0')
    memory_.SetChar(line, rightMargin_, u' ');
  memory_.MoveCells(next, leftMargin_ + 1, leftMargin_, rightMargin_ - leftMargin_);
  const bool followed = rightMargin_ + 1 < memory_.Columns() && memory_.Char(next, rightMargin_ + 1) != u'\0';
  memory_.SetChar(next, rightMargin_, followed ? u' ' : u'\0');
  Repaint(cursorRow_, cursorRow_ + 1);
}

}  // namespace ql::termhp
