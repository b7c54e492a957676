// The window's fields: defining and laying them out, moving between the
// unprotected ones, and checking a field the cursor leaves.
#include <algorithm>
#include <cstring>
#include <span>

#include "blockstore/cellflags.h"
#include "blockstore/memory.h"
#include "blockstore/results.h"
#include "blockstore/screenbuffer.h"
#include "blockstore/window.h"
#include "emulbase/emulsession.h"

namespace ql::block {
namespace {

// The flag word of the implicit protected field of a row.
constexpr uint16_t kRowFieldWord = kFieldWordImplicit | kFieldWordProtected;
// ScrollUp's kind that lets the window go down to the memory's end.
constexpr int32_t kScrollToMemoryEnd = 2;

int64_t Linear(CellPosition at, int32_t columns) { return int64_t{at.row} * columns + at.column; }

// Whether every flag word of from..end-1 is the word: four words (one
// machine word) at a time; the rest, when four words or more were looked
// at, as the last four words (read again in part), else one by one.
bool AllWordsAre(const uint16_t* flags, int64_t from, int64_t end, uint16_t word) {
  const uint64_t four = uint64_t{word} * 0x0001000100010001u;
  uint64_t differs = 0;
  int64_t i = from;
  for (; i + 4 <= end; i += 4) {
    uint64_t held;
    std::memcpy(&held, flags + i, sizeof held);
    differs |= held ^ four;
  }
  if (i < end && end - from >= 4) {
    uint64_t held;
    std::memcpy(&held, flags + end - 4, sizeof held);
    return (differs | (held ^ four)) == 0;
  }
  for (; i < end; ++i) differs |= flags[i] ^ word;
  return differs == 0;
}

}  // namespace

// ---- definitions -------------------------------------------------------------------------

BlockField* BlockWindow::DefineField(int32_t page, int32_t row, int32_t column, const FieldDefinition& definition) {
  BlockMemory* memory = Memory();
  if (!memory) return nullptr;
  row = std::clamp(row, 0, Height() - 1);
  column = std::clamp(column, 0, Width() - 1);
  return InstallField(memory->Fields().Make(page, row + memoryTop_, column + memoryLeft_, 0, definition));
}

BlockField* BlockWindow::DefineFieldAtBufferAddress(const FieldDefinition& definition) {
  return DefineField(pageKey_, bufferRow_, bufferColumn_, definition);
}

BlockField* BlockWindow::DefineFieldFromFlags(int32_t page, int32_t row, int32_t column, const CellAttr& attribute,
                                              bool modified, uint16_t flagWord) {
  BlockMemory* memory = Memory();
  if (!memory) return nullptr;
  row = std::clamp(row, 0, Height() - 1);
  column = std::clamp(column, 0, Width() - 1);
  return InstallField(
      memory->Fields().Make(page, row + memoryTop_, column + memoryLeft_, attribute, modified, flagWord));
}

BlockField* BlockWindow::DefineRowField(int32_t page, int32_t memoryRow) {
  BlockMemory* memory = Memory();
  if (!memory) return nullptr;
  memoryRow = std::clamp(memoryRow, 0, memory->Rows() - 1);
  return InstallField(memory->Fields().Make(page, memoryRow, 0, screen_.MappedDefault(), false, kRowFieldWord));
}

// Row fields go in from the last row up. On a page without fields the
// field before each new one (round the page) is the last row's, and the
// rows above it never reach its cells (each row's field ends at the next
// row's start): laid out and carried once, it stands.
void BlockWindow::DefineDefaultFields(int32_t page) { DefineDefaultFields(page, nullptr); }

void BlockWindow::DefineDefaultFields(int32_t page, const CellAttr* clearedWith) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const uint8_t kind = screen_.Options().defaultFields;
  if (kind == 1) {
    const bool pageWasEmpty = memory->Fields().First(page) == nullptr;
    const int32_t lastRow = memory->Rows() - 1;
    if (pageWasEmpty && RowFieldsOverPlainCells(clearedWith != nullptr)) {
      DefineRowFieldsAtOnce(page, clearedWith);
      return;
    }
    for (int32_t row = lastRow; row >= 0; --row)
      InstallField(memory->Fields().Make(page, row, 0, screen_.MappedDefault(), false, kRowFieldWord),
                   pageWasEmpty && row < lastRow);
  } else if (kind == 2) {
    // The page's field starts at the memory's origin wherever the window
    // stands (a window scrolled down the memory put it at the window's
    // first row, leaving the rows above it in no field).
    FieldDefinition page0{.attribute = MapAttribute(currentAttribute_), .isProtected = true, .tabStop = true,
                          .implicit = true};
    InstallField(memory->Fields().Make(page, 0, 0, 0, page0));
  }
}

