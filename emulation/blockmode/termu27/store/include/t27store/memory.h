// The cell memory of a T27 screen: rows x columns cells in three parallel
// row-major arrays (characters, display attributes and the store's flag
// words, blockstore/cellflags.h), grouped into pages of a row count a
// window sets, the three delimiter characters of read-back, and the field
// list.
//
// Positions are memory rows and columns from 0. An operation on one
// position holds the column inside the memory and takes the row as given:
// a row outside the memory reads as nothing and changes nothing. A region
// runs from its first cell to its last in row-major order and is cut to
// the memory; one whose end lies before its start changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/cellarrays.h"
#include "blockstore/cellflags.h"
#include "t27store/fieldlist.h"

namespace ql::t27 {

class BlockScreenBuffer;

// How an attribute propagation walks (BlockMemory::ApplyAttributes); the
// bits combine.
inline constexpr int32_t kStopAtField = 1;
inline constexpr int32_t kWholeWalk = 2;
inline constexpr int32_t kBeginAfterStart = 4;
inline constexpr int32_t kAttributeFromBefore = 8;
inline constexpr int32_t kAttributeFromStart = 16;
inline constexpr int32_t kOrAttribute = 32;

// GetChar's answer outside the memory.
inline constexpr char16_t kNoChar = 0xFFFF;

// Whole memory rows, first to last, whose every cell holds the character
// and the attribute; none when last < first.
struct UniformRows {
  int32_t first = 0;
  int32_t last = -1;
  char16_t character = 0;
  CellAttr attribute{};
};

class BlockMemory {
 public:
  // The most cells an allocation asks for; a larger one fails as when
  // memory runs out.
  static constexpr int64_t kMostCells = int64_t{1} << 22;

  BlockMemory(int32_t rows, int32_t columns, BlockScreenBuffer& owner);
  BlockMemory(const BlockMemory&) = delete;
  BlockMemory& operator=(const BlockMemory&) = delete;

  // The arrays resized to rows x columns, each row keeping its text when
  // the column count changes: rows cut when narrowing, spread when
  // widening (spaces after the old width in the row's last attribute).
  // New cells hold character 0 and the default attribute. 0; 10 when the
  // memory cannot be had, the old arrays and size kept.
  int32_t Allocate(int32_t rows, int32_t columns);
  bool Allocated() const { return !characters_.empty(); }

  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int64_t Cells() const { return int64_t{rows_} * columns_; }
  int32_t RowsInUse() const { return rowsInUse_; }
  void SetRowsInUse(int32_t rows) { rowsInUse_ = rows; }
  // The rows of a page; -1 until a window sets it.
  int32_t RowsPerPage() const { return rowsPerPage_; }
  void SetRowsPerPage(int32_t rows) { rowsPerPage_ = rows; }
  // The page (from 1) a memory row lies in; 1 while no page size is set.
  int32_t PageOfRow(int32_t row) const { return rowsPerPage_ > 0 ? row / rowsPerPage_ + 1 : 1; }
  // A memory row as the row within its page.
  int32_t RowInPage(int32_t row) const { return rowsPerPage_ > 0 ? row % rowsPerPage_ : row; }
  BlockFieldList& Fields() { return fields_; }
  const BlockFieldList& Fields() const { return fields_; }
  BlockScreenBuffer& Owner() const { return owner_; }

  // The start and end delimiters and the stop character of read-back.
  void SetDelimiters(char16_t start, char16_t end, char16_t stop);
  char16_t StartDelimiter() const { return startDelimiter_; }
  char16_t EndDelimiter() const { return endDelimiter_; }
  char16_t StopCharacter() const { return stopCharacter_; }
  // Whether the last delimited read-back ended after SO; the next one
  // then begins with SI before its first 7-bit character.
  bool ShiftedOut() const { return shiftedOut_; }
  void SetShiftedOut(bool on) { shiftedOut_ = on; }

