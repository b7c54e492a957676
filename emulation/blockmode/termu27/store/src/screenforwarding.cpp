// The screen object's operations on its current window (and the two on a
// window of a slot).
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"

namespace ql::t27 {

int32_t BlockScreenBuffer::WriteChar(char16_t character, int32_t kind, int32_t rowKind) {
  return current_ ? current_->WriteChar(character, kind, rowKind) : 0;
}
int32_t BlockScreenBuffer::WriteRun(const char16_t* text, int32_t count) {
  return current_ ? current_->WriteRun(text, count) : 0;
}
char16_t BlockScreenBuffer::GetChar(CellPosition memoryAt) const {
  return current_ ? current_->GetCharAtMemory(memoryAt) : kNoChar;
}
void BlockScreenBuffer::PutCharAt(CellPosition memoryAt, char16_t character) {
  if (current_) current_->PutCharAt(character, memoryAt, true);
}
void BlockScreenBuffer::WriteCharAtCursor(char16_t character) {
  if (current_) current_->WriteCharAtCursor(character);
}
void BlockScreenBuffer::WriteCharAt(char16_t character, CellPosition at) {
  if (current_) current_->WriteCharAt(character, at.row, at.column);
}
char16_t BlockScreenBuffer::ReadCharBackward(CellPosition& at) const {
  return current_ ? current_->ReadCharBackward(at) : kNoChar;
}
int32_t BlockScreenBuffer::CursorRow() const { return current_ ? current_->CursorRow() : 0; }
int32_t BlockScreenBuffer::CursorColumn() const { return current_ ? current_->CursorColumn() : 0; }
int32_t BlockScreenBuffer::CursorMemoryRow() const { return current_ ? current_->CursorMemoryRow() : 0; }
CellPosition BlockScreenBuffer::CursorPosition() const { return {CursorRow(), CursorColumn()}; }
CellPosition BlockScreenBuffer::CursorPagePosition() const { return {CursorMemoryRow(), CursorColumn()}; }
int32_t BlockScreenBuffer::BufferRow() const { return current_ ? current_->BufferRow() : 0; }
int32_t BlockScreenBuffer::BufferColumn() const { return current_ ? current_->BufferColumn() : 0; }
CellPosition BlockScreenBuffer::BufferPosition() const { return {BufferRow(), BufferColumn()}; }
int32_t BlockScreenBuffer::MoveCursor(int32_t row, int32_t column, bool clamp) {
  return current_ ? current_->MoveCursor(row, column, clamp) : 0;
}
int32_t BlockScreenBuffer::MoveCursorInMemory(CellPosition pageAt, bool clamp) {
  return current_ ? current_->MoveCursorInMemory(pageAt.row, pageAt.column, clamp) : 0;
}
int32_t BlockScreenBuffer::SetBufferAddress(CellPosition at) {
  return current_ ? current_->SetBufferAddress(at.row, at.column) : 0;
}
void BlockScreenBuffer::SetBufferAddressClamped(int32_t row, int32_t column) {
  if (current_) current_->SetBufferAddressClamped(row, column);
}
void BlockScreenBuffer::CursorLeft(int32_t count, int32_t kind, int32_t rowKind) {
  if (current_) current_->CursorLeft(count, kind, rowKind);
}
bool BlockScreenBuffer::CursorRight(int32_t count, int32_t kind, int32_t rowKind) {
  return current_ && current_->CursorRight(count, kind, rowKind);
}
void BlockScreenBuffer::CursorUp(int32_t count, int32_t kind) {
  if (current_) current_->CursorUp(count, kind);
}
bool BlockScreenBuffer::CursorDown(int32_t count, int32_t kind) { return current_ && current_->CursorDown(count, kind); }
void BlockScreenBuffer::Home() {
  if (current_) current_->Home();
}
void BlockScreenBuffer::HomeField() {
  if (current_) current_->HomeField();
}
void BlockScreenBuffer::HomeDown() {
  if (current_) current_->HomeDown();
}
void BlockScreenBuffer::BufferLeft(int32_t count, int32_t kind, int32_t rowKind) {
  if (current_) current_->BufferLeft(count, kind, rowKind);
}
bool BlockScreenBuffer::BufferRight(int32_t count, int32_t kind, int32_t rowKind) {
  return current_ && current_->BufferRight(count, kind, rowKind);
}
void BlockScreenBuffer::BufferUp(int32_t count, int32_t kind) {
  if (current_) current_->BufferUp(count, kind);
}
bool BlockScreenBuffer::AdvanceBufferRow(int32_t count, int32_t kind) {
  return current_ && current_->AdvanceBufferRow(count, kind);
}
void BlockScreenBuffer::CarriageReturn() {
  if (current_) current_->CarriageReturn();
}
void BlockScreenBuffer::SelectPage(int32_t slot, int32_t page, int32_t rowOffset) {
  if (BlockWindow* window = Window(slot)) window->SelectPage(page, rowOffset);
}
bool BlockScreenBuffer::Tab(int32_t count, int32_t kind, int32_t rowKind) {
  return current_ && current_->Tab(count, kind, rowKind);
}
bool BlockScreenBuffer::BackTab(int32_t count, int32_t kind, int32_t rowKind) {
  return current_ && current_->BackTab(count, kind, rowKind);
}
int32_t BlockScreenBuffer::NextField() { return current_ ? current_->NextField() : 0; }
int32_t BlockScreenBuffer::PreviousField() { return current_ ? current_->PreviousField() : 0; }
int32_t BlockScreenBuffer::ScrollUp(int32_t rows) { return current_ ? current_->ScrollUp(rows, false) : 0; }
int32_t BlockScreenBuffer::ScrollDown(int32_t rows) { return current_ ? current_->ScrollDown(rows) : 0; }
int32_t BlockScreenBuffer::ScrollOffset() const { return current_ ? current_->ScrollOffset() : 0; }
void BlockScreenBuffer::EraseLine(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags) {
  if (current_) current_->EraseLine(selector, character, attribute, flags);
}
void BlockScreenBuffer::EraseDisplay(int32_t selector, char16_t character, const CellAttr& attribute,
                                     int32_t flags) {
  if (current_) current_->EraseDisplay(selector, character, attribute, flags);
}
void BlockScreenBuffer::ClearMemory(char16_t character) {
  if (current_) current_->ClearMemory(character);
}
void BlockScreenBuffer::PutAttributeAtCursor(const CellAttr& attribute, char16_t character) {
  if (current_) current_->PutAttributeAtCursor(attribute, character, nullptr);
}
void BlockScreenBuffer::SetCurrentAttribute(const CellAttr& attribute) {
  if (current_) current_->SetCurrentAttribute(attribute);
}
void BlockScreenBuffer::Print(int32_t flags) {
  if (current_) current_->Print(flags);
}
BlockField* BlockScreenBuffer::DefineFieldAtBufferAddress(bool modified, const FieldFlagRecord& record,
                                                          char16_t character) {
  return current_ ? current_->DefineFieldAtBufferAddress(modified, record, character) : nullptr;
}
BlockField* BlockScreenBuffer::DefineFieldWithAttribute(bool modified, const FieldFlagRecord& record,
                                                        const CellAttr& attribute, char16_t character) {
  return current_ ? current_->DefineFieldWithAttribute(modified, record, attribute, character) : nullptr;
}
int32_t BlockScreenBuffer::ChangeField(int32_t selector, const FieldFlagRecord& record, const CellAttr& attribute,
                                       char16_t character) {
  return current_ ? current_->ChangeField(selector, record, attribute, character) : 0;
}
bool BlockScreenBuffer::IsFieldStart(CellPosition at) const { return current_ && current_->IsFieldStart(at); }
bool BlockScreenBuffer::IsInField(CellPosition at) const { return current_ && current_->IsInField(at); }
BlockField* BlockScreenBuffer::FieldAtCursor() const { return current_ ? current_->FieldAtCursor() : nullptr; }
void BlockScreenBuffer::ProtectPageLead(bool protect, int32_t page) {
  if (current_ && memory_) memory_->ProtectPageLead(protect, page);
}
bool BlockScreenBuffer::FieldsInView() const { return current_ && current_->FieldsInView(); }
BlockField* BlockScreenBuffer::FirstFieldOfPage(int32_t page) const {
  return memory_ ? memory_->FirstFieldOfPage(page, false) : nullptr;
}
CellPosition BlockScreenBuffer::FieldStartPosition(const BlockField* field) const {
  return current_ ? current_->FieldStartPosition(field) : kNoPosition;
}
CellPosition BlockScreenBuffer::FieldEndPosition(const BlockField* field) const {
  return current_ ? current_->FieldEndPosition(field) : kNoPosition;
}
void BlockScreenBuffer::CursorToFieldStart(CellPosition at) {
  if (current_) current_->CursorToFieldStart(at);
}
void BlockScreenBuffer::CursorToFieldEnd(CellPosition at) {
  if (current_) current_->CursorToFieldEnd(at);
}
void BlockScreenBuffer::ReadBack(int32_t slot, int32_t kind) {
  if (BlockWindow* window = Window(slot)) window->ReadBack(kind);
}
void BlockScreenBuffer::ReadBackRegion(int32_t slot, CellPosition start, CellPosition end, int32_t kind) {
  if (BlockWindow* window = Window(slot)) window->ReadBackRegion(start.row, start.column, end.row, end.column, kind);
}
void BlockScreenBuffer::InsertLine(int32_t row) {
  if (current_) current_->InsertLine(row);
}
void BlockScreenBuffer::DeleteLine(int32_t row) {
  if (current_) current_->DeleteLine(row);
}
void BlockScreenBuffer::InsertChar(CellPosition at, char16_t character, int32_t kind, bool advance) {
  if (current_) current_->InsertChar(at.row, at.column, character, kind, advance);
}
void BlockScreenBuffer::InsertCharAtCursor(char16_t character, int32_t kind, bool advance) {
  if (current_) current_->InsertCharAtCursor(character, kind, advance);
}
void BlockScreenBuffer::DeleteChar(int32_t row, int32_t column, int32_t kind) {
  if (current_) current_->DeleteChar(row, column, kind);
}
void BlockScreenBuffer::SwapRowUp(int32_t row) {
  if (current_) current_->SwapRowUp(row);
}
void BlockScreenBuffer::SwapRowDown(int32_t row) {
  if (current_) current_->SwapRowDown(row);
}
bool BlockScreenBuffer::SkipProtectedAtCursor(int32_t direction) {
  return current_ && current_->SkipProtectedAtCursor(direction);
}
bool BlockScreenBuffer::TabToField(int32_t direction) { return current_ && current_->TabToField(direction); }
void BlockScreenBuffer::Refresh() {
  if (current_) current_->Refresh();
}
CellPosition BlockScreenBuffer::FindChar(char16_t character, int32_t scope) {
  return current_ ? current_->FindChar(character, scope) : kNoPosition;
}
FoundChar BlockScreenBuffer::FindAnyChar(const char16_t* characters, int32_t scope) {
  return current_ ? current_->FindAnyChar(characters, scope) : FoundChar{};
}

}  // namespace ql::t27
