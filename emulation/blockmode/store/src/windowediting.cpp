// The window's character entry, character and line insertion and deletion,
// and the move off a field's attribute cell.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"
#include "emulbase/emulsession.h"

namespace ql::block {
namespace {

// A character written over what the display shows keeps the cell's
// attribute: this mask keeps every flag, and the display keeps the
// attribute while the character goes in.
constexpr CellAttr kEveryFlagKept{0xFFFFFFFFu, 0, 15};
// The cursor-right kind that goes on from the pending position, and the
// down kind of an overwrite's step off it.
constexpr int32_t kOffThePendingPosition = 1;
constexpr int32_t kOverwriteDownKind = 4;
// What an overwrite with entry mode 8 carries the attribute on after.
constexpr uint16_t kOverwritePropagates = kDelimiterFlags | kFlagHighlight | kFlagTabStop;

}  // namespace

CellPosition BlockWindow::WritePosition() const {
  const bool fromHost = session_.InputKind() == EmulSession::kInputFromHost;
  return screen_.Options().hostUsesBufferAddress && fromHost ? BufferAddress() : Cursor();
}

void BlockWindow::ShowCharacter(CellPosition at, char16_t character) const {
  if (!visible_) return;
  // The memory's held cell goes first: it may be this one.
  if (const BlockMemory* memory = Memory()) memory->ShowHeldCells();
  const ScreenOperations& screen = screen_.Display();
  if (!screen_.Options().switches.writeWithModifyMask) {
    screen.WriteChar(top_ + at.row, left_ + at.column, character, kBlankAttr, kEveryFlagKept);
    return;
  }
  screen.KeepOnWrite(false, true, true);
  screen.WriteChar(top_ + at.row, left_ + at.column, character, kBlankAttr, kEveryFlagKept);
  screen.KeepOnWrite(false, false, false);
}

// The cells entry mode 2, 4 or 8 acts on when a character is written over
// them.
uint16_t BlockWindow::EntryActsOn() const {
  const uint8_t mode = screen_.Options().entryMode;
  return mode == 2 ? kFlagAttributeCell : mode == 4 ? kFlagGraphics : mode == 8 ? kDelimiterFlags : uint16_t{0};
}

// Outside block mode, at the cursor and on a cell before the row's last
// one, a character goes in as WriteChar would put it when the cells it is
// written over ask nothing of the entry mode and the cursor's step after it
// stays on the row: so a run of them is written, shown and stepped over at
// once, the cursor ending where the steps one by one would leave it. A
// window over the memory's first column takes the row's last cell in the
// run as well, and the cursor then takes the step after it as WriteChar
// does (the wrap or the stop of its kind).
int32_t BlockWindow::WriteRunOnRow(const char16_t* text, int32_t count, int32_t kind, int32_t downKind) {
  BlockMemory* memory = Memory();
  if (!memory || blockMode_ || !writeAtCursor_) return 0;
  const int32_t lastStop = std::min(Width(), memory->Columns()) - 1;
  const int32_t memoryRow = cursorRow_ + memoryTop_;
  const int32_t memoryColumn = cursorColumn_ + memoryLeft_;
  const bool lastCellToo = memoryLeft_ == 0;
  const int32_t room = lastCellToo ? std::min(count, lastStop - cursorColumn_ + 1)
                                   : std::min({count, lastStop - cursorColumn_, memory->Columns() - memoryColumn - 1});
  if (room <= 0 || memoryRow < 0 || memoryRow >= memory->Rows()) return 0;
  const BlockMemory::DisplayOffset offset{top_ - memoryTop_, left_ - memoryLeft_};
  int32_t written =
      visible_ ? memory->PutHeldText(memoryRow, memoryColumn, text, room, EntryActsOn(), offset, ShowsWholeRows()) : 0;
  if (written == 0) {
    written = memory->PutChars(memoryRow, memoryColumn, text, room, EntryActsOn());
    if (written == 0) return 0;
    if (visible_) memory->ShowText(memoryRow, memoryColumn, text, written, offset, ShowsWholeRows());
  }
  if (lastCellToo && cursorColumn_ + written - 1 == lastStop) {
    cursorColumn_ = lastStop;
    CursorRight(1, kind, downKind);
  } else {
    cursorColumn_ += written;
    ShowCursor();
  }
  return written;
}

void BlockWindow::WriteText(const char16_t* text, int32_t count, int32_t kind, int32_t downKind) {
  for (int32_t done = 0; done < count;) {
    const int32_t written = WriteRunOnRow(text + done, count - done, kind, downKind);
    if (written > 0) {
      done += written;
    } else {
      WriteChar(text[done], kind, downKind);
      ++done;
    }
  }
}

int32_t BlockWindow::WriteTextUntilRefused(const char16_t* text, int32_t count, int32_t kind, int32_t downKind,
                                           int32_t& written) {
  written = 0;
  while (written < count) {
    const int32_t run = WriteRunOnRow(text + written, count - written, kind, downKind);
    if (run > 0) {
      written += run;
      continue;
    }
    if (const int32_t result = WriteChar(text[written], kind, downKind); result != kStoreOk) return result;
    ++written;
  }
  return kStoreOk;
}

void BlockWindow::EnterOver(CellPosition at, uint16_t flags, bool overwriting) {
  BlockMemory* memory = Memory();
  const int32_t memoryRow = at.row + memoryTop_;
  const int32_t memoryColumn = at.column + memoryLeft_;
  const uint8_t mode = screen_.Options().entryMode;
  if (mode == 2 && (flags & kFlagAttributeCell)) {
    memory->PutCharAttribute(memoryRow, memoryColumn, memory->Character(memoryRow, memoryColumn),
                             screen_.MappedDefault().flags, 0);
    ApplyAttributes(currentAttribute_, at.row, at.column, kAttributeFromBefore | kStopAtField, true);
  } else if (mode == 4 && !overwriting && (flags & kFlagGraphics)) {
    const CellAttr field = memory->Fields().AttributeAt(pageKey_, memoryRow, memoryColumn);
    memory->PutCharAttribute(memoryRow, memoryColumn, memory->Character(memoryRow, memoryColumn), field.flags, 0);
    memory->SetFlags(memoryRow, memoryColumn, kFlagGraphics, 0);
    if (visible_) memory->ShowCellAttribute(memoryRow, memoryColumn, top_ + at.row, left_ + at.column);
  } else if (mode == 8 && (flags & (overwriting ? kOverwritePropagates : kDelimiterFlags))) {
    ApplyAttributes(currentAttribute_, at.row, at.column, kAttributeFromBefore | kStopAtDelimiter, true);
  }
}

int32_t BlockWindow::WriteChar(char16_t character, int32_t kind, int32_t downKind) {
  BlockMemory* memory = Memory();
  if (!memory) return kStoreOk;
  const BlockStoreOptions& options = screen_.Options();
  CellPosition target = writeAtCursor_ ? Cursor() : BufferAddress();
  if (cursorColumn_ == Columns()) {
    if (CursorRight(1, kOffThePendingPosition, downKind)) return kStoreUnwritten;
    target = Cursor();
  }
  if (blockMode_ && memory->IsProtected(target.row + memoryTop_, target.column + memoryLeft_)) {
    if (options.hostUsesBufferAddress && session_.InputKind() != EmulSession::kInputFromHost) return kStoreRefused;
    if (pendingSkip_) {
      pendingSkip_ = false;
      if (!SkipToNextField()) return kStoreRefused;
      target = Cursor();
    }
  }
  ShowCharacter(target, character);
  EnterOver(target, memory->PutChar(target.row + memoryTop_, target.column + memoryLeft_, character), false);
  if (writeAtCursor_)
    CursorRight(1, kind, downKind);
  else
    AdvanceBufferColumn(1);
  if (writeAtCursor_ && blockMode_ && memory->IsProtected(cursorRow_ + memoryTop_, cursorColumn_ + memoryLeft_)) {
    if (options.autoSkip)
      SkipToNextField();
    else
      pendingSkip_ = true;
  }
  return kStoreOk;
}

void BlockWindow::OverwriteChar(char16_t character) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  if (cursorColumn_ == Columns() && CursorRight(1, kOffThePendingPosition, kOverwriteDownKind)) return;
  const CellPosition target = Cursor();
  if (blockMode_ && memory->IsProtected(target.row + memoryTop_, target.column + memoryLeft_)) return;
  ShowCharacter(target, character);
  EnterOver(target, memory->PutChar(target.row + memoryTop_, target.column + memoryLeft_, character), true);
}