// A cleared memory (ClearCells shows the window whole after it) whose
// every flag word is 0 (a memory just cleared has them so), the window over
// whole rows, and layouts that take their attribute and reach the memory's
// last row.
bool BlockWindow::RowFieldsOverPlainCells(bool cleared) const {
  const BlockMemory* memory = Memory();
  if (visible_ || !LaidOutFieldsTakeTheirAttribute() || LayoutLimitRow() != memory->Rows() - 1) return false;
  if (memoryLeft_ != 0 || Width() != memory->Columns()) return false;
  return cleared || AllWordsAre(memory->FlagWords().data(), 0, memory->Cells(), 0);
}

// What the row fields' layouts one by one leave: the fields in the same
// order, each a row long; every cell of the memory with the fields' bits
// (one layout over the memory's plain cells) and each row's first cell a
// field start; the window's rows painted with the fields' attribute, which
// cells just cleared with that attribute hold already.
void BlockWindow::DefineRowFieldsAtOnce(int32_t page, const CellAttr* clearedWith) {
  BlockMemory* memory = Memory();
  const int32_t columns = memory->Columns();
  const int32_t lastRow = memory->Rows() - 1;
  const CellAttr attribute = screen_.MappedDefault();
  uint16_t bits = 0;
  // The page has no other fields: each row's goes right before the one of
  // the row after it.
  BlockField* next = nullptr;
  for (int32_t row = lastRow; row >= 0; --row) {
    std::unique_ptr<BlockField> made = memory->Fields().Make(page, row, 0, attribute, false, kRowFieldWord);
    BlockField* field =
        next ? memory->Fields().InsertKnownBefore(std::move(made), next) : memory->Fields().Insert(std::move(made));
    SetLaidOutLength(*field, columns);
    bits = FieldBits(*field);
    next = field;
  }
  memory->MarkRowFields(lastRow, bits);
  const int32_t lastShown = std::min(memoryBottom_, lastRow);
  if (memoryTop_ <= lastShown && !(clearedWith && *clearedWith == attribute))
    memory->PaintAttribute(memoryTop_, 0, int64_t{lastShown - memoryTop_ + 1} * columns, attribute);
}

