// The cell memory of a block-mode screen: rows x columns cells in three
// parallel row-major arrays (characters, display attributes and the store's
// flag words, cellflags.h), the rows in use, the field list and the status
// of the last allocation. A memory may be taller than a window, which shows
// a band of it; its rows are grouped into pages of a window's height.
//
// Positions are memory rows and columns from 0. A region runs from its first
// cell to its last in row-major order. An operation on one position holds it
// inside the memory; a region is cut to the memory, and one whose end lies
// before its start changes nothing. Without arrays (a failed first
// allocation) every operation does nothing and answers 0 or false.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "api/cellattr.h"
#include "blockstore/fieldlist.h"

namespace ql::block {

class BlockScreenBuffer;

// How an attribute propagation walks (BlockMemory::ApplyAttributes); the
// bits combine.
inline constexpr int32_t kStopAtField = 1;
inline constexpr int32_t kStopAtDelimiter = 2;
inline constexpr int32_t kBeginAfterStart = 4;
inline constexpr int32_t kAttributeFromBefore = 8;
inline constexpr int32_t kAttributeFromStart = 16;
inline constexpr int32_t kOrAttribute = 32;

class BlockMemory {
 public:
  // The most cells an allocation asks for; a larger one fails as when
  // memory runs out.
  static constexpr int64_t kMostCells = int64_t{1} << 22;

  BlockMemory(int32_t rows, int32_t columns, BlockScreenBuffer& owner);
  BlockMemory(const BlockMemory&) = delete;
  BlockMemory& operator=(const BlockMemory&) = delete;

  // (Re)allocates the arrays for rows x columns, keeping the cells by linear
  // index: 0, or 10 when the memory cannot be had (a size below 1 or past
  // the limit, or the allocation failing), the old arrays and size kept.
  int32_t Allocate(int32_t rows, int32_t columns);
  // Lowers (or raises) the limit of later allocations.
  void LimitCells(int64_t cells) { cellLimit_ = cells; }
  int32_t Status() const { return status_; }
  bool Allocated() const { return !characters_.empty(); }

  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int64_t Cells() const { return int64_t{rows_} * columns_; }
  // The high-water mark of rows that scrolling has brought into use.
  int32_t RowsInUse() const { return rowsInUse_; }
  void SetRowsInUse(int32_t rows) { rowsInUse_ = rows; }
  BlockFieldList& Fields() { return fields_; }
  const BlockFieldList& Fields() const { return fields_; }
  BlockScreenBuffer& Owner() const { return owner_; }

  // ---- cells ------------------------------------------------------------------
  std::span<const char16_t> Characters() const {
    SettleFillThrough(Cells());
    return characters_;
  }
  // Read whole, as Settle leaves them; the cells held shown (below) stay
  // held, as reading changes nothing they show.
  std::span<const CellAttr> Attributes() const {
    SettleForReading();
    return attributes_;
  }
  std::span<const uint16_t> FlagWords() const {
    SettleForReading();
    return flags_;
  }
  char16_t Character(int32_t row, int32_t column) const;
  CellAttr Attribute(int32_t row, int32_t column) const;
  uint16_t Flags(int32_t row, int32_t column) const;
  // The character at the position; answers the cell's flag word.
  uint16_t PutChar(int32_t row, int32_t column, char16_t character);
  // Flag word = (value AND mask) OR (old AND NOT mask); answers it.
  uint16_t SetFlags(int32_t row, int32_t column, uint16_t mask, uint16_t value);
  // What FillRows of the one cell in the erased attribute and then
  // PutCharAttribute (a blank, the cell flags, nothing kept) and SetFlags
  // of the attribute-cell bit leave, in one step: a blank with the flags and
  // the erased attribute's colours, flag word kFlagAttributeCell, a field
  // of the page starting there gone.
  void PutErasedAttributeCell(int32_t row, int32_t column, const CellAttr& erased, uint32_t cellFlags);
  // The character, and attribute flags = (new AND NOT keep) OR (old AND
  // keep); the colours stay.
  void PutCharAttribute(int32_t row, int32_t column, char16_t character, uint32_t flags, uint32_t keepMask);
  // Up to `count` characters from the position along its row, stopping
  // before the first cell with any of the stop bits (bits a held spread
  // never changes); answers how many went in. Flags and attributes stay.
  int32_t PutChars(int32_t row, int32_t column, const char16_t* text, int32_t count, uint16_t stopFlags);
  // The region's cells move one cell toward its end (its last cell is
  // lost) and the character goes into its first. Without keepFlags the
  // first cell's flag word becomes 0; with it the moved copy of the first
  // cell loses its field-start bit.
  void InsertChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character, bool keepFlags);
  // The region's cells move one cell toward its start and its last cell
  // takes the fill character (its attribute and flags stay). A deleted
  // field start stays one with keepFieldStartOnDelete.
  void DeleteChar(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t fill);

