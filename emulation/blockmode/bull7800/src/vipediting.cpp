// The host's commands that erase, insert and delete on the page, and the
// field definitions by attribute letter.
#include <iterator>

#include "api/cellattr.h"
#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "bull7800/vipex.h"

namespace ql::bull {
namespace {

// What an erase writes: spaces in flags 0, colours 0 and 15.
constexpr CellAttr kErased = kBlankAttr;
// ESC J erases from the cursor to the memory's end; ESC K from the cursor
// to the end of its field (block mode) or row.
constexpr int32_t kEraseFromCursorToMemoryEnd = 2 | block::kEraseToMemoryEnd;
constexpr int32_t kEraseFromCursor = 2;
constexpr int32_t kPageEraseFill = 3;
constexpr int32_t kFieldEraseFill = 2;
constexpr int32_t kDeleteInRow = 1;

// ESC s x: the field's property word, video attribute flags and the kind of
// change made to a field that starts at the cursor (ModifyField's mode).
struct FieldLetter {
  char16_t letter;
  uint16_t properties;
  uint32_t flags;
  int32_t change;
};
constexpr FieldLetter kFieldLetters[] = {
    {u'A', 9, 0, 0},
    {u'B', 1, kCellBlink, 2},
    {u'D', 3, 0, 0},
    {u'E', 17, 0, 0},
    {u'F', 33, 0, 0},
    {u'H', 1, kCellHidden, 2},
    {u'I', 1, kCellReverse, 2},
    {u'J', 65, 0, 0},
    {u'L', 1, kCellDim, 2},
    {u'M', 257, 0, 0},
    {u'N', 5, 0, 0},
    {u'O', 513, 0, 8},
    {u'P', 1, 0, 1},
    {u'R', 1, 0, 4},
    {u'T', 129, 0, 0},
    {u'U', 0, 0, 1},
    {u'_', 1, kCellUnderline, 2},
};
// ESC { x: the flags a field's attribute loses (mode 16), or property O
// switched off (mode 8).
constexpr FieldLetter kRemovedLetters[] = {
    {u'B', 0, kCellBlink, 16}, {u'H', 0, kCellHidden, 16}, {u'I', 0, kCellReverse, 16},
    {u'L', 0, kCellDim, 16},   {u'_', 0, kCellUnderline, 16}, {u'O', 0, 0, 8},
};

template <size_t N>
const FieldLetter* FindLetter(const FieldLetter (&table)[N], char16_t letter) {
  const char16_t upper = letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - 0x20) : letter;
  for (const FieldLetter& entry : table)
    if (entry.letter == upper) return &entry;
  return nullptr;
}

}  // namespace

void VIPEx::OnEraseToPageEnd() {
  if (RefusedOnMessageLine()) return;
  store.EraseDisplay(kEraseFromCursorToMemoryEnd, u' ', kErased, kPageEraseFill);
}

void VIPEx::OnEraseToFieldEnd() {
  if (store.CursorPastEnd() || (InFormMode() && store.IsCursorProtected())) {
    EnterError(kInvalidCommand);
    return;
  }
  if (StatusLine().MessageLineMode()) {
    StatusLine().EraseMessageToEnd();
    return;
  }
  store.EraseLine(kEraseFromCursor, u' ', kErased, kFieldEraseFill);
}

