// The fields of a block-mode memory in one list, in position order (page,
// then start row, then start column), no two with the same start. The list
// owns its fields: a field it removes goes, and a few of those it keeps
// for the fields made next, so that a page cleared and defined again (a
// host's repaint) allocates nothing. Positions are memory rows and columns.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/field.h"

namespace ql::block {

class BlockMemory;

class BlockFieldList {
 public:
  explicit BlockFieldList(const BlockMemory& memory) : memory_(memory) { spares_.reserve(kSpareFields); }
  ~BlockFieldList() { Clear(); }
  BlockFieldList(const BlockFieldList&) = delete;
  BlockFieldList& operator=(const BlockFieldList&) = delete;

  // A field made of BlockField's arguments, for Insert: a spare the list
  // kept when it holds one, else a new one.
  template <typename... Arguments>
  std::unique_ptr<BlockField> Make(Arguments&&... arguments) {
    if (spares_.empty()) return std::make_unique<BlockField>(std::forward<Arguments>(arguments)...);
    std::unique_ptr<BlockField> field = std::move(spares_.back());
    spares_.pop_back();
    std::destroy_at(field.get());
    std::construct_at(field.get(), std::forward<Arguments>(arguments)...);
    return field;
  }

  // Removes every field.
  void Clear();
  bool Empty() const { return first_ == nullptr; }
  // The list's ends across pages; null when empty.
  BlockField* Head() const { return first_; }
  BlockField* Tail() const { return last_; }

  // List surgery: the field goes last, or before another; Remove unlinks
  // it and lets it go.
  BlockField* Append(std::unique_ptr<BlockField> field);
  BlockField* InsertBefore(std::unique_ptr<BlockField> field, BlockField* before);
  void Remove(BlockField* field);
  // The field in its place by position; one that starts at the same cell
  // is replaced (and deleted). The list always takes the field (`field` is
  // left empty): taken by reference, a field a host defines passes no
  // temporary owner on the way in.
  BlockField* Insert(std::unique_ptr<BlockField>&& field);
  // Insert's result where its place is known to be right before `next`
  // (which starts after it, the field before next starting before it or on
  // an earlier page), without the look for it.
  BlockField* InsertKnownBefore(std::unique_ptr<BlockField> field, BlockField* next);

  // The first field of the page that contains the position, or null.
  BlockField* FindAt(int32_t page, int32_t row, int32_t column) const;
  // The page's first and last fields in list order, or null.
  BlockField* First(int32_t page) const;
  BlockField* Last(int32_t page) const;
  // The neighbour within the page, wrapping from its last field to its
  // first and from its first to its last; a page's only field is its own
  // neighbour.
  BlockField* Next(const BlockField* field, int32_t page) const;
  BlockField* Previous(const BlockField* field, int32_t page) const;

  // A field of the page starts exactly at the position.
  bool StartsAt(int32_t page, int32_t row, int32_t column) const;
  // The page's field whose start is the position, or null. Looked for from
  // the field placed last, forward or back: hosts ask about the cells near
  // the fields they define.
  BlockField* StartingAt(int32_t page, int32_t row, int32_t column) const;
  // BlockField::Modify on the page's field at the position, when there is
  // one; false when there is none.
  bool Modify(int32_t page, int32_t row, int32_t column, int32_t mode, uint16_t flagWord, const CellAttr& attribute);

  // Removes the page's fields that lie within the region.
  void RemoveWithin(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // The page's fields move back by `cells` in row-major order on rows of
  // `columns`; one whose start would fall before the first cell goes.
  void ShiftCells(int32_t page, int32_t cells, int32_t columns);
  // The page's host-defined fields on one row follow a shift of its columns
  // from..to by delta: starts there move (past `to` going right the field
  // goes; going left only starts right of `from` move), ends there move and
  // stop at `to`.
  void ShiftInRow(int32_t page, int32_t delta, int32_t row, int32_t fromColumn, int32_t toColumn);
  // Starts, and separately ends, of the page's fields in the rows row to
  // endRow and the columns column to endColumn move by delta cells on rows
  // of `columns`; a field whose start leaves the memory goes.
  void Move(int32_t page, int32_t delta, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
            int32_t columns);
  // The attribute of the page's field at the position, else the screen's
  // mapped default attribute.
  CellAttr AttributeAt(int32_t page, int32_t row, int32_t column) const;

 private:
  void Link(BlockField* field, BlockField* before);
  void Unlink(BlockField* field);
  // Links an unlinked field in its place, looking back from `searchFrom`
  // over fields in order; one with the same start is replaced.
  void Place(BlockField* field, BlockField* searchFrom);
  // Moves that broke the order put the fields that broke it back in their
  // places (a field moved onto another's start replaces it).
  void RestoreOrder();
  // Removes the fields whose start lies outside a memory of that many
  // cells.
  void DropOutside(int64_t cells, int32_t columns);

  // An unlinked field kept as a spare, or deleted once kSpareFields are
  // kept.
  void Retire(BlockField* field);

  // Enough for a page whose every row has its implicit field and a few
  // defined ones, cleared and drawn again.
  static constexpr size_t kSpareFields = 256;

  const BlockMemory& memory_;
  BlockField* first_ = nullptr;
  BlockField* last_ = nullptr;
  // The field Insert placed last while it is in the list and no surgery
  // came after: Insert looks for the next place from it.
  BlockField* lastPlaced_ = nullptr;
  std::vector<std::unique_ptr<BlockField>> spares_;
};

}  // namespace ql::block