void BlockWindow::RepaintRowsTo(int32_t row, int32_t lastMemoryRow) const {
  Repaint(row, 0, lastMemoryRow - memoryTop_, Width() - 1);
}

// In block mode the cell goes in or out within its field (by the list) or
// its unprotected run, keeping flags; outside block mode a kind of 1 shifts
// the row, 2 the memory from the position to its end, any other kind up to
// memory row 0 (with insertEndsAtWindowTop the window's first memory row;
// it reaches past the position only on that row), and the fields follow.
bool BlockWindow::ShiftCell(int32_t row, int32_t column, int32_t kind, char16_t character, bool inserting) {
  BlockMemory* memory = Memory();
  if (!memory) return false;
  row = std::clamp(row, 0, Height() - 1);
  column = std::clamp(column, 0, Width() - 1);
  const int32_t memoryRow = row + memoryTop_;
  const int32_t memoryColumn = column + memoryLeft_;
  const int32_t lastColumn = memory->Columns() - 1;
  const auto shift = [&](CellPosition end, bool keepFlags) {
    if (inserting)
      memory->InsertChar(memoryRow, memoryColumn, end.row, end.column, character, keepFlags);
    else
      memory->DeleteChar(memoryRow, memoryColumn, end.row, end.column, u' ');
  };
  CellPosition end;
  if (blockMode_ && screen_.Options().fieldsFromList) {
    const BlockField* field = memory->Fields().FindAt(pageKey_, memoryRow, memoryColumn);
    if (!field || field->isProtected) return false;
    end = field->End();
    shift(end, true);
    ApplyAttributes(field->attribute, field->startRow - memoryTop_, field->startColumn - memoryLeft_,
                    kBeginAfterStart | kStopAtField, true);
  } else if (blockMode_) {
    if (!memory->FindRunEnd(memoryRow, memoryColumn, end.row, end.column, kind == 1)) return false;
    shift(end, true);
    ApplyAttributes(currentAttribute_, row, column, kAttributeFromBefore | kStopAtDelimiter | kStopAtField, true);
  } else {
    const int32_t otherEnd = screen_.Options().switches.insertEndsAtWindowTop ? memoryTop_ : 0;
    end = {kind == 1 ? memoryRow : kind == 2 ? memory->Rows() - 1 : otherEnd, lastColumn};
    if (end < CellPosition{memoryRow, memoryColumn}) return false;
    shift(end, false);
    memory->Fields().ShiftInRow(pageKey_, inserting ? 1 : -1, memoryRow, memoryColumn, lastColumn);
    RelayoutFieldsIn(row, column, end.row - memoryTop_, end.column - memoryLeft_);
  }
  RepaintRowsTo(row, end.row);
  return true;
}