// The field goes in (replacing one that starts there) and is laid out; the
// field before it on the page is laid out again, its end now before the new
// start, and its attribute carried up to it; then the new field's
// attribute, from an attribute cell at its start when fields have one.
BlockField* BlockWindow::InstallField(std::unique_ptr<BlockField>&& defined, bool previousStands) {
  BlockMemory* memory = Memory();
  if (!memory) return nullptr;
  const bool skip = screen_.Options().skipAttributeCell;
  BlockField* field = memory->Fields().Insert(std::move(defined));
  BlockMemory::PlainCells ended;
  // What the held path asks of the window, the memory and the field, read
  // once.
  const int32_t limitRow = previousStands ? 0 : LayoutLimitRow();
  const int32_t columns = memory->Columns();
  const uint16_t bits = FieldBits(*field);
  const bool held = !previousStands && MarkStartOfHeldLayout(*field, bits, limitRow, ended);
  if (!held) LayoutField(*field);
  BlockField* previous = previousStands ? nullptr : memory->Fields().Previous(field, field->page);
  const bool wholeAttribute = held || LaidOutFieldsTakeTheirAttribute();
  const int64_t start = Linear(field->Start(), columns);
  const int64_t previousStart = previous ? Linear(previous->Start(), columns) : 0;
  if (previous && previous != field && held && LayoutStands(*previous, previousStart, start, ended)) {
    SetLaidOutLength(*previous, static_cast<int32_t>(start - previousStart));
  } else if (previous && previous != field) {
    LayoutField(*previous);
    // The field before is most often as its own definition left it, but
    // for its end: its cells then hold its attribute already.
    if (wholeAttribute)
      ShowLaidOutField(*previous, true);
    else
      ApplyAttributes(previous->attribute, previous->startRow - memoryTop_, previous->startColumn - memoryLeft_,
                      skip ? kBeginAfterStart | kStopAtField : kStopAtField, true);
  }
  if (skip) {
    PutAttributeAt(field->attribute, field->startRow - memoryTop_, field->startColumn - memoryLeft_);
    AdvanceBufferColumn(1);
  } else if (held) {
    memory->HoldLayout(field->startRow, field->startColumn, field->length, limitRow, bits, field->attribute,
                       {top_ - memoryTop_, left_ - memoryLeft_}, visible_);
  } else if (wholeAttribute) {
    ShowLaidOutField(*field, false);
  } else {
    ApplyAttributes(field->attribute, field->startRow - memoryTop_, field->startColumn - memoryLeft_, kStopAtField,
                    true);
  }
  return field;
}

// A layout that keeps no other bits (read format 1 keeps them) leaves the
// cells after the start without field starts, attribute cells, delimiters,
// highlights or graphics; the start cell itself decides nothing when no
// field-mask bits follow it.
bool BlockWindow::LaidOutFieldsTakeTheirAttribute() const {
  const BlockStoreOptions& options = screen_.Options();
  const BlockMemory* memory = Memory();
  return !options.skipAttributeCell && options.switches.wholeAttributeWalk && options.readFormat != 1 &&
         options.fieldMask.flags == 0 && memory && !memory->HoldsFill() && !memory->HoldsSpread();
}

// The walk from a start inside the window covers the field's cells up to
// the window's last; from a start left or right of the window it would
// begin at the window's edge, and it is walked so.
void BlockWindow::ShowLaidOutField(const BlockField& field, bool unlessUnchanged) {
  BlockMemory* memory = Memory();
  const int32_t row = field.startRow - memoryTop_;
  const int32_t column = field.startColumn - memoryLeft_;
  if (row < 0 || field.startRow > memoryBottom_) return;
  if (column < 0 || column >= Width() || field.length <= 0) {
    ApplyAttributes(field.attribute, row, column, kStopAtField, true);
    return;
  }
  const int64_t columns = memory->Columns();
  const int64_t start = field.startRow * columns + field.startColumn;
  const int64_t count = std::min<int64_t>(field.length, int64_t{memoryBottom_} * columns + memoryRight_ - start + 1);
  const bool changed = memory->PaintAttribute(field.startRow, field.startColumn, count, field.attribute);
  if (visible_ && (changed || !unlessUnchanged))
    memory->ShowAttributes(top_ + row, left_ + column, field.startRow, field.startColumn, static_cast<int32_t>(count));
}

// The held layout that just ended wrote every cell from the field's start
// up to next's, as the field's layout writes them, with nothing having
// changed them since it was held.
bool BlockWindow::WrittenBy(const BlockField& field, uint16_t carried, int64_t start, int64_t nextStart,
                            const BlockMemory::PlainCells& ended) {
  return ended.written == start && nextStart <= ended.writtenEnd && ended.attribute == field.attribute &&
         ended.carried == carried;
}

