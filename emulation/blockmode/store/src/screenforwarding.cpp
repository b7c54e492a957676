// The screen's operations on its current window: each passes on to the
// window, with the options' wrap kinds in place of kinds of 0, and does
// nothing without a current window.
#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"

namespace ql::block {

// Without a window the result is still kStoreOk, so a caller can't tell a dropped character from a
// written one.
int32_t BlockScreenBuffer::WriteChar(char16_t character, int32_t kind, int32_t downKind) {
  return current_ ? current_->WriteChar(character, RightKind(kind), DownKind(downKind)) : kStoreOk;
}

// Resolves both kinds once for the whole run of text and, unlike WriteChar, reports no status.
void BlockScreenBuffer::WriteText(const char16_t* text, int32_t count, int32_t kind, int32_t downKind) {
  if (current_) current_->WriteText(text, count, RightKind(kind), DownKind(downKind));
}

void BlockScreenBuffer::OverwriteChar(char16_t character) {
  if (current_) current_->OverwriteChar(character);
}

// The four position queries give 0 without a window, which is also the first row or column, so a 0
// doesn't prove that a window exists.
int32_t BlockScreenBuffer::CursorRow() const { return current_ ? current_->Cursor().row : 0; }
int32_t BlockScreenBuffer::CursorColumn() const { return current_ ? current_->Cursor().column : 0; }
int32_t BlockScreenBuffer::BufferRow() const { return current_ ? current_->BufferAddress().row : 0; }
int32_t BlockScreenBuffer::BufferColumn() const { return current_ ? current_->BufferAddress().column : 0; }

int32_t BlockScreenBuffer::MoveCursor(int32_t row, int32_t column, bool clamp) {
  return current_ ? current_->MoveCursor(row, column, clamp) : kStoreOk;
}

void BlockScreenBuffer::SetBufferAddress(int32_t row, int32_t column) {
  if (current_) current_->SetBufferAddress(row, column);
}

// False covers a missing window as well as whatever the window itself reports as false.
bool BlockScreenBuffer::CursorRight(int32_t count, int32_t kind, int32_t downKind) {
  return current_ && current_->CursorRight(count, RightKind(kind), DownKind(downKind));
}

void BlockScreenBuffer::CursorLeft(int32_t count, int32_t kind, int32_t downKind) {
  if (current_) current_->CursorLeft(count, RightKind(kind), DownKind(downKind));
}

// The one kind of a vertical move is a down kind, so it goes through DownKind, where the sideways
// moves resolve their first kind with RightKind. CursorDown does the same.
void BlockScreenBuffer::CursorUp(int32_t count, int32_t kind) {
  if (current_) current_->CursorUp(count, DownKind(kind));
}

bool BlockScreenBuffer::CursorDown(int32_t count, int32_t kind) {
  return current_ && current_->CursorDown(count, DownKind(kind));
}

void BlockScreenBuffer::AdvanceBufferColumn(int32_t count) {
  if (current_) current_->AdvanceBufferColumn(count);
}

// The kind goes on unchanged: a 0 reaches the window as 0 and isn't replaced from the options.
void BlockScreenBuffer::Home(int32_t kind) {
  if (current_) current_->Home(kind);
}

void BlockScreenBuffer::HomeDown() {
  if (current_) current_->HomeDown();
}

void BlockScreenBuffer::CarriageReturn() {
  if (current_) current_->CarriageReturn();
}

// Tabs resolve both kinds as the sideways cursor moves do, and BackTab takes its pair in the same
// order.
bool BlockScreenBuffer::Tab(int32_t count, int32_t kind, int32_t downKind) {
  return current_ && current_->Tab(count, RightKind(kind), DownKind(downKind));
}

bool BlockScreenBuffer::BackTab(int32_t count, int32_t kind, int32_t downKind) {
  return current_ && current_->BackTab(count, RightKind(kind), DownKind(downKind));
}

// The field moves differ without a window: NextField and PreviousField answer kStoreOk, while
// TabToField answers false.
int32_t BlockScreenBuffer::NextField() { return current_ ? current_->NextField() : kStoreOk; }
int32_t BlockScreenBuffer::PreviousField() { return current_ ? current_->PreviousField() : kStoreOk; }
bool BlockScreenBuffer::TabToField(int32_t direction) { return current_ && current_->TabToField(direction); }

// The window's second argument is fixed at 0 here, so callers choose only the count. Without a
// window the result is 0.
int32_t BlockScreenBuffer::ScrollUp(int32_t count) { return current_ ? current_->ScrollUp(count, 0) : 0; }
int32_t BlockScreenBuffer::ScrollDown(int32_t count) { return current_ ? current_->ScrollDown(count) : 0; }
bool BlockScreenBuffer::PageForward() { return current_ && current_->PageForward(); }
bool BlockScreenBuffer::PageBack() { return current_ && current_->PageBack(); }

void BlockScreenBuffer::EraseLine(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode) {
  if (current_) current_->EraseLine(mode, character, attribute, fillMode);
}

void BlockScreenBuffer::EraseDisplay(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode) {
  if (current_) current_->EraseDisplay(mode, character, attribute, fillMode);
}

void BlockScreenBuffer::ClearScreen(int32_t kind, char16_t character, const CellAttr& attribute) {
  if (current_) current_->ClearScreen(kind, character, attribute);
}

// EraseScreen passes the last row and column themselves as the end, so callers give an inclusive
// end corner, not one past it.
void BlockScreenBuffer::Erase(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                              const CellAttr& attribute, bool scrollFirst) {
  if (current_) current_->Erase(row, column, endRow, endColumn, character, attribute, scrollFirst);
}

void BlockScreenBuffer::ClearMemory(char16_t character) {
  if (current_) current_->ClearMemory(character);
}

void BlockScreenBuffer::ClearMemoryToOrigin(char16_t character) {
  if (current_) current_->ClearMemoryToOrigin(character);
}

void BlockScreenBuffer::PutAttributeAtCursor(const CellAttr& attribute) {
  if (current_) current_->PutAttributeAtCursor(attribute);
}

void BlockScreenBuffer::PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column) {
  if (current_) current_->PutAttributeAt(attribute, row, column);
}

