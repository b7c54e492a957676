#include "t27store/fieldlist.h"

#include <algorithm>

#include "t27store/memory.h"

namespace ql::t27 {
namespace {

int64_t Linear(int32_t row, int32_t column, int32_t columns) { return int64_t{row} * columns + column; }

void SetLinear(int64_t index, int32_t columns, int32_t& row, int32_t& column) {
  row = static_cast<int32_t>(index / columns);
  column = static_cast<int32_t>(index % columns);
}

}  // namespace

void BlockFieldList::Clear() {
  BlockField* field = first_;
  while (field) {
    BlockField* next = field->next_;
    delete field;
    field = next;
  }
  first_ = last_ = nullptr;
}

void BlockFieldList::Link(BlockField* field, BlockField* before) {
  field->next_ = before;
  field->previous_ = before ? before->previous_ : last_;
  (field->previous_ ? field->previous_->next_ : first_) = field;
  (before ? before->previous_ : last_) = field;
}

void BlockFieldList::Unlink(BlockField* field) {
  (field->previous_ ? field->previous_->next_ : first_) = field->next_;
  (field->next_ ? field->next_->previous_ : last_) = field->previous_;
  field->previous_ = field->next_ = nullptr;
}

BlockField* BlockFieldList::Insert(std::unique_ptr<BlockField> owned) {
  BlockField* field = owned.release();
  BlockField* place = first_;
  while (place && field->Follows(*place)) place = place->next_;
  // A silent field that replaces one the display model holds takes its
  // place there too: the model keeps a field at that start.
  bool replacedShown = false;
  if (place && place->SameStart(*field) && !place->IsImplicit() && !field->IsImplicit()) {
    BlockField* replaced = place;
    place = place->next_;
    replacedShown = replaced->shown_;
    Unlink(replaced);
    delete replaced;
  }
  Link(field, place);
  if (!field->Is(kFieldSilent))
    ReportInserted(*field);
  else
    field->shown_ = replacedShown;
  return field;
}

// The display model keeps one field per start: when an implicit field and
// a host's field shared the start, the one left is told to it again.
void BlockFieldList::Drop(BlockField* field) {
  BlockField* before = field->previous_;
  BlockField* after = field->next_;
  Unlink(field);
  ReportRemoved(*field);
  const BlockField* sharing = before && before->SameStart(*field) ? before
                              : after && after->SameStart(*field) ? after
                                                                  : nullptr;
  if (sharing && sharing->shown_) ReportInserted(*sharing);
  delete field;
}

// Each removal joins the neighbours it leaves, and the join removes the
// later of them the same way: the walk goes on while neighbours of one page
// are left that may merge. The joined field's length is that of its new
// extent, the cells of the fields between included.
BlockField* BlockFieldList::Remove(BlockField* field) {
  while (field) {
    BlockField* previous = field->previous_;
    BlockField* next = field->next_;
    Drop(field);
    if (!previous || !next || previous->Is(kFieldNeverMerged) || next->Is(kFieldNeverMerged) ||
        previous->page != next->page)
      return next;
    previous->endRow = next->endRow;
    previous->endColumn = next->endColumn;
    previous->length = Linear(previous->endRow, previous->endColumn, memory_.Columns()) -
                       Linear(previous->startRow, previous->startColumn, memory_.Columns()) + 1;
    field = next;
  }
  return nullptr;
}

void BlockFieldList::RemoveWithin(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  BlockField* field = First(page, false);
  while (field && field->page == page) {
    if (field->Within(row, column, endRow, endColumn))
      field = Remove(field);
    else
      field = field->next_;
  }
}

BlockField* BlockFieldList::FindAt(int32_t page, int32_t row, int32_t column, bool skipImplicit) const {
  for (BlockField* field = first_; field && field->page <= page; field = field->next_) {
    if (skipImplicit && field->IsImplicit()) continue;
    if (field->Contains(page, row, column)) return field;
  }
  return nullptr;
}

BlockField* BlockFieldList::FindAtWithFlags(int32_t page, int32_t row, int32_t column, uint32_t mask) const {
  for (BlockField* field = FindAt(page, row, column, true); field; field = field->next_)
    if (field->HasFlags(mask)) return field;
  return nullptr;
}

BlockField* BlockFieldList::First(int32_t page, bool skipImplicit) const {
  for (BlockField* field = first_; field && field->page <= page; field = field->next_)
    if (field->page == page && !(skipImplicit && field->IsImplicit())) return field;
  return nullptr;
}

BlockField* BlockFieldList::Last(int32_t page, bool skipImplicit) const {
  for (BlockField* field = last_; field && field->page >= page; field = field->previous_)
    if (field->page == page && !(skipImplicit && field->IsImplicit())) return field;
  return nullptr;
}

BlockField* BlockFieldList::Next(const BlockField* field, int32_t page) const {
  if (!field) return nullptr;
  if (field->next_ && field->next_->page == page) return field->next_;
  return First(page, false);
}

BlockField* BlockFieldList::Previous(const BlockField* field, int32_t page) const {
  if (!field) return nullptr;
  if (field->previous_ && field->previous_->page == page) return field->previous_;
  return Last(page, false);
}

bool BlockFieldList::StartsAt(int32_t page, int32_t row, int32_t column) const {
  const BlockField* field = FindAt(page, row, column, false);
  return field && field->startRow == row && field->startColumn == column;
}

BlockField* BlockFieldList::ApplyFlagsAt(int32_t page, int32_t row, int32_t column, int32_t selector,
                                         const FieldFlagRecord& record, uint32_t colourFlags) {
  BlockField* field = FindAt(page, row, column, false);
  if (field) field->ApplyFlags(selector, record, colourFlags);
  return field;
}

// Positions count from the page's first cell: a field never leaves its
// page, as the display model's list of the page keeps it.
void BlockFieldList::ShiftCells(int32_t page, int32_t cells, int32_t columns) {
  if (columns <= 0) return;
  const int64_t pageFirst = int64_t{std::max(memory_.RowsPerPage(), 0)} * (page - 1) * columns;
  BlockField* field = First(page, false);
  while (field && field->page == page) {
    const int64_t start = Linear(field->startRow, field->startColumn, columns) - cells;
    if (start < pageFirst) {
      field = Remove(field);
      continue;
    }
    SetLinear(start, columns, field->startRow, field->startColumn);
    const int64_t end = std::max<int64_t>(Linear(field->endRow, field->endColumn, columns) - cells, start);
    SetLinear(end, columns, field->endRow, field->endColumn);
    field = field->next_;
  }
  ReportMove(page, 0, 0, std::max(memory_.RowsPerPage(), 1) - 1, columns - 1, -cells);
}

// The fields pushed past the last column go first, reported where the
// display model still has them. The display model's move would take the
// implicit fields too and drop the fields it pushes off either end, so the
// row's fields in the shifted columns are taken from it before the move
// and told to it again where the store keeps them after it.
void BlockFieldList::ShiftInRow(int32_t page, int32_t delta, int32_t row, int32_t fromColumn, int32_t toColumn) {
  const auto inRow = [&](int32_t r, int32_t c) { return r == row && c >= fromColumn && c <= toColumn; };
  BlockField* field = First(page, false);
  while (field && field->page == page) {
    if (!field->IsImplicit() && delta > 0 && inRow(field->startRow, field->startColumn) &&
        field->startColumn + delta > toColumn)
      field = Remove(field);
    else
      field = field->next_;
  }
  ReportRow(page, row, fromColumn, toColumn, false);
  for (field = First(page, false); field && field->page == page; field = field->next_) {
    if (field->IsImplicit()) continue;
    const bool endInRow = inRow(field->endRow, field->endColumn);
    if (inRow(field->startRow, field->startColumn) && (delta > 0 || field->startColumn > fromColumn))
      field->startColumn += delta;
    if (endInRow) field->endColumn = std::clamp(field->endColumn + delta, fromColumn, toColumn);
  }
  Settle(memory_.Columns());
  ReportMove(page, memory_.RowInPage(row), fromColumn, memory_.RowInPage(row), toColumn, delta);
  ReportRow(page, row, std::min(fromColumn, fromColumn + delta), toColumn, true);
}

// Before the move (inserted false) every field the display model holds
// there is marked as gone, one removal per start; after it (inserted true)
// the fields that are not silent, or that the model held before, are marked
// as held, one insertion per start.
void BlockFieldList::ReportRow(int32_t page, int32_t row, int32_t fromColumn, int32_t toColumn, bool inserted) const {
  const BlockField* reported = nullptr;
  for (const BlockField* field = First(page, false); field && field->page == page; field = field->next_) {
    if (field->startRow != row || field->startColumn < fromColumn || field->startColumn > toColumn) continue;
    const bool sameStart = reported && reported->SameStart(*field);
    if (!inserted) {
      field->heldBeforeShift_ = field->shown_;
      if (!field->shown_) continue;
      if (sameStart) {
        field->shown_ = false;
        continue;
      }
      ReportRemoved(*field);
    } else {
      if (field->Is(kFieldSilent) && !field->heldBeforeShift_) continue;
      field->heldBeforeShift_ = false;
      if (sameStart) {
        field->shown_ = true;
        continue;
      }
      ReportInserted(*field);
    }
    reported = field;
  }
}

void BlockFieldList::Move(int32_t page, int32_t delta, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                          int32_t columns) {
  if (columns <= 0) return;
  const auto inside = [&](int32_t r, int32_t c) { return r >= row && r <= endRow && c >= column && c <= endColumn; };
  for (BlockField* field = First(page, false); field && field->page == page; field = field->next_) {
    const bool startInside = inside(field->startRow, field->startColumn);
    const bool endInside = inside(field->endRow, field->endColumn);
    if (startInside)
      SetLinear(Linear(field->startRow, field->startColumn, columns) + delta, columns, field->startRow,
                field->startColumn);
    if (endInside)
      SetLinear(Linear(field->endRow, field->endColumn, columns) + delta, columns, field->endRow, field->endColumn);
  }
  Settle(columns);
  ReportMove(page, memory_.RowInPage(row), column, memory_.RowInPage(endRow), endColumn, delta);
}

// Fields whose start left the memory go; the rest go back in position
// order by an insertion sort that keeps fields of one start side by side.
void BlockFieldList::Settle(int32_t columns) {
  const int64_t cells = int64_t{memory_.Rows()} * columns;
  BlockField* field = first_;
  while (field) {
    const int64_t start = Linear(field->startRow, field->startColumn, columns);
    field = start < 0 || start >= cells || field->startColumn < 0 ? Remove(field) : field->next_;
  }
  field = first_ ? first_->next_ : nullptr;
  while (field) {
    BlockField* next = field->next_;
    BlockField* place = field->previous_;
    while (place && place->Follows(*field)) place = place->previous_;
    if (place != field->previous_) {
      Unlink(field);
      Link(field, place ? place->next_ : first_);
    }
    field = next;
  }
}

}  // namespace ql::t27
