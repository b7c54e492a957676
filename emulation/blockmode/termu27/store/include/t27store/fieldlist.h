// The fields of a T27 memory in one list, in position order (page, then
// start row, then start column). Unlike the shared store's list, an
// implicit field and a host's field may share a start, a removal joins the
// two neighbours of the field removed, and every change is reported to the
// kernel's display model, rows within the page. Positions are memory rows
// and columns.
#pragma once

#include <cstdint>
#include <memory>

#include "api/displaymessages.h"
#include "t27store/field.h"

namespace ql::t27 {

class BlockMemory;

class BlockFieldList {
 public:
  explicit BlockFieldList(BlockMemory& memory) : memory_(memory) {}
  ~BlockFieldList() { Clear(); }
  BlockFieldList(const BlockFieldList&) = delete;
  BlockFieldList& operator=(const BlockFieldList&) = delete;

  // Frees every field without telling the display model.
  void Clear();
  bool Empty() const { return first_ == nullptr; }
  BlockField* Head() const { return first_; }
  BlockField* Tail() const { return last_; }

  // The field in its place by position: a field of the same start that is
  // not implicit is replaced, unless the new one is implicit. Reported
  // (47) unless silent.
  BlockField* Insert(std::unique_ptr<BlockField> field);
  // Unlinks, reports (48) and frees the field, then joins its two
  // neighbours of one page unless either never merges. Answers the field
  // that now follows.
  BlockField* Remove(BlockField* field);
  // Removes the page's fields lying within the region.
  void RemoveWithin(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn);

  // The first field of the page that contains the position, implicit
  // fields passed over with skipImplicit.
  BlockField* FindAt(int32_t page, int32_t row, int32_t column, bool skipImplicit) const;
  // From the first host's field that contains the position on along the
  // list, the first with every bit of the mask.
  BlockField* FindAtWithFlags(int32_t page, int32_t row, int32_t column, uint32_t mask) const;
  // The page's first and last fields in list order.
  BlockField* First(int32_t page, bool skipImplicit) const;
  BlockField* Last(int32_t page, bool skipImplicit) const;
  // The neighbour within the page, wrapping round it.
  BlockField* Next(const BlockField* field, int32_t page) const;
  BlockField* Previous(const BlockField* field, int32_t page) const;
  // A field contains the position and starts exactly there.
  bool StartsAt(int32_t page, int32_t row, int32_t column) const;
  // ApplyFlags on the field that contains the position; null when none.
  BlockField* ApplyFlagsAt(int32_t page, int32_t row, int32_t column, int32_t selector,
                           const FieldFlagRecord& record, uint32_t colourFlags);

  // The page's fields move back by `cells` in row-major order on rows of
  // `columns`; one whose start would fall before the page's first cell
  // goes.
  void ShiftCells(int32_t page, int32_t cells, int32_t columns);
  // The page's host fields on one row follow a shift of its columns
  // from..to by delta.
  void ShiftInRow(int32_t page, int32_t delta, int32_t row, int32_t fromColumn, int32_t toColumn);
  // Starts, and separately ends, of the page's fields in the rows and
  // columns given move by delta cells on rows of `columns`.
  void Move(int32_t page, int32_t delta, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
            int32_t columns);

  // The display model told of a field (47 inserted, 48 deleted, 49
  // modified with this visual attribute).
  void ReportInserted(const BlockField& field) const;
  void ReportRemoved(const BlockField& field) const;
  void ReportModified(const BlockField& field, uint32_t visual) const;

 private:
  void Link(BlockField* field, BlockField* before);
  void Unlink(BlockField* field);
  // Unlinks, reports and frees one field.
  void Drop(BlockField* field);
  // Fields whose start left the memory go; the others back in order.
  void Settle(int32_t columns);
  // The region move of the display model's fields (55).
  void ReportMove(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                  int32_t distance) const;
  FieldInfoRecord RecordAt(int32_t row, int32_t column) const;
  // A report on the page's fields to the display model, which takes it in
  // that page's list: one of another page than the one shown is sent with
  // that page's list shown for it.
  void Report(int32_t page, uint32_t message, FieldInfoRecord& record) const;
  // The display model told that the page's fields starting on the row in
  // the columns are gone, or are there (one report per start).
  void ReportRow(int32_t page, int32_t row, int32_t fromColumn, int32_t toColumn, bool inserted) const;

  BlockMemory& memory_;
  BlockField* first_ = nullptr;
  BlockField* last_ = nullptr;
};

}  // namespace ql::t27