void BlockScreenBuffer::PutErasedAttributeAt(const CellAttr& attribute, const CellAttr& erased, int32_t row,
                                             int32_t column) {
  if (current_) current_->PutErasedAttributeAt(attribute, erased, row, column);
}

// Takes wrap kinds and resolves them as the cursor moves do; the other attribute writes here have
// none.
void BlockScreenBuffer::PutErasedAttributeAtCursor(const CellAttr& attribute, const CellAttr& erased, int32_t kind,
                                                   int32_t downKind) {
  if (current_) current_->PutErasedAttributeAtCursor(attribute, erased, RightKind(kind), DownKind(downKind));
}

void BlockScreenBuffer::SetCurrentAttribute(const CellAttr& attribute) {
  if (current_) current_->SetCurrentAttribute(attribute);
}

// The result is null without a window, so callers must test it before using the field.
BlockField* BlockScreenBuffer::DefineFieldAtBufferAddress(const FieldDefinition& definition) {
  return current_ ? current_->DefineFieldAtBufferAddress(definition) : nullptr;
}

// Works on the window in the given slot, current or not, and gives null for an empty slot or one
// out of range.
BlockField* BlockScreenBuffer::DefineField(int32_t slot, int32_t page, int32_t row, int32_t column,
                                           const FieldDefinition& definition) {
  BlockWindow* window = Window(slot);
  return window ? window->DefineField(page, row, column, definition) : nullptr;
}

void BlockScreenBuffer::InsertLine(int32_t row) {
  if (current_) current_->InsertLine(row);
}

void BlockScreenBuffer::DeleteLine(int32_t row) {
  if (current_) current_->DeleteLine(row);
}

// The kind isn't resolved against the options, here or in DeleteChar, so a 0 means whatever the
// window takes 0 to mean.
void BlockScreenBuffer::InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance) {
  if (current_) current_->InsertChar(row, column, character, kind, advance);
}

void BlockScreenBuffer::DeleteChar(int32_t row, int32_t column, int32_t kind) {
  if (!current_) return;
  current_->DeleteChar(row, column, kind);
  // Looked up after the deletion, at the cursor and not from row and column. With no field there,
  // nothing is marked.
  if (BlockField* field = current_->FieldAtCursor()) field->modified = true;
}

void BlockScreenBuffer::ResetModified() {
  if (current_) current_->ResetModified();
}

BlockField* BlockScreenBuffer::FieldAtCursor() const { return current_ ? current_->FieldAtCursor() : nullptr; }

void BlockScreenBuffer::LeaveFieldStart(int32_t row, int32_t column) {
  if (current_) current_->LeaveFieldStart(row, column);
}

// Reads back the window of a slot, not the current one; an empty slot is passed over silently, and
// ReadBackRegion treats it the same way.
void BlockScreenBuffer::ReadBack(int32_t slot, int32_t kind) {
  if (BlockWindow* window = Window(slot)) window->ReadBack(kind);
}

void BlockScreenBuffer::ReadBackRegion(int32_t slot, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                                       int32_t kind) {
  if (BlockWindow* window = Window(slot)) window->ReadBackRegion(row, column, endRow, endColumn, kind);
}

// The cursor column can stand one past the last cell: with 80 columns the cells are 0 to 79, and
// column 80 makes this true.
bool BlockScreenBuffer::CursorPastEnd() const {
  return current_ && memory_ && current_->Cursor().column == memory_->Columns();
}

// Row and column count from the window's corner, and the window's place in memory is added to
// reach the cell. Window row 3 of a band that starts at memory row 24 reads memory row 27. Without
// a window or memory the answer is false, as for a different character.
bool BlockScreenBuffer::CharIs(int32_t row, int32_t column, char16_t character) const {
  return current_ && memory_ &&
         memory_->Character(row + current_->MemoryTop(), column + current_->MemoryLeft()) == character;
}

// The cursor is kept in window positions, so it needs the same shift into memory as in CharIs.
// With nothing to look at, the cursor counts as unprotected.
bool BlockScreenBuffer::IsCursorProtected() const {
  if (!current_ || !memory_) return false;
  const CellPosition cursor = current_->Cursor();
  return memory_->IsProtected(cursor.row + current_->MemoryTop(), cursor.column + current_->MemoryLeft());
}

void BlockScreenBuffer::MoveToLastField() {
  if (!current_ || !memory_) return;
  // Only fields under the current window's page key are considered, and the cursor stays put if
  // there are none. A field's start is a memory position, hence MoveCursorInMemory and not
  // MoveCursor.
  if (const BlockField* last = memory_->Fields().Last(current_->PageKey()))
    current_->MoveCursorInMemory(last->startRow, last->startColumn, true);
}

// The page is passed on as given; it isn't taken from the window's page key.
void BlockScreenBuffer::DefineDefaultFields(int32_t page) {
  if (current_) current_->DefineDefaultFields(page);
}

}  // namespace ql::block
