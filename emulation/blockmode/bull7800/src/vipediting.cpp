// The host's commands that erase, insert and delete on the page, and the
// field definitions by attribute letter.
#include <array>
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

// The video attribute of a field letter: its flags, plain colours.
constexpr CellAttr LetterAttribute(uint32_t flags) { return {flags, 0, 15}; }

// ESC s x: the field's property word, video attribute and the kind of
// change made to a field that starts at the cursor (ModifyField's mode).
// The attribute is kept whole in the table, so that a field made from it
// copies it from there.
struct FieldLetter {
  char16_t letter;
  uint16_t properties;
  CellAttr attribute;
  int32_t change;
};
constexpr FieldLetter kFieldLetters[] = {
    {u'A', 9, LetterAttribute(0), 0},
    {u'B', 1, LetterAttribute(kCellBlink), 2},
    {u'D', 3, LetterAttribute(0), 0},
    {u'E', 17, LetterAttribute(0), 0},
    {u'F', 33, LetterAttribute(0), 0},
    {u'H', 1, LetterAttribute(kCellHidden), 2},
    {u'I', 1, LetterAttribute(kCellReverse), 2},
    {u'J', 65, LetterAttribute(0), 0},
    {u'L', 1, LetterAttribute(kCellDim), 2},
    {u'M', 257, LetterAttribute(0), 0},
    {u'N', 5, LetterAttribute(0), 0},
    {u'O', 513, LetterAttribute(0), 8},
    {u'P', 1, LetterAttribute(0), 1},
    {u'R', 1, LetterAttribute(0), 4},
    {u'T', 129, LetterAttribute(0), 0},
    {u'U', 0, LetterAttribute(0), 1},
    {u'_', 1, LetterAttribute(kCellUnderline), 2},
};
// ESC { x: the flags a field's attribute loses (mode 16), or property O
// switched off (mode 8).
constexpr FieldLetter kRemovedLetters[] = {
    {u'B', 0, LetterAttribute(kCellBlink), 16},  {u'H', 0, LetterAttribute(kCellHidden), 16},
    {u'I', 0, LetterAttribute(kCellReverse), 16}, {u'L', 0, LetterAttribute(kCellDim), 16},
    {u'_', 0, LetterAttribute(kCellUnderline), 16}, {u'O', 0, LetterAttribute(0), 8},
};

// A table's rows by letter code, a letter in either case (null for none),
// so that a letter is found in one step: the host sends one with every
// field.
constexpr size_t kLetterCodes = 128;
using LetterIndex = std::array<const FieldLetter*, kLetterCodes>;
template <size_t N>
constexpr LetterIndex IndexLetters(const FieldLetter (&table)[N]) {
  LetterIndex index{};
  for (const FieldLetter& row : table) {
    index[row.letter] = &row;
    if (row.letter >= u'A' && row.letter <= u'Z') index[row.letter + 0x20] = &row;
  }
  return index;
}
constexpr LetterIndex kFieldLetterIndex = IndexLetters(kFieldLetters);
constexpr LetterIndex kRemovedLetterIndex = IndexLetters(kRemovedLetters);

const FieldLetter* FindLetter(const LetterIndex& index, char16_t letter) {
  return letter < kLetterCodes ? index[letter] : nullptr;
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
  // Only a cell marked as a field's start can begin one.
  return memory && memory->IsFieldStart(memoryRow, memoryColumn) && HostFieldListedAt(memoryRow, memoryColumn);
}

// The list is searched from the field placed last (fields do not overlap,
// so the one starting here is the one holding the cell).
bool VIPEx::HostFieldListedAt(int32_t memoryRow, int32_t memoryColumn) const {
  const block::BlockMemory* memory = store.Memory();
  const block::BlockWindow* window = Window();
  return memory && window && HostFieldListedAt(*memory, *window, memoryRow, memoryColumn);
}

bool VIPEx::HostFieldListedAt(const block::BlockMemory& memory, const block::BlockWindow& window, int32_t memoryRow,
                              int32_t memoryColumn) {
  const block::BlockField* field = memory.Fields().StartingAt(window.PageKey(), memoryRow, memoryColumn);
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
  // ESC s notes the position only once it defined its field.
  SettlePosition();
  store.CursorRight(1, 0, 0);
  return true;
}

void VIPEx::OnFieldAttribute(const ControlParameters& parameters) {
  const char16_t letter = parameters.Character(0);
  if (StatusLine().MessageLineMode()) {
    StatusLine().SetMessageAttribute(letter);
    return;
  }
  // The module's window is the store's one window and so its current one:
  // its cursor on the column past the last is the store's pending position.
  block::BlockWindow* window = Window();
  const block::BlockMemory* memory = store.Memory();
  const bool pending = window && memory && window->Cursor().column == memory->Columns();
  const bool stepped = !pending || StepOffPendingColumn();
  const FieldLetter* entry = FindLetter(kFieldLetterIndex, letter);
  // Stepped off the pending column, the cursor is on a cell: its flag word,
  // read once, tells a graphics cell and a field's start.
  const int32_t row = window ? window->MemoryTop() + window->Cursor().row : 0;
  const int32_t column = window ? window->MemoryLeft() + window->Cursor().column : 0;
  const uint16_t cell = stepped && memory ? memory->UnspreadFlags(row, column) : 0;
  if (!entry || InFormMode() || (cell & block::kFlagGraphics)) {
    EnterError(kInvalidCommand);
    return;
  }
  if (!stepped) {
    EnterError(kDataOverflow);
    return;
  }
  if (!window) return;
  // A field start was read from the memory, so it is there; the field goes
  // at the window's cursor.
  const CellAttr& attribute = entry->attribute;
  const block::CellPosition at = window->Cursor();
  if ((cell & block::kFlagFieldStart) && HostFieldListedAt(*memory, *window, row, column))
    window->ModifyField(window->PageKey(), at.row, at.column, entry->change, entry->properties, attribute);
  else
    window->DefineFieldFromFlags(window->PageKey(), at.row, at.column, attribute, false, entry->properties);
  RefreshPosition(*window);
}

void VIPEx::OnRemoveAttribute(const ControlParameters& parameters) {
  const bool stepped = StepOffPendingColumn();
  const FieldLetter* entry = FindLetter(kRemovedLetterIndex, parameters.Character(0));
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
                      entry->attribute);
}

}  // namespace ql::bull
