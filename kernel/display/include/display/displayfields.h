// The fields of a block-mode screen: each starts at a position, carries a
// field attribute and a visual attribute, and reaches to the start of the
// next field (the last one to the end of the grid). Twenty lists, of which
// one is current; each is ordered by position.
//
// Positions are those of the field grid, which the emulation module sizes
// and which need not be the screen's. Every operation checks the positions
// it is given against the grid: a position outside it finds, makes, moves
// and removes nothing.
//
// Each list keeps an index of its fields by position beside it, so that
// inserting, removing and finding a field, and keeping the lengths, cost
// in proportion to the fields they change, not to the whole list: a
// screen of thousands of fields is built field by field.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "api/displaymessages.h"

namespace ql {

class TDisplaySessionLink;

struct DisplayField {
  int32_t row;
  int32_t col;
  // row * cols + col of the grid, or -1 while the column does not fit it.
  int32_t pos;
  // Cells from the start to the next field's start, the start included.
  int32_t length;
  uint32_t fldAttr;
  uint32_t visAttr;
};

// Lookup flags: one cell further for a field without bit 0 of its field
// attribute; the position must be the field's start. Text extents keep the
// attribute cell with kFieldKeepAttrCell.
inline constexpr uint32_t kFieldFindExtendUnflagged = 0x100;
inline constexpr uint32_t kFieldFindStartOnly = 4;
inline constexpr uint32_t kFieldKeepAttrCell = 2;

// Field attribute bits the kernel reads: a field that never takes the
// cursor-field mark, and the modified flag.
inline constexpr uint32_t kFieldNoCursorMark = 0x1;
inline constexpr uint32_t kFieldModified = 0x2;

// GetField's modes.
enum FieldWalk : int32_t { kFieldFirst = 0, kFieldLast = 1, kFieldNext = 2, kFieldPrevious = 3 };

class DisplayFields {
 public:
  static constexpr int32_t kListCount = 20;

  explicit DisplayFields(TDisplaySessionLink& session);
  DisplayFields(const DisplayFields&) = delete;
  DisplayFields& operator=(const DisplayFields&) = delete;

  // Removes every field of every list, selects list 0, the grid 24 x 80,
  // the options off.
  void Reset();
  // Positions follow the new grid: each field keeps its row and column. A
  // size no screen can have (ScreenImage::IsValidSize) changes nothing.
  void SetSize(int32_t rows, int32_t cols);
  int32_t Rows() const { return rows_; }
  int32_t Cols() const { return cols_; }
  int32_t CellCount() const { return rows_ * cols_; }
  // Position of a cell of the grid; -1 outside it.
  int32_t PositionOf(int32_t row, int32_t col) const;

  // 0, or -1 (nothing changes) for an index outside 0-19.
  int32_t SetCurrentList(int32_t index);
  int32_t CurrentList() const { return currentList_; }
  const FieldOptionsRecord& Options() const { return options_; }
  void SetOptions(const FieldOptionsRecord& options) { options_ = options; }

  // The field starting at the position takes the attribute words; else a
  // new field starts there. Null for a position outside the grid.
  DisplayField* InsertField(int32_t row, int32_t col, uint32_t fldAttr, uint32_t visAttr);
  // Removes the field that holds the position: 0, or -1 when none does.
  int32_t DeleteField(int32_t row, int32_t col);
  // The first field whose extent holds the position; null when none does.
  DisplayField* FindField(int32_t row, int32_t col, uint32_t flags);
  // Whether the current list holds a field.
  bool HasFields() const { return !lists_[currentList_].fields.empty(); }
  bool Contains(const DisplayField& field, int32_t row, int32_t col, uint32_t flags) const;
  // The first, last, next or previous field (FieldWalk), which becomes the
  // current one; null when there is none (the current one stays).
  DisplayField* GetField(int32_t mode);
  // The attribute word the terminal window paints a cell with: 1 outside
  // every field; the field attribute, marked with bit 30 in the cursor's
  // field, with bit 0 on the attribute cell when fields have one.
  uint32_t GetAttrAt(int32_t row, int32_t col, int32_t cursorRow, int32_t cursorCol);
  // A copy of a field made its text extent: past the attribute cell, one
  // cell shorter, when fields have one and the flags do not keep it.
  void AdjustExtent(DisplayField& copy, uint32_t flags) const;
  // The field attribute of each of `count` cells from (row, col) on, in
  // reading order on a screen of `screenCols` columns; 0 for a cell in no
  // field.
  void FieldAttrsAlong(int32_t row, int32_t col, int64_t count, int32_t screenCols, uint32_t* out);

  // Moves the fields of a stream region, or of a rectangle within its rows
  // (direction 0) or across rows (any other direction), by `dist` cells or
  // rows; fields pushed out of the area are removed. Removes the fields
  // that start in a rectangle or region. False (nothing changes) when a
  // corner lies outside the grid or the second before the first.
  bool MoveRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t dist);
  bool MoveRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t dist, int32_t dir);
  bool ClearRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  bool ClearRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2);

  // The fields of the current list, in order.
  const std::list<DisplayField>& Fields() const { return lists_[currentList_].fields; }

 private:
  using FieldIter = std::list<DisplayField>::iterator;
  using PositionIndex = std::map<int32_t, FieldIter>;
  struct FieldList {
    std::list<DisplayField> fields;
    FieldIter current;
    // The fields that have a position, by position: the list's order.
    PositionIndex byPos;
    // A new grid left the lengths as they were: lookups walk the list as
    // the lengths say, and the next change recomputes every length.
    bool lengthsStale = false;
  };

  FieldList& Current() { return lists_[currentList_]; }
  bool IsRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  bool IsRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  bool ContainsPosition(const DisplayField& field, int32_t pos, uint32_t flags) const;
  // The first field of the current list whose extent holds the position;
  // the list's end when none does.
  FieldIter Locate(int32_t pos, uint32_t flags);
  // The index entry of the last field that starts before the position;
  // the index's end when none does.
  PositionIndex::iterator FieldBefore(int32_t pos);
  // Links a new field into the current list before `place` and into the
  // index, with the hint of the entry after it.
  FieldIter Link(FieldIter place, PositionIndex::iterator after, const DisplayField& field);
  // Unlinks a field of the current list and its index entry, keeping both
  // for the next field made: a screen rebuilt field by field allocates
  // nothing.
  PositionIndex::iterator Unlink(PositionIndex::iterator entry);
  void RebuildIndex(FieldList& list);
  void UpdateLength(FieldIter field);
  // Every length of the current list from its fields' positions.
  void UpdateLengths();
  // Every length, when a new grid left them as they were: true when it
  // did, and so no single length needs recomputing.
  bool RefreshStaleLengths();
  // Removes the fields whose position lies from first to last.
  void DeleteRange(int32_t first, int32_t last);
  // The fields of the block of positions first to last shift by dist
  // inside it; those that would leave it are removed first.
  void MoveRange(int32_t first, int32_t last, int32_t dist);
  // Fields starting in columns col1-col2 of the row move `rows` rows.
  void ShiftRowSegment(int32_t row, int32_t col1, int32_t col2, int32_t rows);
  void RemoveClearedRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2);

  TDisplaySessionLink& session_;
  std::array<FieldList, kListCount> lists_;
  // Fields and index entries unlinked, for reuse.
  std::list<DisplayField> spareFields_;
  std::vector<PositionIndex::node_type> spareEntries_;
  int32_t currentList_ = 0;
  int32_t rows_ = 0;
  int32_t cols_ = 0;
  FieldOptionsRecord options_{};
};

}  // namespace ql