void VIPEx::OnInsertLine() {
  if (StatusLine().MessageLineMode() || InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  const int32_t lastRow = store.Memory()->Rows() - 1;
  if (!store.RowIsBlank(lastRow, u' ') || store.RowHasExplicitFieldStart(lastRow)) {
    EnterError(kDataOverflow);
    return;
  }
  store.InsertLine(store.CursorRow());
}

void VIPEx::OnDeleteLine() {
  if (StatusLine().MessageLineMode() || InFormMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  store.DeleteLine(store.CursorRow());
}

bool VIPEx::HostFieldStartsAt(int32_t memoryRow, int32_t memoryColumn) const {
  const block::BlockMemory* memory = store.Memory();
  const block::BlockWindow* window = Window();
  // Only a cell marked as a field's start can begin one: the list is
  // searched for the rest, from the field placed last (fields do not
  // overlap, so the one starting here is the one holding the cell).
  if (!memory || !window || !memory->IsFieldStart(memoryRow, memoryColumn)) return false;
  const block::BlockField* field = memory->Fields().StartingAt(window->PageKey(), memoryRow, memoryColumn);
  return field && !field->implicit;
}

bool VIPEx::FieldStartsAtCursor() const {
  return !store.CursorPastEnd() && HostFieldStartsAt(CursorMemoryRow(), CursorMemoryColumn());
}

void VIPEx::OnDeleteCharacter() {
  const int32_t row = store.CursorRow();
  const int32_t column = store.CursorColumn();
  const bool beforeLast = column < store.MemoryColumns() - 1;
  const bool nextIsSpecial =
      beforeLast && (store.IsGraphicsCell(row, column + 1) ||
                     HostFieldStartsAt(CursorMemoryRow(), CursorMemoryColumn() + 1));
  if (store.CursorPastEnd() || (InFormMode() && store.IsCursorProtected()) || (FieldStartsAtCursor() && nextIsSpecial)) {
    EnterError(kInvalidCommand);
    return;
  }
  store.DeleteChar(row, column, kDeleteInRow);
}

void VIPEx::OnDeleteAttribute() {
  if (InFormMode() || store.CursorPastEnd() || store.CursorColumn() == 0) {
    EnterError(kInvalidCommand);
    return;
  }
  if (!FieldStartsAtCursor()) {
    Bell();
    return;
  }
  if (block::BlockWindow* window = Window()) window->RemoveFieldAt(store.CursorRow(), store.CursorColumn());
}

bool VIPEx::StepOffPendingColumn() {
  if (!store.CursorPastEnd()) return true;
  if (CursorMemoryRow() == store.Memory()->Rows() - 1 && !Active().RollMode) return false;
  store.CursorRight(1, 0, 0);
  return true;
}

void VIPEx::OnFieldAttribute(const ControlParameters& parameters) {
  const char16_t letter = parameters.Character(0);
  if (StatusLine().MessageLineMode()) {
    StatusLine().SetMessageAttribute(letter);
    return;
  }
  const bool stepped = StepOffPendingColumn();
  const FieldLetter* entry = FindLetter(kFieldLetters, letter);
  if (!entry || InFormMode() || (stepped && store.IsGraphicsCell(store.CursorRow(), store.CursorColumn()))) {
    EnterError(kInvalidCommand);
    return;
  }
  if (!stepped) {
    EnterError(kDataOverflow);
    return;
  }
  block::BlockWindow* window = Window();
  if (!window) return;
  const CellAttr attribute{entry->flags, 0, 15};
  if (FieldStartsAtCursor())
    window->ModifyField(window->PageKey(), store.CursorRow(), store.CursorColumn(), entry->change, entry->properties,
                        attribute);
  else
    window->DefineFieldFromFlags(window->PageKey(), store.CursorRow(), store.CursorColumn(), attribute, false,
                                 entry->properties);
  RefreshStatus(VipStatusLine::kPosition);
}

void VIPEx::OnRemoveAttribute(const ControlParameters& parameters) {
  const bool stepped = StepOffPendingColumn();
  const FieldLetter* entry = FindLetter(kRemovedLetters, parameters.Character(0));
  if (!entry) {
    EnterError(kInvalidCommand);
    return;
  }
  if (!stepped) {
    EnterError(kDataOverflow);
    return;
  }
  block::BlockWindow* window = Window();
  if (!window || !FieldStartsAtCursor()) return;
  window->ModifyField(window->PageKey(), store.CursorRow(), store.CursorColumn(), entry->change, entry->properties,
                      CellAttr{entry->flags, 0, 15});
}

}  // namespace ql::bull
