// The window's field commands: fields removed one by one or in a region,
// changed in place, all of a page validated; and the entry check and
// graphics characters at the cursor.
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"

namespace ql::block {

// A refusal counts as success while a skip is pending; other codes are returned as they are.
int32_t BlockWindow::CheckEntryAtCursor(char16_t character) {
  BlockMemory* memory = Memory();
  if (!memory) return kStoreOk;
  const int32_t code = memory->CheckFieldEntry(pageKey_, character, cursorRow_ + memoryTop_,
                                               cursorColumn_ + memoryLeft_);
  return code == kStoreRefused && pendingSkip_ ? kStoreOk : code;
}

bool BlockWindow::WriteGraphicsChar(char16_t character, const CellAttr& attribute, uint32_t keepMask) {
  BlockMemory* memory = Memory();
  // No cell lies under the pending position past the last column.
  if (!memory || cursorColumn_ >= Width()) return false;
  // Memory and screen have separate offsets: with memoryTop_ at 10 and top_ at 1, cursor row 3 is
  // memory row 13 and screen row 4.
  const int32_t memoryRow = cursorRow_ + memoryTop_;
  const int32_t memoryColumn = cursorColumn_ + memoryLeft_;
  memory->PutCharAttribute(memoryRow, memoryColumn, character, attribute.flags, keepMask);
  memory->SetFlags(memoryRow, memoryColumn, kFlagGraphics, kFlagGraphics);
  if (visible_)
    screen_.Display().WriteChar(top_ + cursorRow_, left_ + cursorColumn_, character, attribute,
                                CellAttr{keepMask, 0, 15});
  const BlockStoreOptions& options = screen_.Options();
  // The cursor moves last, as the writes above take their position from it.
  return CursorRight(1, options.rightWrapKind, options.downWrapKind);
}

void BlockWindow::RemoveFieldAt(int32_t row, int32_t column) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  BlockFieldList& fields = memory->Fields();
  BlockField* field = fields.FindAt(pageKey_, row + memoryTop_, column + memoryLeft_);
  if (!field) return;
  // Looked up before the removal, while field's links can still be followed. The list runs across
  // pages, so a neighbour on another page doesn't count.
  BlockField* before = field->PreviousInList();
  if (before && before->page != pageKey_) before = nullptr;
  // The start flag must go before the layout below, which runs up to the next field start and
  // would otherwise still end here. With fields at rows 0, 2 and 5 of an 80-column memory,
  // removing the middle one lets the first grow from 160 cells to 400.
  memory->SetFlags(field->startRow, field->startColumn, kFlagFieldStart, 0);
  fields.Remove(field);
  if (before) {
    LayoutField(*before);
    ApplyAttributes(screen_.MappedDefault(), before->startRow - memoryTop_, before->startColumn - memoryLeft_,
                    kStopAtField | kAttributeFromStart, true);
  } else {
    ApplyAttributes(screen_.MappedDefault(), 0, 0, kStopAtField, true);
  }
}

// Takes memory coordinates, where RemoveFieldAt takes window ones. Both loops rely on a page's
// fields being in order of their starts.
void BlockWindow::RemoveFieldsIn(int32_t memoryRow, int32_t memoryColumn, int32_t endRow, int32_t endColumn) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  BlockFieldList& fields = memory->Fields();
  // From the first field of the page that starts in the region on; the one
  // before it stays.
  const CellPosition start{memoryRow, memoryColumn};
  BlockField* before = nullptr;
  BlockField* field = fields.First(pageKey_);
  while (field && field->page == pageKey_ && field->Start() < start) {
    before = field;
    field = field->NextInList();
  }
  const CellPosition end{endRow, endColumn};
  while (field && field->page == pageKey_ && field->Start() <= end) {
    // Read first, since field is not to be used once removed.
    BlockField* next = field->NextInList();
    // Starting in the region is not enough: implicit fields stay, and so does a field that Within
    // doesn't accept.
    if (!field->implicit && field->Within(memoryRow, memoryColumn, endRow, endColumn)) {
      memory->SetFlags(field->startRow, field->startColumn, kFlagFieldStart, 0);
      fields.Remove(field);
    }
    field = next;
  }
  if (!fields.StartsAt(pageKey_, 0, 0)) {
    DefineDefaultFields(pageKey_);
    // The default fields may have replaced the field before points to, so it is dropped and looked
    // up again.
    before = nullptr;
  }
  // This can still find nothing, as DefineDefaultFields adds no field when the defaultFields
  // option is neither 1 nor 2.
  if (!before) before = fields.FindAt(pageKey_, 0, 0);
  if (before) LayoutField(*before);
}

void BlockWindow::ModifyField(int32_t page, int32_t row, int32_t column, int32_t mode, uint16_t flagWord,
                              const CellAttr& attribute) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const int32_t memoryRow = row + memoryTop_;
  const int32_t memoryColumn = column + memoryLeft_;
  BlockFieldList& fields = memory->Fields();
  if (!fields.Modify(page, memoryRow, memoryColumn, mode, flagWord, attribute)) return;
  // Brings the cells' type and protection bits into line with the changed field.
  if (!(mode & kModifyRemoveFlags)) LayoutField(*fields.FindAt(page, memoryRow, memoryColumn));
  if (!(mode & (kModifyAddFlags | kModifyReset | kModifyRemoveFlags))) return;
  // From here mode is compared whole, not bit by bit, so a combination of modes takes the last
  // branch, which passes no kStopAtField.
  if (mode == kModifyAddFlags) {
    ApplyAttributes(attribute, row, column, kStopAtField | kOrAttribute, true);
  } else if (mode == kModifyReset) {
    ApplyAttributes(attribute, row, column, kStopAtField, true);
  } else if (mode == kModifyRemoveFlags) {
    // Starts from what the cell at the position holds now and takes away only attribute's flags:
    // 0110 less 0010 leaves 0100. The colours are replaced, not combined.
    CellAttr own = memory->Attribute(memoryRow, memoryColumn);
    own.flags &= ~attribute.flags;
    own.colour1 = attribute.colour1;
    own.colour2 = attribute.colour2;
    ApplyAttributes(own, row, column, kStopAtField, true);
  } else {
    ApplyAttributes(attribute, row, column, 0, true);
  }
}

// Stops at the first field that fails and gives its start in memory coordinates; row and column
// are left alone when all pass. ValidateField can right-justify a field's text, so this call may
// change cells even when it returns an error.
int32_t BlockWindow::ValidateAllFields(int32_t& row, int32_t& column) {
  BlockMemory* memory = Memory();
  if (!memory) return kStoreOk;
  for (BlockField* field = memory->Fields().First(pageKey_); field && field->page == pageKey_;
       field = field->NextInList()) {
    if (const int32_t code = ValidateField(*field)) {
      row = field->startRow;
      column = field->startColumn;
      return code;
    }
  }
  return kStoreOk;
}

}  // namespace ql::block