void BlockWindow::InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance) {
  if (ShiftCell(row, column, kind, character, true) && advance) CursorRight(1, 0, 0);
}

void BlockWindow::DeleteChar(int32_t row, int32_t column, int32_t kind) { ShiftCell(row, column, kind, u' ', false); }

bool BlockWindow::MovesDropFields() const { return blockMode_ || screen_.Options().dropFieldsOnLineMoves; }

void BlockWindow::RemoveFieldsOnRow(int32_t memoryRow) {
  BlockFieldList& fields = Memory()->Fields();
  BlockField* field = fields.First(pageKey_);
  while (field && field->page == pageKey_ && field->startRow <= memoryRow) {
    BlockField* next = field->NextInList();
    if (field->startRow == memoryRow) fields.Remove(field);
    field = next;
  }
}

void BlockWindow::InsertLine(int32_t row) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  row = std::clamp(row, 0, Height() - 1);
  const int32_t memoryRow = row + memoryTop_;
  const int32_t columns = memory->Columns();
  if (MovesDropFields()) RemoveFieldsOnRow(memoryBottom_);
  memory->Fields().Move(pageKey_, columns, memoryRow, 0, memoryBottom_, columns - 1, columns);
  memory->InsertRow(memoryRow, memoryBottom_, u' ', screen_.MappedDefault());
  if (screen_.Options().defaultFields == 1) DefineRowField(pageKey_, memoryRow);
  ApplyAttributes(currentAttribute_, row, 0, kAttributeFromStart | kStopAtDelimiter | kStopAtField, true);
  if (MovesDropFields()) RelayoutFields();
  Repaint(row, 0, Height() - 1, Width() - 1);
}

// The fields on the row go only when one of the page's fields holds the
// row's first cell.
void BlockWindow::DeleteLine(int32_t row) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  row = std::clamp(row, 0, Height() - 1);
  const int32_t memoryRow = row + memoryTop_;
  const int32_t columns = memory->Columns();
  if (MovesDropFields() && memory->Fields().FindAt(pageKey_, memoryRow, 0)) RemoveFieldsOnRow(memoryRow);
  memory->DeleteRow(memoryRow, memoryBottom_, u' ', screen_.MappedDefault());
  memory->Fields().Move(pageKey_, -columns, memoryRow + 1, 0, memoryBottom_, columns - 1, columns);
  if (screen_.Options().defaultFields == 1) DefineRowField(pageKey_, memoryBottom_);
  ApplyAttributes(currentAttribute_, row, 0, kAttributeFromStart | kStopAtDelimiter | kStopAtField, true);
  if (MovesDropFields()) RelayoutFields();
  Repaint(row, 0, Height() - 1, Width() - 1);
}

void BlockWindow::LeaveFieldStart(int32_t row, int32_t column) {
  const BlockMemory* memory = Memory();
  if (!memory) return;
  const CellPosition at{std::clamp(row, 0, Height() - 1) + memoryTop_,
                        std::clamp(column, 0, Width() - 1) + memoryLeft_};
  const BlockField* field = memory->Fields().FindAt(pageKey_, at.row, at.column);
  if (!field || field->Start() != at) return;
  while (field && field->page == pageKey_ && field->isProtected) field = field->PreviousInList();
  if (!field || field->page != pageKey_) return;
  MoveCursorIntoView(field->DataStart(Width(), screen_.Options().skipAttributeCell), true);
}

}  // namespace ql::block
