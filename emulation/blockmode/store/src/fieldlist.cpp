/*
 * Keeps the fields in a doubly linked list ordered by page and start position, which the page
 * searches rely on to stop early. The list owns its nodes through raw pointers: insertion releases
 * the unique_ptr, and removal unlinks the node and hands it to Retire, which pools or destroys it.
 * lastPlaced_ remembers where the last field went, as the starting point for the next search.
 * Methods that shift starts unevenly finish with RestoreOrder, and loops that may remove a field
 * read its next_ first.
 */
#include "blockstore/fieldlist.h"

#include <algorithm>
#include <tuple>

#include "blockstore/memory.h"

namespace ql::block {
namespace {

int64_t Linear(int32_t row, int32_t column, int32_t columns) { return int64_t{row} * columns + column; }

// The reverse of Linear: 165 with 80 columns gives row 2, column 5. Division truncates toward
// zero, so -1 gives row 0, column -1, which Linear turns back into -1; DropOutside relies on that.
void SetLinear(int64_t index, int32_t columns, int32_t& row, int32_t& column) {
  row = static_cast<int32_t>(index / columns);
  column = static_cast<int32_t>(index % columns);
}

}  // namespace

void BlockFieldList::Clear() {
  BlockField* field = first_;
  while (field) {
    BlockField* next = field->next_;
    Retire(field);
    field = next;
  }
  first_ = last_ = lastPlaced_ = nullptr;
}

// Takes ownership: the field joins the spares while there is room, otherwise the unique_ptr
// destroys it on return. Callers must not use the pointer afterwards.
void BlockFieldList::Retire(BlockField* field) {
  std::unique_ptr<BlockField> retired(field);
  if (spares_.size() < kSpareFields) spares_.push_back(std::move(retired));
}

// A null before means the end of the list. The field's own links are set first, because the two
// writes after them use previous_ and replace before->previous_.
void BlockFieldList::Link(BlockField* field, BlockField* before) {
  field->next_ = before;
  field->previous_ = before ? before->previous_ : last_;
  (field->previous_ ? field->previous_->next_ : first_) = field;
  (before ? before->previous_ : last_) = field;
}

void BlockFieldList::Unlink(BlockField* field) {
  // Insert and StartingAt begin from lastPlaced_, so it must not outlive the field's place in the
  // list.
  if (field == lastPlaced_) lastPlaced_ = nullptr;
  (field->previous_ ? field->previous_->next_ : first_) = field->next_;
  (field->next_ ? field->next_->previous_ : last_) = field->previous_;
  field->previous_ = field->next_ = nullptr;
}

BlockField* BlockFieldList::Append(std::unique_ptr<BlockField> field) {
  return InsertBefore(std::move(field), nullptr);
}

// The caller vouches for the order: nothing is compared or replaced here.
BlockField* BlockFieldList::InsertBefore(std::unique_ptr<BlockField> field, BlockField* before) {
  BlockField* linked = field.release();
  Link(linked, before);
  lastPlaced_ = nullptr;
  return linked;
}

void BlockFieldList::Remove(BlockField* field) {
  if (!field) return;
  Unlink(field);
  Retire(field);
}

// Hosts define fields in position order, or a page's row fields from its
// last row up, so the place is looked for from the field placed last (the
// end without one): most often right after it, before the field after it
// or in that one's place (a repaint's fields over a page's row fields);
// else forward past the fields the new one follows, then as Place looks,
// back. In a list in order each way finds the place the search from the
// end finds.
BlockField* BlockFieldList::Insert(std::unique_ptr<BlockField>&& field) {
  BlockField* placed = field.release();
  BlockField* from = lastPlaced_ ? lastPlaced_ : last_;
  if (from && placed->Follows(*from)) {
    // With starts at columns 0, 10 and 20 and the last placed at 0, a new field at 10 replaces the
    // old one there and goes before 20.
    BlockField* replaced = from->next_ && placed->SameStart(*from->next_) ? from->next_ : nullptr;
    BlockField* before = replaced ? replaced->next_ : from->next_;
    if (!before || before->Follows(*placed)) {
      if (replaced) Remove(replaced);
      Link(placed, before);
      lastPlaced_ = placed;
      return placed;
    }
  }
  const auto notBefore = [placed](const BlockField* other) {
    return placed->Follows(*other) || placed->SameStart(*other);
  };
  while (from && from->next_ && notBefore(from) && notBefore(from->next_)) from = from->next_;
  Place(placed, from);
  // Set after Place, since removing a replaced field may have cleared it.
  lastPlaced_ = placed;
  return placed;
}

// Skips the search but, unlike InsertBefore, remembers the place for the next one.
BlockField* BlockFieldList::InsertKnownBefore(std::unique_ptr<BlockField> field, BlockField* next) {
  BlockField* placed = field.release();
  Link(placed, next);
  lastPlaced_ = placed;
  return placed;
}

// Walks back to the nearest field that does not come after the new one; a field with the same
// start is replaced. The search goes one way, so it must begin no earlier than the place sought.
void BlockFieldList::Place(BlockField* field, BlockField* searchFrom) {
  BlockField* after = searchFrom;
  while (after && !field->Follows(*after) && !field->SameStart(*after)) after = after->previous_;
  if (after && field->SameStart(*after)) {
    BlockField* replaced = after;
    // Stepped back before the removal; its next_ is then the replaced field's successor.
    after = after->previous_;
    Remove(replaced);
  }
  Link(field, after ? after->next_ : first_);
}

BlockField* BlockFieldList::FindAt(int32_t page, int32_t row, int32_t column) const {
  for (BlockField* field = first_; field; field = field->next_) {
    if (field->page > page) break;
    if (field->Contains(page, row, column)) return field;
  }
  return nullptr;
}

BlockField* BlockFieldList::StartingAt(int32_t page, int32_t row, int32_t column) const {
  const auto at = std::tie(page, row, column);
  const auto start = [](const BlockField* field) { return std::tie(field->page, field->startRow, field->startColumn); };
  // Looks both ways from the last placed: with starts 10, 20 and 30 and a search for 25 from 10,
  // it goes forward to 30, back to 20, and returns null.
  BlockField* field = lastPlaced_ ? lastPlaced_ : last_;
  while (field && field->next_ && start(field) < at) field = field->next_;
  while (field && start(field) > at) field = field->previous_;
  return field && start(field) == at ? field : nullptr;
}

BlockField* BlockFieldList::First(int32_t page) const {
  for (BlockField* field = first_; field; field = field->next_) {
    if (field->page == page) return field;
    if (field->page > page) break;
  }
  return nullptr;
}

BlockField* BlockFieldList::Last(int32_t page) const {
  for (BlockField* field = last_; field; field = field->previous_) {
    if (field->page == page) return field;
    if (field->page < page) break;
  }
  return nullptr;
}

// Wraps round within the page, so a page's single field is its own next.
BlockField* BlockFieldList::Next(const BlockField* field, int32_t page) const {
  if (!field) return nullptr;
  if (field->next_ && field->next_->page == page) return field->next_;
  return First(page);
}

BlockField* BlockFieldList::Previous(const BlockField* field, int32_t page) const {
  if (!field) return nullptr;
  if (field->previous_ && field->previous_->page == page) return field->previous_;
  return Last(page);
}

void BlockFieldList::RemoveWithin(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn) {
  BlockField* field = First(page);
  while (field && field->page == page) {
    BlockField* next = field->next_;
    if (field->Within(row, column, endRow, endColumn)) Remove(field);
    field = next;
  }
}

// Moves a page's fields back by a number of cells and removes those whose start would fall below
// index 0: with 80 columns and 80 cells, row 1 column 5 becomes row 0 column 5, and fields
// starting in row 0 go. All move by the same amount, so the order holds.
void BlockFieldList::ShiftCells(int32_t page, int32_t cells, int32_t columns) {
  if (columns <= 0) return;
  BlockField* field = First(page);
  while (field && field->page == page) {
    BlockField* next = field->next_;
    const int64_t start = Linear(field->startRow, field->startColumn, columns) - cells;
    if (start < 0) {
      Remove(field);
    } else {
      SetLinear(start, columns, field->startRow, field->startColumn);
      const int64_t end = std::max<int64_t>(Linear(field->endRow, field->endColumn, columns) - cells, start);
      SetLinear(end, columns, field->endRow, field->endColumn);
    }
    field = next;
  }
}

// Fields marked implicit stay put. For columns 10 to 79 and delta 1, a start at 20 becomes 21 and
// one at 79 removes the field; for delta -1, 11 becomes 10 and 10 stays.
void BlockFieldList::ShiftInRow(int32_t page, int32_t delta, int32_t row, int32_t fromColumn, int32_t toColumn) {
  BlockField* field = First(page);
  while (field && field->page == page) {
    BlockField* next = field->next_;
    if (!field->implicit) {
      const auto inRow = [&](int32_t r, int32_t c) { return r == row && c >= fromColumn && c <= toColumn; };
      const bool endInRow = inRow(field->endRow, field->endColumn);
      if (inRow(field->startRow, field->startColumn)) {
        if (delta > 0) {
          if (field->startColumn + delta > toColumn) {
            Remove(field);
            field = next;
            continue;
          }
          field->startColumn += delta;
        } else if (field->startColumn > fromColumn) {
          field->startColumn += delta;
        }
      }
      if (endInRow) field->endColumn = std::clamp(field->endColumn + delta, fromColumn, toColumn);
    }
    field = next;
  }
  // Two starts may now coincide; the field later in the list then replaces the earlier.
  RestoreOrder();
}

void BlockFieldList::Move(int32_t page, int32_t delta, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                          int32_t columns) {
  if (columns <= 0) return;
  // A rectangle, not a run of cells. Start and end are tested apart, so a field can have one end
  // moved and the other left.
  const auto inside = [&](int32_t r, int32_t c) { return r >= row && r <= endRow && c >= column && c <= endColumn; };
  for (BlockField* field = First(page); field && field->page == page; field = field->next_) {
    const bool startInside = inside(field->startRow, field->startColumn);
    const bool endInside = inside(field->endRow, field->endColumn);
    if (startInside)
      SetLinear(Linear(field->startRow, field->startColumn, columns) + delta, columns, field->startRow,
                field->startColumn);
    if (endInside)
      SetLinear(Linear(field->endRow, field->endColumn, columns) + delta, columns, field->endRow, field->endColumn);
  }
  DropOutside(int64_t{memory_.Rows()} * columns, columns);
  RestoreOrder();
}

// Goes through all pages and judges by the start alone.
void BlockFieldList::DropOutside(int64_t cells, int32_t columns) {
  BlockField* field = first_;
  while (field) {
    BlockField* next = field->next_;
    const int64_t start = Linear(field->startRow, field->startColumn, columns);
    if (start < 0 || start >= cells) Remove(field);
    field = next;
  }
}

// An insertion sort: the fields before the one looked at are in order, and
// a field out of place goes back among them (a replaced field is one of
// them, never a field still to be looked at).
void BlockFieldList::RestoreOrder() {
  BlockField* field = first_ ? first_->next_ : nullptr;
  while (field) {
    BlockField* next = field->next_;
    BlockField* previous = field->previous_;
    if (!field->Follows(*previous)) {
      Unlink(field);
      Place(field, previous);
    }
    field = next;
  }
}

CellAttr BlockFieldList::AttributeAt(int32_t page, int32_t row, int32_t column) const {
  if (const BlockField* field = FindAt(page, row, column)) return field->attribute;
  return memory_.MappedDefault();
}

}  // namespace ql::block