// What LayoutField's MarkField and ShowLaidOutField's paint would write,
// compared with what the cells hold: the flag words of the start and of the
// cells after it (the whole word, as a layout that keeps no other bits
// leaves it), then the painted cells' attributes; the cells after the start
// need no look when a held layout of the field has just written them.
// The next field was just held: it starts in the window, no later than
// the layout's last cell, its start cell marked. A field starting before
// it (not the page's last, which Previous answers for the page's first)
// lies before the window's last cell and the layout's too, and ends at a
// field start.
bool BlockWindow::LayoutStands(const BlockField& field, int64_t start, int64_t end,
                               const BlockMemory::PlainCells& ended) const {
  const BlockMemory* memory = Memory();
  if (end <= start) return false;
  if (field.startRow < memoryTop_ || field.startColumn < memoryLeft_ || field.startColumn - memoryLeft_ >= Width())
    return false;
  const std::span<const uint16_t> flags = memory->FlagWords();
  const uint16_t bits = FieldBits(field) & kFieldFlags;
  if (flags[start] != WithProtection(bits | kFlagFieldStart)) return false;
  if (WrittenBy(field, bits, start, end, ended)) return true;
  if (!AllWordsAre(flags.data(), start + 1, end, WithProtection(bits))) return false;
  const int64_t windowLast = int64_t{memoryBottom_} * memory->Columns() + memoryRight_;
  const int64_t painted = std::min(end - 1, windowLast) - start + 1;
  return memory->AllHoldAttribute(start, painted, field.attribute);
}

// ---- layout ---------------------------------------------------------------------------------

uint16_t BlockWindow::FieldBits(const BlockField& field) {
  return static_cast<uint16_t>((field.type & kFlagFieldType) | (field.isProtected ? kFlagProtectedField : 0));
}

int32_t BlockWindow::LayoutLimitRow() const {
  const bool toMemoryEnd = !blockMode_ || screen_.Options().switches.layoutToMemoryEnd;
  return toMemoryEnd ? Memory()->Rows() - 1 : memoryBottom_;
}

void BlockWindow::LayoutField(BlockField& field) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  SetLaidOutLength(field, memory->MarkField(field.startRow, field.startColumn, LayoutLimitRow(),
                                            memory->Columns() - 1, FieldBits(field)));
}

// Inside the host's data a field the host defines after the last one, over
// cells up to the next field start that a repaint wrote nothing into yet,
// is laid out with its attribute but held: the field defined next inside it
// ends it there, so its cells are marked and painted once, with the text
// the host writes over them or when the buffer settles, and not out to the
// next field start first.
bool BlockWindow::MarkStartOfHeldLayout(BlockField& field, uint16_t bits, int32_t limitRow,
                                        BlockMemory::PlainCells& known) {
  BlockMemory* memory = Memory();
  if (!screen_.HoldsLayouts() || !session_.InHostData()) return false;
  const int32_t row = field.startRow - memoryTop_;
  const int32_t column = field.startColumn - memoryLeft_;
  if (row < 0 || field.startRow > memoryBottom_ || column < 0 || column >= Width()) return false;
  known = memory->EndHeldLayoutAt(field.startRow, field.startColumn);
  if (!LaidOutFieldsTakeTheirAttribute()) return false;
  const int64_t lastPainted = int64_t{memoryBottom_} * memory->Columns() + memoryRight_;
  const int32_t length = memory->MarkFieldStartForHold(field.startRow, field.startColumn, limitRow,
                                                       memory->Columns() - 1, bits, lastPainted, known);
  if (length <= 0) return false;
  SetLaidOutLength(field, length);
  return true;
}

void BlockWindow::RelayoutFields() {
  BlockMemory* memory = Memory();
  if (!memory) return;
  memory->ClearFieldBits(memoryTop_, memoryLeft_, memoryBottom_, memoryRight_);
  BlockField* first = memory->Fields().First(pageKey_);
  BlockField* field = first;
  while (field) {
    LayoutField(*field);
    field = memory->Fields().Next(field, pageKey_);
    if (field == first) break;
  }
  ApplyAttributes(currentAttribute_, 0, 0, kAttributeFromStart, true);
}

