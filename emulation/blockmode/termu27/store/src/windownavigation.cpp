// Moving between the fields of the window's page: off protected cells and
// field starts, to the next and previous unprotected field, and the
// validation of the field left.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "t27store/memory.h"
#include "t27store/screenbuffer.h"
#include "t27store/window.h"

namespace ql::t27 {
namespace {

// Forward, as LeaveFieldStart takes it (0 is backward).
constexpr int32_t kForward = 1;

}  // namespace

// Each step leaves a protected field by two cells past its end (forward)
// or before its data (backward); the walk restarts once at the page's
// first (last) field and gives up the second time. It ends after at most
// one visit of each field per walk.
BlockField* BlockWindow::LeaveFieldStart(CellPosition& at, int32_t direction) const {
  if (!FormsFlag()) return nullptr;
  const BlockFieldList& fields = memory_->Fields();
  const int32_t columns = Columns();
  const bool forward = direction == kForward;
  const CellPosition start = ToMemory(at);
  BlockField* field = fields.FindAt(page_, start.row, start.column, true);
  CellPosition cell = start;
  if (!field) {
    if (forward) return nullptr;
    field = fields.Last(page_, true);
    if (!field) return nullptr;
    cell = field->Start();
  }
  const auto fromLinear = [columns](int64_t index) {
    return CellPosition{static_cast<int32_t>(index / columns), static_cast<int32_t>(index % columns)};
  };
  bool restarted = false;
  int64_t steps = 0;
  for (const BlockField* f = fields.Head(); f; f = f->NextInList()) steps += 2;
  while (blockMode_ && field->IsProtected()) {
    if (steps-- < 0) return nullptr;
    if (forward) {
      cell = fromLinear(int64_t{field->endRow} * columns + field->endColumn + 2);
    } else {
      const CellPosition data = field->DataStart(columns, screen_->Options().skipAttributeCell);
      cell = fromLinear(std::max<int64_t>(int64_t{data.row} * columns + data.column - 2, 0));
    }
    BlockField* next = fields.FindAt(page_, cell.row, cell.column, true);
    if (!next || next == field) {
      if (restarted) return nullptr;
      restarted = true;
      next = forward ? fields.First(page_, true) : fields.Last(page_, true);
      if (!next) return nullptr;
      cell = next->Start();
    }
    field = next;
  }
  at = ToWindow(cell);
  return field;
}

int32_t BlockWindow::ValidateField(const BlockField& field) const {
  const std::span<const char16_t> cells = memory_->Characters();
  const int32_t columns = Columns();
  const int64_t first = int64_t{field.startRow} * columns + field.startColumn;
  const int64_t last = std::min<int64_t>(int64_t{field.endRow} * columns + field.endColumn, memory_->Cells() - 1);
  if (first < 0 || first > last) return block::kStoreOk;
  const auto begin = cells.begin() + first;
  const auto end = cells.begin() + last + 1;
  const bool hasData = std::any_of(begin, end, [](char16_t c) { return c != u' '; });
  const bool full = std::none_of(begin, end, [](char16_t c) { return c == u' '; });
  if (field.Is(kFieldMustFill) && !full) return block::kFieldMustFill;
  if (field.Is(kFieldMustEnter) && !hasData) return block::kFieldMustEnter;
  return block::kStoreOk;
}

BlockField* BlockWindow::UnprotectedNeighbour(BlockField* from, bool forward) const {
  const BlockFieldList& fields = memory_->Fields();
  if (screen_->Options().tabWrapsInPage) {
    BlockField* field = from;
    do field = forward ? fields.Next(field, page_) : fields.Previous(field, page_);
    while (field != from && field->IsProtected());
    return field == from ? nullptr : field;
  }
  BlockField* field = forward ? from->NextInList() : from->PreviousInList();
  while (field && field->page == page_ && field->IsProtected())
    field = forward ? field->NextInList() : field->PreviousInList();
  return field && field->page == page_ ? field : nullptr;
}

// Searches that leave the page find nothing: the cursor and the buffer
// address stay in it.
bool BlockWindow::TabToField(int32_t direction) {
  CellPosition at{bufferRow_ + pageTop_, bufferColumn_ + memoryLeft_};
  const uint16_t flags = memory_->GetFlags(at.row, at.column);
  if (!(flags & (block::kFlagProtected | block::kFlagFieldStart))) return false;
  const bool found = screen_->Options().fieldsFromList
                         ? memory_->FindUnprotectedField(page_, direction, at.row, at.column)
                         : memory_->FindUnprotectedCell(direction, at.row, at.column);
  if (!found || at.row < pageTop_ || at.row > pageBottom_) return false;
  bufferRow_ = at.row - pageTop_;
  bufferColumn_ = at.column - memoryLeft_;
  return true;
}

bool BlockWindow::SkipProtectedAtCursor(int32_t direction) {
  CellPosition at = ToMemory(Cursor());
  const uint16_t flags = memory_->GetFlags(at.row, at.column);
  if (!blockMode_ || !(flags & (block::kFlagProtected | block::kFlagFieldStart))) return false;
  const bool found = screen_->Options().fieldsFromList
                         ? memory_->FindUnprotectedField(page_, direction, at.row, at.column)
                         : memory_->FindUnprotectedCell(direction, at.row, at.column);
  if (!found || at.row < pageTop_ || at.row > pageBottom_) return false;
  CellPosition window = ToWindow(at);
  LeaveFieldStart(window, kForward);
  inScroll_ = true;
  HoldCursorInPage(window);
  inScroll_ = false;
  FollowCursor();
  ShowCursor(true);
  return true;
}

int32_t BlockWindow::NextField() {
  const CellPosition at = WriteMemoryPosition();
  const uint16_t flags = memory_->GetFlags(at.row, at.column);
  BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
  if (!field) return block::kStoreOk;
  BlockField* target = field;
  if (!(flags & block::kFlagFieldStart) || field->IsProtected()) {
    target = UnprotectedNeighbour(field, true);
    if (!target) return block::kStoreRefused;
    if (const int32_t invalid = ValidateField(*field)) return invalid;
  }
  if (!writeAtCursor_) {
    const CellPosition data = ToPage(target->DataStart(Columns(), screen_->Options().skipAttributeCell));
    bufferRow_ = data.row;
    bufferColumn_ = data.column;
    return block::kStoreOk;
  }
  PlaceCursor(EntryCell(*target));
  FollowCursor();
  return block::kStoreOk;
}

int32_t BlockWindow::PreviousField() {
  if (memory_->IsFieldStart(memoryTop_ + cursorRow_, memoryLeft_ + cursorColumn_))
    CursorLeft(1, screen_->Options().rightWrapKind, screen_->Options().downWrapKind);
  const CellPosition at = ToMemory(Cursor());
  BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
  if (!field) return block::kStoreOk;
  const bool skipAttributeCell = screen_->Options().skipAttributeCell;
  BlockField* target = field;
  if (field->IsProtected() || field->Is(kFieldRightJustified) || at == field->DataStart(Columns(), skipAttributeCell)) {
    target = UnprotectedNeighbour(field, false);
    if (!target) return block::kStoreRefused;
    if (const int32_t invalid = ValidateField(*field)) return invalid;
  }
  PlaceCursor(target->DataStart(Columns(), skipAttributeCell));
  CellPosition window = Cursor();
  LeaveFieldStart(window, kForward);
  HoldCursorInPage(window);
  FollowCursor();
  return block::kStoreOk;
}

bool BlockWindow::SkipToNextField() {
  if (!screen_->Options().autoSkip) {
    Session().Beep();
    return false;
  }
  if (NextField() != block::kStoreRefused) return true;
  const CellPosition at = ToMemory(Cursor());
  const BlockField* field = memory_->Fields().FindAt(page_, at.row, at.column, true);
  const BlockField* next = field ? field->NextInList() : nullptr;
  if (!next) {
    ScrollInPage(memory_->Rows());
    return true;
  }
  const CellPosition target = EntryCell(*next);
  if (target.row > memoryTop_ + Height() - 1) ScrollInPage(target.row - (memoryTop_ + Height() - 1));
  MoveCursorInMemory(target.row - pageTop_, target.column - memoryLeft_, false);
  return true;
}

void BlockWindow::CursorToFieldStart(CellPosition at) {
  const CellPosition cell = at == kNoPosition ? ToMemory(Cursor())
                                              : CellPosition{at.row + (writeAtCursor_ ? memoryTop_ : pageTop_),
                                                             at.column + memoryLeft_};
  BlockField* field = memory_->Fields().FindAt(page_, cell.row, cell.column, true);
  if (!field) {
    MoveCursor(cell.row - (PageTallerThanWindow() ? pageTop_ : memoryTop_), 0, false);
    SkipProtectedAtCursor(1);
    return;
  }
  CellPosition target = field->End();
  if (!(blockMode_ && field->Is(kFieldRightJustified))) {
    while (field && field->page == page_ && field->IsProtected()) field = field->PreviousInList();
    if (!field || field->page != page_) return;
    target = field->DataStart(Columns(), screen_->Options().skipAttributeCell);
  }
  PlaceCursor(target);
  CellPosition window = Cursor();
  LeaveFieldStart(window, kForward);
  HoldCursorInPage(window);
  FollowCursor();
}

void BlockWindow::CursorToFieldEnd(CellPosition at) {
  const CellPosition cell = at == kNoPosition ? ToMemory(Cursor())
                                              : CellPosition{at.row + (writeAtCursor_ ? memoryTop_ : pageTop_),
                                                             at.column + memoryLeft_};
  BlockField* field = memory_->Fields().FindAt(page_, cell.row, cell.column, true);
  if (!field) {
    MoveCursor(cell.row - (PageTallerThanWindow() ? pageTop_ : memoryTop_), Columns() - 1, false);
    return;
  }
  if (!(blockMode_ && field->Is(kFieldRightJustified))) {
    while (field && field->page == page_ && field->IsProtected()) field = field->NextInList();
    if (!field || field->page != page_) return;
  }
  PlaceCursor(field->End());
  CellPosition window = Cursor();
  LeaveFieldStart(window, kForward);
  HoldCursorInPage(window);
  FollowCursor();
}

}  // namespace ql::t27