  // ---- cells ------------------------------------------------------------------
  std::span<const char16_t> Characters() const { return characters_; }
  std::span<const CellAttr> Attributes() const {
    Settle();
    return attributes_;
  }
  std::span<const uint16_t> FlagWords() const { return flags_; }
  bool Inside(int32_t row, int32_t column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }
  // kNoChar outside the memory.
  char16_t GetChar(int32_t row, int32_t column) const;
  // Nothing outside the memory.
  void PutCharDirect(char16_t character, int32_t row, int32_t column);
  // The character stored; answers the cell's flag word.
  uint16_t PutChar(int32_t row, int32_t column, char16_t character) {
    const int64_t at = CellIndex(row, column);
    if (at < 0) return 0;
    characters_[static_cast<size_t>(at)] = character;
    return flags_[static_cast<size_t>(at)];
  }
  // Characters stored from the cell along its row, count of them inside
  // it, as PutChar would store them one after another.
  void PutRowChars(int32_t row, int32_t column, const char16_t* text, int32_t count) {
    std::copy_n(text, count, characters_.begin() + Index(row, column));
  }
  // How many of the count cells from the cell along its row carry none of
  // the flags. Cells known to hold neither a field start nor the
  // attribute-cell flag are not looked at for those.
  int32_t CellsWithout(int32_t row, int32_t column, int32_t count, uint16_t flags) const {
    const int64_t first = Index(row, column);
    if (count > 0 && !(flags & ~kUnmarkedFlags) && first >= unmarked_.first && first + count <= unmarked_.end)
      return count;
    return static_cast<int32_t>(FirstWith(first, first + count, flags) - first);
  }
  uint16_t GetFlags(int32_t row, int32_t column) const {
    const int64_t at = CellIndex(row, column);
    return at < 0 ? 0 : flags_[static_cast<size_t>(at)];
  }
  // Flag word = (value AND mask) OR (old AND NOT mask); answers it.
  uint16_t SetFlags(int32_t row, int32_t column, uint16_t mask, uint16_t value);
  // The default attribute when the memory is empty.
  CellAttr AttributeAt(int32_t row, int32_t column) const;
  void SetAttribute(int32_t row, int32_t column, const CellAttr& attribute);
  bool IsFieldStart(int32_t row, int32_t column) const;
  bool IsProtected(int32_t row, int32_t column) const;
  // The page's first field; for page 0 the list's first.
  BlockField* FirstFieldOfPage(int32_t page, bool skipImplicit) const;