void BlockWindow::RelayoutFieldsIn(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  BlockMemory* memory = Memory();
  if (!memory) return;
  const int32_t firstRow = row + memoryTop_;
  const int32_t firstColumn = column + memoryLeft_;
  const int32_t lastRow = endRow + memoryTop_;
  const int32_t lastColumn = endColumn + memoryLeft_;
  memory->ClearFieldBits(firstRow, firstColumn, lastRow, lastColumn);
  BlockFieldList& fields = memory->Fields();
  BlockField* field = fields.FindAt(pageKey_, firstRow, firstColumn);
  const BlockField* first = fields.First(pageKey_);
  while (field) {
    if (field->startRow >= firstRow && field->startRow <= lastRow && field->startColumn >= firstColumn &&
        field->startColumn <= lastColumn)
      LayoutField(*field);
    field = fields.Next(field, pageKey_);
    if (field == first || (field && field->startRow > lastRow)) break;
  }
}

BlockField* BlockWindow::FieldAtCursor() const {
  const BlockMemory* memory = Memory();
  return memory ? memory->Fields().FindAt(pageKey_, cursorRow_ + memoryTop_, cursorColumn_ + memoryLeft_) : nullptr;
}

void BlockWindow::ResetModified() {
  BlockMemory* memory = Memory();
  if (!memory) return;
  for (BlockField* field = memory->Fields().First(pageKey_); field && field->page == pageKey_;
       field = field->NextInList())
    if (!field->isProtected) field->modified = false;
}

// ---- moving between fields --------------------------------------------------------------------

bool BlockWindow::TabToField(int32_t direction) {
  const BlockMemory* memory = Memory();
  if (!memory || !blockMode_) return false;
  int32_t row = cursorRow_ + memoryTop_;
  int32_t column = cursorColumn_ + memoryLeft_;
  if (!memory->IsProtected(row, column) && !(memory->Flags(row, column) & kFlagFieldStart)) return false;
  const bool found = screen_.Options().fieldsFromList ? memory->FindUnprotectedField(pageKey_, direction, row, column)
                                                      : memory->FindUnprotectedCell(direction, row, column);
  return found && MoveCursorInMemory(row, column, false) == kStoreOk;
}

void BlockWindow::MoveCursorIntoView(CellPosition target, bool clamp) {
  if (target.row > memoryBottom_) ScrollUp(target.row - memoryBottom_, kScrollToMemoryEnd);
  if (target.row < memoryTop_) ScrollDown(memoryTop_ - target.row);
  MoveCursorInMemory(target.row, target.column, clamp);
}

void BlockWindow::MoveToTabStopCell(bool forward) {
  const BlockMemory* memory = Memory();
  int32_t row = cursorRow_ + memoryTop_;
  int32_t column = cursorColumn_ + memoryLeft_;
  if (forward ? memory->NextTabStop(row, column) : memory->PreviousTabStop(row, column))
    MoveCursorInMemory(row, column, true);
  else
    MoveCursor(0, 0, true);
}

// Within the page, round it, when the tab wraps in the page; else along the
// list, across pages, to its end.
BlockField* BlockWindow::UnprotectedNeighbour(BlockField* from, bool forward) const {
  const BlockFieldList& fields = Memory()->Fields();
  BlockField* field = from;
  if (screen_.Options().tabWrapsInPage) {
    do {
      field = forward ? fields.Next(field, pageKey_) : fields.Previous(field, pageKey_);
    } while (field->isProtected && field != from);
  } else {
    do {
      field = forward ? field->NextInList() : field->PreviousInList();
    } while (field && field->isProtected);
  }
  return field && !field->isProtected ? field : nullptr;
}