  // ---- fills ------------------------------------------------------------------
  // The cells get the character, the attribute and flag word 0; the page's
  // fields within the region go. Nothing for a page below 1.
  void FillRegion(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                  const CellAttr& attribute);
  // The cells get the character; with keepAttributes only their field-start
  // bits stay, else they get the attribute and flag word 0. Then the fields
  // within the region go from the page of its first row (counted in the
  // current window's height).
  void FillRows(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                const CellAttr& attribute, bool keepAttributes);
  // The cells get the mapped default attribute.
  void ResetAttributes(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // Each unprotected cell gets the character (and without keepAttributes
  // the attribute) and loses its tab-stop, highlight and graphics bits.
  void FillUnprotected(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
                       const CellAttr& attribute, bool keepAttributes);
  // The flag words keep only their field-start bits.
  void ClearFieldBits(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // Every field goes and every flag word becomes 0.
  void ClearFields();

  // ---- fields and attributes ---------------------------------------------------
  // Marks the cells of one field, its field bits (type and protected-field
  // bit) given: the start cell becomes a field start, the cells after it up
  // to the end position or the next field start take the bits. Answers the
  // cells marked, the start included.
  int32_t MarkField(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, uint16_t fieldBits);
  // What MarkField of rows 0..lastRow whole with the field bits, over flag
  // words that are all 0, and then each of those rows' first cell made a
  // field start leave, in one pass: every cell the bits, each row's first
  // cell a field start too. Flag words are never on the display: the
  // cells held shown stay held.
  void MarkRowFields(int32_t lastRow, uint16_t fieldBits);
  bool IsProtected(int32_t row, int32_t column) const;
  bool IsFieldStart(int32_t row, int32_t column) const;
  // The cell's flag word without the bits a held spread or layout gives its
  // cells (kSpreadFlags), which are all it changes: read without settling
  // them, as the field start, graphics and attribute-cell bits are asked
  // at every command of the host's data.
  uint16_t UnspreadFlags(int32_t row, int32_t column) const;
  // A cell of the row starts a field of the page that the host defined.
  bool RowHasExplicitFieldStart(int32_t page, int32_t row) const;
  // Whether the page's field at the position takes a typed character: 0
  // (the field marked modified) or without a field; kStoreRefused for a
  // protected field; else the kEntry… code of the field's type.
  int32_t CheckFieldEntry(int32_t page, char16_t character, int32_t row, int32_t column);
  bool RowsHaveAttributeCells(int32_t firstRow, int32_t lastRow) const;
  // Propagates field bits and video attributes (flags and colours; an ORed
  // attribute adds its flags alone, graphics cells keep theirs) from the
  // position to the end position as the mode's bits say (kStopAtField …);
  // `attribute` is the running attribute in and out. Answers the cells passed.
  int32_t ApplyAttributes(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                          int32_t mode);
  // The attribute (colours too) on `count` cells from the position, cut to
  // the memory: what an attribute walk gives the cells of a field just laid
  // out when it meets nothing but plain cells. Answers whether any of them
  // held another attribute.
  bool PaintAttribute(int32_t row, int32_t column, int64_t count, const CellAttr& attribute);
  // Whether each of the `count` cells from the index holds the attribute,
  // read as Attributes() reads them.
  bool AllHoldAttribute(int64_t first, int64_t count, const CellAttr& attribute) const;

  // ---- attribute spreads held back -------------------------------------------------
  // Where the cells a spread passes are shown: memory (r, c) at display
  // (r + rowOffset, c + columnOffset), as ShowAttributes places them.
  struct DisplayOffset {
    int32_t rowOffset = 0;
    int32_t columnOffset = 0;
    // Compared as one word in memory order (the two offsets read together):
    // every run of text and every cell a repaint holds asks a few times.
    bool operator==(const DisplayOffset& other) const { return Word() == other.Word(); }
    uint64_t Word() const {
      return uint64_t{static_cast<uint32_t>(rowOffset)} | uint64_t{static_cast<uint32_t>(columnOffset)} << 32;
    }
  };
  // ApplyAttributes from an attribute cell (kBeginAfterStart |
  // kStopAtField) to the end position, shown (with show) at the offset,
  // held back when the cells after the start are plain up to an attribute
  // cell or the end: the plain cells take the attribute (colours too) when
  // something next reads or changes them, or at Settle; the start cell is
  // the caller's to show. A spread from inside the held one, to the same end and shown
  // alike, replaces the rest of it, so that attribute cells put one after
  // another write each cell once. False when the walk would meet anything
  // else (a field start, a delimiter, a highlight, graphics): the caller
  // walks it now.
  bool HoldSpread(const CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                  DisplayOffset offset, bool show);
  // The step a repaint takes most, in one: PutErasedAttributeCell at or
  // before the first of the held spread's cells, then HoldSpread from it
  // to the end position, the spread going on after it with the new
  // attribute, and the cell held shown (with show). False, nothing
  // changed, unless the spread simply continues there: the cell is its
  // first one or before it with only cells the walk passes between, more
  // of it follows, it is no layout, it ends at the end position and is
  // shown alike, and no held fill reaches the cell.
  bool ContinueHeldSpread(const CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                          int32_t endColumn, const CellAttr& erased, uint32_t cellFlags, DisplayOffset offset,
                          bool show, bool wholeRows);
  // ApplyAttributes whose last run of plain cells, when it goes on to the
  // end position, is held as HoldSpread holds a spread, shown (with show)
  // at the offset when it settles. Answers the cells passed; `held` of
  // them, the last ones, are held and not yet shown.
  int32_t ApplyAttributesHolding(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow,
                                 int32_t endColumn, int32_t mode, DisplayOffset offset, bool show, int32_t& held);
  // The text just put in `count` cells from the position (PutChars) shown
  // with each cell's attribute at the offset, cut at the display's last
  // column: inside host data while the screen holds spreads, held with the
  // cells held shown (below), else in one display write. Cells a spread
  // shown at the offset holds, when it holds every one of them, take its
  // attribute first and are not shown again when it settles; otherwise each
  // cell shows the attribute it holds, which the display holds as well.
  // With wholeRows the display shows every column of the memory's rows at
  // the offset.
  void ShowText(int32_t row, int32_t column, const char16_t* text, int32_t count, DisplayOffset offset,
                bool wholeRows);
  // PutChars and then ShowText of the cells put, in one, for a run of host
  // data that starts at the first of the held spread's cells (in a held
  // layout, the first after the text put in it already), as the spread is
  // shown, and ends inside it while the cells shown are held: the cells
  // take the characters and the spread's attribute (a layout's when it
  // settles) and join the cells held shown. Answers the cells written; 0,
  // nothing changed, when the run is not that or a stop flag may lie in it.
  int32_t PutHeldText(int32_t row, int32_t column, const char16_t* text, int32_t count, uint16_t stopFlags,
                      DisplayOffset offset, bool wholeRows);
  // The held spread's cells written and shown, and the cells held shown
  // (below).
  void SettleSpread() const {
    if (pending_.first < pending_.end) const_cast<BlockMemory*>(this)->SettleCells(pending_.end);
    ShowHeldCells();
  }
  // The held spread and the held fill (below) written: every cell as it is.
  void Settle() const { SettleThrough(Cells()); }
  // The held fill and the held spread written (the spread's cells shown as
  // it settles them), the cells held shown left held.
  void SettleForReading() const {
    SettleFillThrough(Cells());
    if (pending_.first < pending_.end) const_cast<BlockMemory*>(this)->SettleCells(pending_.end);
  }
  bool HoldsSpread() const { return pending_.first < pending_.end; }

  // ---- cells' showing held back ---------------------------------------------------
  // Inside host data, while the screen holds spreads, what the memory shows
  // of its cells (an attribute cell whose spread is held, runs of text,
  // repainted rows) is held as one range of cells and written from the
  // memory, as the cells then stand, in one display write (one a row unless
  // the range is whole rows as wide as the display): a range shown at the
  // same offset that meets or touches the held one joins it when both lie
  // on one memory row or both are whole rows (wholeRows: the display shows
  // every column of the memory's rows at the offset); any other is shown
  // first. So a repaint's rows, each attribute cell and run of text on
  // them, and the clear before them reach the display once. The held cells
  // are shown by anything that settles through their first cell or settles
  // the spread, by every other write to the display through the screen
  // (Screen() settles), by ShowHeldCells, which a character written to the
  // display with its attribute kept calls first, and by every display
  // write of the memory's own that is not held.
  void HoldCellShown(int32_t row, int32_t column, DisplayOffset offset, bool wholeRows);
  void ShowHeldCells() const {
    if (heldCells_.first != kNoCell) const_cast<BlockMemory*>(this)->ShowCellsHeld();
  }
  // Whether cells shown now are held (inside host data, the screen holding
  // spreads).
  bool HoldsShownCells() const;

  // ---- field layouts held back ---------------------------------------------------
  // Cells from..end-1 of a layout just ended, which it had not written,
  // found plain by its scan of a region ending at cell `last`; and, when
  // nothing had settled any of its cells since it was held, its start
  // (`written`, else -1), the end of what it wrote (the cell it ended at, or
  // its own end), its attribute and its carried bits: every cell from that
  // start up to that end was written by it as it ended.
  struct PlainCells {
    int64_t from = 0;
    int64_t end = 0;
    int64_t last = -1;
    int64_t written = -1;
    int64_t writtenEnd = -1;
    CellAttr attribute{0, 0, 0};
    uint16_t carried = 0;
  };
  // The first step of a held layout (MarkField with its attribute painted):
  // when the cells after the start up to the next field start, or the end
  // position, are plain and hold no bits but field and protection bits, and
  // the last of them is no later than lastPainted, the start cell is marked
  // now and the cells marked are answered (as MarkField answers them); else
  // 0 and nothing changes. HoldLayout then holds the rest.
  int32_t MarkFieldStartForHold(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, uint16_t fieldBits,
                                int64_t lastPainted, const PlainCells& known);
  // The `count` cells from the start MarkFieldStartForHold marked (its end
  // row given) take the field bits and the attribute (colours too) as a
  // held spread takes its own, shown (with show) at the offset when they
  // settle. Text PutHeldText puts in them leaves them held: they are
  // written when something settles them (the field defined next in them
  // among others), so nothing else can have changed them before.
  void HoldLayout(int32_t row, int32_t column, int32_t count, int32_t endRow, uint16_t fieldBits,
                  const CellAttr& attribute, DisplayOffset offset, bool show);
  // A field about to start at the cell: a held layout whose field covers it
  // settles up to it and the rest goes (the new field's layout covers them;
  // answered); any other held spread settles whole (a layout's answered as
  // written when nothing had settled it).
  PlainCells EndHeldLayoutAt(int32_t row, int32_t column);

  // ---- fills held back -------------------------------------------------------------
  // While the screen holds spreads, a fill (FillRows, FillRegion) that runs
  // to the memory's last cell is held: its cells take the character, the
  // attribute and the flag word when something reads or changes them (the
  // cells up to the last one it touches, so the held cells are always the
  // memory's end), a later fill to the end replaces it, and MarkField marks
  // it by changing its flag word. So a clear of a memory of many pages
  // writes only the cells the window shows. Nothing of it is ever on the
  // display: showing cells settles them first.
  bool HoldsFill() const { return held_.first < Cells(); }

  // ---- copies and row moves -----------------------------------------------------
  // `count` characters from the position on, as far as the memory goes;
  // answers how many.
  int32_t CopyChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const;
  // Rows count.. move up by count; the rows freed at the bottom are filled.
  void ScrollRowsUp(int32_t count, char16_t fill, const CellAttr& attribute);
  // Rows row..lastRow-1 move down a row and row is filled; rows row+1..
  // lastRow move up a row and lastRow is filled.
  void InsertRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute);
  void DeleteRow(int32_t row, int32_t lastRow, char16_t fill, const CellAttr& attribute);

  // ---- searches -----------------------------------------------------------------
  // The next (previous) cell that is a tab stop, or a field start whose
  // field of page 0 is one, from the cell after (before) the position round
  // the memory; false when there is none.
  bool NextTabStop(int32_t& row, int32_t& column) const;
  bool PreviousTabStop(int32_t& row, int32_t& column) const;
  // The page's unprotected field from the field at the position: forward
  // (direction 1 or more) that field or the next unprotected one, backward
  // the previous unprotected one. Directions 1 and -1 give its first data
  // position, -2 its end, any other leaves the position.
  bool FindUnprotectedField(int32_t page, int32_t direction, int32_t& row, int32_t& column) const;
  // The next unprotected cell forward (direction above 0) or backward,
  // round the memory; false when every other cell is protected.
  bool FindUnprotectedCell(int32_t direction, int32_t& row, int32_t& column) const;
  // The last cell of the unprotected run from the position (ending before
  // a protected cell or a field start, and with stopAtRowEnd at the row's
  // end); it never reaches the memory's last cell. False when the position
  // is protected.
  bool FindRunEnd(int32_t row, int32_t column, int32_t& endRow, int32_t& endColumn, bool stopAtRowEnd) const;
  // The nearest cell at or before the position with the message-start bit.
  bool FindMessageStart(int32_t& row, int32_t& column) const;

  // ---- the display --------------------------------------------------------------
  // Each memory row of the rectangle written whole at the display position
  // and down.
  void ShowRect(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t endRow,
                int32_t endColumn) const;
  // The attributes of `count` cells from the position, at the display
  // position and on: each memory row on a display row of its own, cut at
  // the display's last column.
  void ShowAttributes(int32_t displayRow, int32_t displayColumn, int32_t row, int32_t column, int32_t count) const;
  void ShowCellAttribute(int32_t row, int32_t column, int32_t displayRow, int32_t displayColumn) const;

  // ---- read-back: text for the host, appended to the screen's transmit buffer -----
  // Each row's cells without their trailing blanks, an attribute cell
  // followed by ESC "6" and the emulation's code for its attribute, and CR.
  void ReadUnformatted(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const;
  // ESC VT and the start's address, SI, then each row's cells (field starts
  // announced by US, their address and two field codes; message starts as
  // RS) and CR. Kind 3 leaves out protected cells and marks area ends with
  // SUB; any other kind but 0 leaves out the cells of modified fields.
  void ReadWithAddresses(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) const;
  // DC1, the address of the field's data within its page, and its data
  // without trailing blanks.
  void ReadFieldData(const BlockField& field) const;
  // Every cell of the memory, with ESC "p" before the tab stops of row 0,
  // the definitions (ESC "s" and a letter each) of the page's host-defined
  // fields before their starts, and graphics runs between ESC "G" and
  // ESC "F".
  void ReadPageImage(int32_t page) const;
  // Plain text with CR LF between rows (graphics as in the page image);
  // without keepBlankRows the trailing rows without data are left off.
  void ReadText(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, bool keepBlankRows) const;
  // The row's first `count` cells as they stand (no blanks trimmed),
  // graphics runs as in the page image.
  void ReadRowGraphics(int32_t row, int32_t count) const;
  // Kind 0 the page image, 1 the page's unprotected fields (and those sent
  // although protected) with their separators, 4 and 5 the region as text
  // without and with its trailing blank rows; any other kind nothing.
  void ReadFields(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) const;

  // The screen's mapped default attribute.
  CellAttr MappedDefault() const;

 private:
  int64_t Index(int32_t row, int32_t column) const { return int64_t{row} * columns_ + column; }
  // The cell held inside the memory.
  int64_t ClampedIndex(int32_t row, int32_t column) const {
    return Index(std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_ - 1));
  }
  // The region's first and last cells cut to the memory; false when
  // nothing of it is left.
  bool Region(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int64_t& first, int64_t& last) const;
  CellPosition PositionOf(int64_t index) const {
    return {static_cast<int32_t>(index / columns_), static_cast<int32_t>(index % columns_)};
  }
  // Cell `count` cells from `from`, `to` included, moved as one block.
  void MoveCells(int64_t from, int64_t to, int64_t count);
  bool IsTabStopCell(int64_t index) const;
  // The read-back of the page's fields as a list (ReadFields kind 1).
  void ReadFieldList(int32_t page) const;
  // A cell as the page image sends it: a graphics code inside ESC "G" ...
  // ESC "F", any other cell as its character.
  void AppendCell(int64_t index, bool& inGraphics) const;
  // The last cell of first..last that is not a blank (graphics count as
  // data); first - 1 when there is none.
  int64_t LastData(int64_t first, int64_t last) const;

  // The held spread (HoldSpread): cells first..end-1 are to take the
  // attribute and the carried bits; first == end when none is held.
  // flagsKept: their flag words are the ones the spread gives already (it
  // lies over a clear's fill), so it writes their attributes alone.
  struct PendingSpread {
    int64_t first = 0;
    int64_t end = 0;
    int64_t last = 0;
    CellAttr attribute{0, 0, 0};
    uint16_t carried = 0;
    DisplayOffset offset;
    bool shown = false;
    bool flagsKept = false;
  };
  // The held spread written and shown up to the cell (the whole of it for
  // the cell past its end). Every operation that reads or changes cell
  // flags or attributes, or shows cells, settles through the last cell it
  // may touch first; the memory itself is never const, only its readers.
  void SettleThrough(int64_t index) const {
    SettleFillThrough(index);
    if (index >= heldCells_.first) const_cast<BlockMemory*>(this)->ShowCellsHeld();
    if (pending_.first < pending_.end && index >= pending_.first)
      const_cast<BlockMemory*>(this)->SettleCells(index);
  }
  // The held spread's cells up to `through` written; shown unless they lie
  // among the cells held shown at the spread's offset, which show them
  // from the memory.
  void SettleCells(int64_t through);
  // Whether a walk from the cell meets nothing but plain cells with the
  // held spread's carried bits before the held cells.
  bool PassesToHeldCells(int64_t from) const;
  // Cells first..last of a plain run take the attribute (colours too) and
  // the carried bits.
  void SpreadPlainRun(int64_t first, int64_t last, CellAttr attribute, uint16_t carried);
  // SpreadPlainRun of the held spread's cells first..last.
  void SpreadPending(int64_t first, int64_t last);
  // ApplyAttributes; with `run`, a last plain run that goes on to the
  // region's end is left unwritten and described in it (first, end, last,
  // attribute, carried).
  int32_t Walk(CellAttr& attribute, int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t mode,
               PendingSpread* run);

  // The held fill: cells first.. of the memory are to take the character,
  // the attribute and the flag word; first is kNoFill when none is held.
  static constexpr int64_t kNoFill = INT64_MAX;
  struct HeldFill {
    int64_t first = kNoFill;
    char16_t character = u' ';
    CellAttr attribute{0, 0, 0};
    uint16_t flags = 0;
  };
  // The held fill written up to the cell (the whole of it past its end);
  // the held spread is never over held cells.
  void SettleFillThrough(int64_t index) const {
    if (index >= held_.first) const_cast<BlockMemory*>(this)->SettleFillCells(index);
  }
  void SettleFillCells(int64_t through);
  // first..last get the character, the attribute and flag word 0, held
  // when they run to the memory's end and the screen holds spreads.
  void FillCells(int64_t first, int64_t last, char16_t character, const CellAttr& attribute);
  // The page FillRows removes a region's fields from: its first row's, the
  // pages counted in the current window's height (the text rows' with
  // pageRelativeRows).
  int32_t PageOfRow(int32_t row) const;
  // The attributes of the cells first..first+count-1 shown at the offset,
  // row by row, each piece cut at the display's last column.
  void ShowAttributeRange(DisplayOffset offset, int64_t first, int64_t count) const;

  // The cells held shown: first..end-1, first kNoCell when none are held.
  static constexpr int64_t kNoCell = INT64_MAX;
  struct HeldCells {
    int64_t first = kNoCell;
    int64_t end = kNoCell;
    DisplayOffset offset;
    bool wholeRows = false;
  };
  // Cells first..end-1 held shown, joined to the held ones or after them.
  // Whole rows inside held whole rows (a repaint's after the clear's) are
  // held already: that check alone stays in the caller.
  [[gnu::always_inline]] void HoldShown(int64_t first, int64_t end, DisplayOffset offset, bool wholeRows) {
    const HeldCells& held = heldCells_;
    if (wholeRows && held.wholeRows && first >= held.first && end <= held.end && offset == held.offset) return;
    JoinHeldShown(first, end, offset, wholeRows);
  }
  void JoinHeldShown(int64_t first, int64_t end, DisplayOffset offset, bool wholeRows);
  void ShowCellsHeld();
  // The held spread written and shown up to the cell, the cells held shown
  // left held.
  void SettleSpreadThrough(int64_t index) {
    if (pending_.first < pending_.end && index >= pending_.first) SettleCells(index);
  }

  BlockScreenBuffer& owner_;
  PendingSpread pending_;
  HeldCells heldCells_;
  // Whether the held spread is a field's layout (HoldLayout), its field's
  // start, and the end of the text PutHeldText put in its held cells.
  bool layoutHeld_ = false;
  int64_t layoutOrigin_ = 0;
  int64_t layoutTextEnd_ = 0;
  HeldFill held_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  int32_t rowsInUse_ = 0;
  int32_t status_ = 0;
  int64_t cellLimit_ = kMostCells;
  std::vector<char16_t> characters_;
  std::vector<CellAttr> attributes_;
  std::vector<uint16_t> flags_;
  BlockFieldList fields_;
};

}  // namespace ql::block