  // ---- fills ------------------------------------------------------------------
  // The cells get the character; with keepAttributes only their field-start
  // bits stay, else they get the attribute and flag word 0. Then the fields
  // within the region go from the page of its first row. Answers the whole
  // rows it left holding the character and the attribute (none with
  // keepAttributes).
  UniformRows FillRows(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                       const CellAttr& attribute, bool keepAttributes);
  // Each unprotected cell gets the character (a field start with
  // keepAttributes keeps its own) and, without keepAttributes, the
  // attribute; it loses its tab-stop, highlight and graphics bits.
  void FillUnprotected(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                       const CellAttr& attribute, bool keepAttributes);
  // The flag words keep only their field-start bits.
  void ClearFieldBits(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // The character and the attribute's flags (those of the keep mask kept
  // from the cell); the colours too with a keep mask of 0.
  void PutCharAttribute(int32_t row, int32_t column, char16_t character, const CellAttr& attribute, uint32_t keepMask);
  // Every field goes (the display model is not told) and every flag word
  // becomes 0.
  void ClearFields();
  // The cells get the default attribute.
  void ResetAttributes(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);

  // ---- fields and attributes ---------------------------------------------------
  // The start cell becomes a field start with the field bits (type and
  // protected-field bit), the cells after it up to the end position or the
  // next field start take them. Answers the cells marked.
  int32_t MarkField(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, uint16_t fieldBits);
  // Propagates field bits and video attributes from the position to the
  // end position by the T27 rules, the mode's bits (kStopAtField …) saying
  // how; `attribute` is the running attribute in and out. Answers the cells
  // passed.
  int32_t ApplyAttributes(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                          int32_t mode);
  // The first row whose cells' characters and attributes no walk from
  // the row given changes; Rows() when a walk may reach every row.
  int32_t FirstRowAWalkLeaves(int32_t row) const;
  // An attribute cell written inside the memory and its walk, in one:
  // PutCharAttribute with the stored attribute (keep mask 0), the
  // attribute-cell flag set, then ApplyAttributes from the cell to the
  // end position with kBeginAfterStart and the running attribute. A cell
  // outside the memory changes nothing and answers 0.
  int32_t PutAttributeCell(int32_t row, int32_t column, char16_t character, const CellAttr& stored,
                           CellAttr& attribute, int32_t endRow, int32_t endColumn);
  // The protected bit set (or cleared) on the page's cells before its
  // first field's data.
  void ProtectPageLead(bool protect, int32_t page);

  // ---- searches -----------------------------------------------------------------
  // The page's unprotected field from the field at the position: forward
  // (direction 1 or more) that field or the next unprotected one, backward
  // the previous unprotected one. Directions 1 and -1 give its first data
  // position, -2 its end, any other leaves the position. Without a field
  // there, FindUnprotectedCell.
  bool FindUnprotectedField(int32_t page, int32_t direction, int32_t& row, int32_t& column) const;
  // The next unprotected cell forward (direction above 0) or backward,
  // round the memory; false when every other cell is protected.
  bool FindUnprotectedCell(int32_t direction, int32_t& row, int32_t& column) const;

  // ---- copies and row moves -----------------------------------------------------
  // `count` characters from the position on, as far as the memory goes;
  // answers how many.
  int32_t CopyChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const;
  // The same with a space for each protected cell.
  int32_t CopyCharsUnprotected(int32_t row, int32_t column, int32_t count, char16_t* destination) const;
  // `count` cells from the position into each array given (flag words
  // widened), cut at the memory's last cell; answers how many.
  int32_t ReadCells(int32_t row, int32_t column, int32_t count, char16_t* characters, CellAttr* attributes,
                    int32_t* flags) const;
  // The reverse copy, flag words narrowed.
  int32_t WriteCells(int32_t row, int32_t column, int32_t count, const char16_t* characters,
                     const CellAttr* attributes, const int32_t* flags);
  // The characters and attributes of two rows exchanged; flag words stay.
  void SwapRows(int32_t rowA, int32_t rowB);

  // The region's cells move one cell toward its end (its last cell is
  // lost) and the character goes into its first. Without keepFlags the
  // first cell's flag word becomes 0; with it the moved copy of the first
  // cell loses its field-start bit.
  void InsertChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character, bool keepFlags);
  // The region's cells move one cell toward its start and its last cell
  // takes the fill character; a deleted field start stays one with
  // keepFieldStartOnDelete.
  void DeleteChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t fill);
  // Rows count.. move up by count; the rows freed at the bottom are filled.
  void ScrollRowsUp(int32_t count, char16_t fill, const CellAttr& attribute);
  // Rows row..lastRow-1 move down a row and row is filled; rows row+1..
  // lastRow move up a row and lastRow is filled.
  void InsertRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute);
  void DeleteRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute);
  // The last cell of the unprotected run from the position (ending before
  // a protected cell or a field start, and with stopAtRowEnd at the row's
  // end); never the memory's last cell. False when the position is
  // protected.
  bool FindRunEnd(int32_t row, int32_t column, int32_t& endRow, int32_t& endColumn, bool stopAtRowEnd) const;
  // Whether a cell of the rows is an attribute cell.
  bool RowsHaveAttributeCells(int32_t firstRow, int32_t lastRow) const;

  // ---- the display --------------------------------------------------------------
  // Each memory row of the rectangle written whole at the display position
  // and down. With holdable, while the store holds draws, the repaint is
  // held with them, its cells copied as they stand: a fill's repaint, which
  // the block's end repaints over. The rows `uniform` names (a fill's, as
  // they stand) are not copied: the held repaint notes their one cell.
  void ShowRect(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t endRow,
                int32_t endColumn, bool holdable = false, const UniformRows& uniform = {}) const;
  // The attributes of `count` cells from the position, at the display
  // position and on, each memory row on a display row; nothing while the
  // display is frozen.
  void ShowAttributes(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t count) const;
  void ShowCellAttribute(int32_t row, int32_t column, int32_t displayRow, int32_t displayColumn) const;

 private:
  int64_t Index(int32_t row, int32_t column) const { return int64_t{row} * columns_ + column; }
  // The first cell from `at` up to `end` whose flag word has one of the
  // flags; `end` when none has.
  int64_t FirstWith(int64_t at, int64_t end, uint16_t flags) const {
    return block::FirstWithBits(flags_.data(), at, end, flags);
  }
  // Count copies of the attribute from the cell on.
  void FillAttributes(int64_t at, int64_t count, const CellAttr& attribute);
  // The cell of the row (unchanged) and the column held inside; -1 for a
  // row outside.
  int64_t CellIndex(int32_t row, int32_t column) const {
    if (!Allocated() || row < 0 || row >= rows_) return -1;
    return Index(row, std::clamp(column, 0, columns_ - 1));
  }
  bool Region(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int64_t& first, int64_t& last) const;
  CellPosition PositionOf(int64_t index) const {
    return {static_cast<int32_t>(index / columns_), static_cast<int32_t>(index % columns_)};
  }
  void MoveCells(int64_t from, int64_t to, int64_t count);
  // The bits a settled run (settled_) keeps as a walk left them.
  static constexpr uint16_t kSettledBits =
      block::kFlagFieldStart | block::kCarriedFlags | block::kProtectingFlags | block::kFlagProtected;
  // A change of the flag words of the cells from first to last: the run a
  // walk left settled is forgotten when the change reaches into it.
  void FlagsChanged(int64_t first, int64_t last) {
    if (first <= settled_.last && last >= settled_.first) settled_ = {};
  }
  void FlagsChanged() {
    settled_ = {};
    plain_ = {};
    unmarked_ = {};
  }
  // The cells from first to last were left without flags: settled for a
  // walk that brings no carried bits, and with the run already settled
  // for none when the two touch; plain, and with the run known plain when
  // the two touch (a clear's rows are so not looked at by their first
  // attribute cells).
  void FlagsCleared(int64_t first, int64_t last) {
    if (settled_.first <= settled_.last && settled_.carried == 0 && first <= settled_.last + 1 &&
        last + 1 >= settled_.first)
      settled_ = {std::min(first, settled_.first), std::max(last, settled_.last), 0};
    else
      settled_ = {first, last, 0};
    if (plain_.first < plain_.end && first <= plain_.end && last + 1 >= plain_.first)
      plain_ = {std::min(first, plain_.first), std::max(last + 1, plain_.end)};
    else
      plain_ = {first, last + 1};
    if (unmarked_.first < unmarked_.end && first <= unmarked_.end && last + 1 >= unmarked_.first)
      unmarked_ = {std::min(first, unmarked_.first), std::max(last + 1, unmarked_.end)};
    else
      unmarked_ = {first, last + 1};
  }
  // The flags that end a plain run of an attribute cell's walk: a field
  // start, a graphics cell, a highlight.
  static constexpr uint16_t kNotPlainFlags = block::kFlagFieldStart | block::kFlagGraphics | block::kFlagHighlight;
  // One of those may have been set in the cells: a run known plain that
  // meets them is forgotten, and so is the run known unmarked.
  void PlainMayEnd(int64_t first, int64_t last) {
    if (first < plain_.end && last >= plain_.first) plain_ = {};
    UnmarkedMayEnd(first, last);
  }
  // The flags a run known unmarked holds none of.
  static constexpr uint16_t kUnmarkedFlags = block::kFlagFieldStart | block::kFlagAttributeCell;
  // A field start or the attribute-cell flag may have been set in the
  // cells: the run known unmarked that meets them is forgotten.
  void UnmarkedMayEnd(int64_t first, int64_t last) {
    if (first < unmarked_.end && last >= unmarked_.first) unmarked_ = {};
  }
  // The attribute-cell flag set on the cell: the run known unmarked keeps
  // its cells after it (where the text after an attribute cell goes).
  void AttributeCellMarked(int64_t at) {
    if (at >= unmarked_.first && at < unmarked_.end) unmarked_.first = at + 1;
  }
  // ApplyAttributes over the cells from first to last, the first cell's
  // row given.
  int32_t WalkRegion(CellAttr& attribute, int64_t first, int64_t last, int32_t startRow, int32_t mode);
  // ApplyAttributes' walk cell by cell from `at`, `passed` cells passed.
  int32_t Walk(CellAttr& attribute, int64_t first, int64_t last, int64_t at, int64_t rowEnd, int32_t passed,
               int32_t mode);
  int64_t PaintPlainRun(int64_t at, int64_t end, const CellAttr& colour, bool orFlags, uint16_t carried);
  // PaintPlainRun's flags for the cells from `at` up to `end`, all plain.
  // Cells a walk left settled for these carried bits keep their flags:
  // looked at here, where the attribute cell's walk finds them, without
  // the call.
  void SettleRunFlags(int64_t at, int64_t end, uint16_t carried) {
    if (at >= settled_.first && end - 1 <= settled_.last && carried == settled_.carried) return;
    SetRunFlags(at, end, carried);
  }
  // The flags set, cell by cell.
  void SetRunFlags(int64_t at, int64_t end, uint16_t carried);
  // The walk of an attribute cell (kBeginAfterStart alone) whose cells
  // are all plain to the walk's end or to its row's end and a settled run
  // after it: its flags set, its colour left to DeferPaint. False, nothing
  // deferred, for any other walk.
  bool DeferAttributeCellWalk(const CellAttr& attribute, int64_t at, int64_t last, int64_t rowEnd, int32_t& passed);
  // The colour of a plain run (its flags ORed in, or whole) deferred: a
  // run deferred already that ends where this one does takes this one's
  // colour over its own from this run's first cell, its cells before
  // that painted now. Any other deferred run is painted first.
  void DeferPaint(int64_t at, int64_t end, const CellAttr& colour, bool orFlags);
  // The deferred cells up to the cell painted; all of them. Whether any
  // is is looked at without the call.
  void SettleThrough(int64_t last) const {
    if (std::min(last + 1, deferred_.end) > deferred_.first) PaintDeferredThrough(last);
  }
  void PaintDeferredThrough(int64_t last) const;
  void Settle() const {
    if (deferred_.first < deferred_.end) PaintDeferredThrough(deferred_.end - 1);
  }
  // The rows of the arrays moved to a new column count (Allocate).
  void Recut(int32_t rows, int32_t columns);
  bool DisplayFrozen() const;

  BlockScreenBuffer& owner_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  int32_t rowsInUse_ = 0;
  int32_t rowsPerPage_ = -1;
  char16_t startDelimiter_ = 0;
  char16_t endDelimiter_ = 0;
  char16_t stopCharacter_ = 0;
  bool shiftedOut_ = false;
  std::vector<char16_t> characters_;
  // Mutable for the deferred paint, which the first reader does.
  mutable std::vector<CellAttr> attributes_;
  std::vector<uint16_t> flags_;
  BlockFieldList fields_;
  // The cells after its own row that a walk last went through without
  // meeting a field start: each holds the carried bits and the protection
  // a walk reaching them with those bits gives, so such a walk finds
  // nothing to change there. Empty (first > last) when no run is known.
  struct SettledRun {
    int64_t first = 0;
    int64_t last = -1;
    uint16_t carried = 0;
  } settled_;
  // A plain run whose colour is not painted yet: the cells from first up
  // to end take the colour whole (with whole) and then orFlags ORed into
  // their flags. Every read or change of the attributes paints it first,
  // the attribute cell written into it paints it up to that cell. An
  // attribute cell's walk paints its row to the row's end, and the next
  // attribute cell of the row paints over it from there: deferred, each
  // cell is painted once.
  struct DeferredPaint {
    int64_t first = 0;
    int64_t end = 0;
    CellAttr colour{};
    bool whole = false;
    uint32_t orFlags = 0;
  };
  mutable DeferredPaint deferred_;
  // Cells an attribute cell's walk found to hold none of kNotPlainFlags,
  // [first, end): the next attribute cell of the row, whose walk ends
  // where that one ends, does not look at them again.
  struct PlainRun {
    int64_t first = 0;
    int64_t end = 0;
  } plain_;
  // Cells holding neither a field start nor the attribute-cell flag,
  // [first, end): a run of text is stored there without looking at them.
  PlainRun unmarked_;
};

}  // namespace ql::t27