int32_t BlockWindow::NextField() {
  if (!Memory()) return kStoreOk;
  const BlockStoreOptions& options = screen_.Options();
  if (!options.fieldsFromList) {
    MoveToTabStopCell(true);
    return kStoreOk;
  }
  BlockField* current = FieldAtCursor();
  if (!current) return kStoreOk;
  const BlockField* field = UnprotectedNeighbour(current, true);
  if (!field) return kStoreRefused;
  if (options.readFormat != 0) {
    if (const int32_t code = ValidateField(*current)) return code;
  }
  MoveCursorIntoView(field->DataStart(Width(), options.skipAttributeCell), true);
  return kStoreOk;
}

int32_t BlockWindow::PreviousField() {
  if (!Memory()) return kStoreOk;
  const BlockStoreOptions& options = screen_.Options();
  if (!options.fieldsFromList) {
    MoveToTabStopCell(false);
    return kStoreOk;
  }
  BlockField* current = FieldAtCursor();
  if (!current) return kStoreOk;
  CellPosition target = current->DataStart(Width(), options.skipAttributeCell);
  const CellPosition cursor{cursorRow_ + memoryTop_, cursorColumn_ + memoryLeft_};
  if (current->isProtected || cursor == target) {
    const BlockField* field = UnprotectedNeighbour(current, false);
    if (!field) return kStoreRefused;
    if (const int32_t code = ValidateField(*current)) return code;
    target = field->DataStart(Width(), options.skipAttributeCell);
  }
  MoveCursorIntoView(target, true);
  return kStoreOk;
}

// With no unprotected field to go to, the cursor goes to the start of the
// next field in the list, or one past the memory's last cell.
bool BlockWindow::SkipToNextField() {
  if (NextField() != kStoreRefused) return true;
  const BlockMemory* memory = Memory();
  if (!screen_.Options().autoSkip || !memory) {
    session_.Beep();
    return false;
  }
  const BlockField* current = FieldAtCursor();
  const BlockField* next = current ? current->NextInList() : nullptr;
  MoveCursorIntoView(next ? next->Start() : CellPosition{memory->Rows() - 1, memory->Columns()}, false);
  return false;
}

// ---- validation ---------------------------------------------------------------------------------

int32_t BlockWindow::ValidateField(BlockField& field) {
  const BlockMemory* memory = Memory();
  if (!memory) return kStoreOk;
  if (field.rightJustify) RightJustifyField(screen_.Options().padChar, field);
  int32_t code = kStoreOk;
  if (field.mustEnter && !field.HasData(memory->Characters(), memory->Columns())) code = kFieldMustEnter;
  if (field.mustFill && !field.IsFull(memory->Characters(), memory->Columns())) code = kFieldMustFill;
  return code;
}

// The pad goes in at the field's first data position, so that an attribute
// cell at its start stays where it is.
void BlockWindow::RightJustifyField(char16_t pad, BlockField& field) {
  BlockMemory* memory = Memory();
  if (!memory || field.length <= 0) return;
  const int32_t columns = memory->Columns();
  const CellPosition dataStart = field.DataStart(columns, screen_.Options().skipAttributeCell);
  const int64_t first = Linear(dataStart, columns);
  const int64_t last = std::min<int64_t>(Linear(field.Start(), columns) + field.length - 1, memory->Cells() - 1);
  if (last < first) return;
  const CellPosition end{static_cast<int32_t>(last / columns), static_cast<int32_t>(last % columns)};
  int64_t inserted = 0;
  while (memory->Characters()[last] == u' ' && inserted < last - first + 1) {
    memory->InsertChar(dataStart.row, dataStart.column, end.row, end.column, pad, true);
    ++inserted;
  }
  if (inserted == 0) return;
  ApplyAttributes(field.attribute, field.startRow - memoryTop_, field.startColumn - memoryLeft_,
                  kBeginAfterStart | kStopAtField, true);
  Repaint(field.startRow - memoryTop_, 0, end.row - memoryTop_, Width() - 1);
}

}  // namespace ql::block
