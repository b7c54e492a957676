// A T27 window: a rectangle of the kernel's display showing a band of one
// page of the memory, with a cursor, a buffer address (where the host
// writes), the attribute new text gets and its colour map. The window
// selects the page; when the page is taller than the window the band moves
// inside the page and never past its ends.
//
// Positions: the cursor is window-relative (memory row = memory top +
// row), the buffer address page-relative (memory row = page top + row),
// columns both from the memory left. The write position is the cursor
// while writes are made at the cursor, else the buffer address. Fields
// keep memory positions; every search converts a position once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "api/cellattr.h"
#include "t27store/colourmap.h"
#include "t27store/field.h"
#include "t27store/memory.h"

namespace ql {
class EmulSession;
}

namespace ql::t27 {

class BlockMemory;
class BlockScreenBuffer;

// The wrap kinds of the cursor and buffer-address moves: what a move past
// an edge does. 0, 2 and 6 scroll (or stop at the page's edge); 1 keeps
// the pending position one past the last column; 3 wraps round; 4 stops
// and reports it; 7 does nothing.
inline constexpr int32_t kWrapScroll = 0;
inline constexpr int32_t kWrapPending = 1;
inline constexpr int32_t kWrapScrollAlso = 2;
inline constexpr int32_t kWrapRound = 3;
inline constexpr int32_t kWrapStop = 4;
inline constexpr int32_t kWrapToNextRow = 5;
inline constexpr int32_t kWrapScrollToOrigin = 6;
inline constexpr int32_t kWrapNothing = 7;

// Where a character search starts: the page's first cell, the cell after
// the last one found, the cell after the cursor.
inline constexpr int32_t kFindFromPageStart = 0;
inline constexpr int32_t kFindFromSaved = 1;
inline constexpr int32_t kFindFromCursor = 2;

// An attribute argument that names none: a fill takes the current
// attribute, ChangeField leaves the field's colour.
inline constexpr CellAttr kNoAttribute{0xFFFFFFFF, 0, 15};

// No position: what a search that finds nothing answers.
inline constexpr CellPosition kNoPosition{-1, -1};

struct WindowSize {
  int32_t rows = 0;
  int32_t columns = 0;
};

// How Fill fills (its selector): in block mode only the unprotected cells,
// keeping their attributes; keeping the cells' attributes.
inline constexpr int32_t kFillUnprotected = 1;
inline constexpr int32_t kFillKeepingAttributes = 2;
// What EraseDisplay and EraseLine erase besides their kind (the low two
// bits): to the end of the field; the whole page rather than the window.
inline constexpr int32_t kEraseToFieldEnd = 4;
inline constexpr int32_t kEraseWholePage = 8;
// EraseDisplay's flags bit: in block mode the erasure stops at a protected
// field that never merges.
inline constexpr int32_t kEraseToGuardField = 1;

// How Print prints: to the memory's last row; protected cells as spaces;
// up to the cursor's row (else the buffer row); a form feed after, before.
inline constexpr int32_t kPrintToMemoryEnd = 0x01;
inline constexpr int32_t kPrintUnprotectedOnly = 0x02;
inline constexpr int32_t kPrintToCursorRow = 0x10;
inline constexpr int32_t kPrintToBufferRow = 0x20;
inline constexpr int32_t kPrintFormFeedAfter = 0x40;
inline constexpr int32_t kPrintFormFeedBefore = 0x80;

// A cell read or write of the kernel's field requests: a page-relative
// position, a count and the buffers wanted (any may be null).
struct CellRequest {
  int32_t row = 0;
  int32_t column = 0;
  int32_t count = 0;
  char16_t* characters = nullptr;
  CellAttr* attributes = nullptr;
  int32_t* flags = nullptr;
};

// What FindAnyChar found: the page-relative position and the character,
// or kNoPosition and -1.
struct FoundChar {
  CellPosition at = kNoPosition;
  int32_t character = -1;
};

class BlockWindow {
 public:
  // The bounds set, then the memory attached.
  BlockWindow(BlockMemory& memory, int32_t top, int32_t left, int32_t bottom, int32_t right);
  // The same, and the memory cut into `pages` pages.
  BlockWindow(BlockMemory& memory, int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t pages);
  BlockWindow(const BlockWindow&) = delete;
  BlockWindow& operator=(const BlockWindow&) = delete;

  // ---- geometry ---------------------------------------------------------------
  // The display rectangle, memory top and page top at the top, page bottom
  // at the bottom; cursor, buffer address and saved position (0, 0); the
  // current attribute the display's (kernel message 29) or the default;
  // visible, not in block mode, writing where the host writes.
  void SetBounds(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // A new size and page count; the cursor held inside.
  void Reshape(int32_t rows, int32_t columns, int32_t pages);
  WindowSize GetSize() const { return {Height(), Width()}; }
  int32_t Height() const { return bottom_ - top_ + 1; }
  int32_t Width() const { return right_ - left_ + 1; }
  void SetMemory(BlockMemory& memory) { memory_ = &memory; }
  BlockMemory& Memory() const { return *memory_; }
  // The page (from 1) with its band `rowOffset` rows down, repainted; the
  // display model shows that page's fields. A page outside the memory is
  // refused.
  void SelectPage(int32_t page, int32_t rowOffset);
  int32_t ScrollOffset() const { return memoryTop_ - pageTop_; }
  // Visible again; with repaint the whole window and the cursor shown.
  void Show(bool repaint);
  void Hide() { visible_ = false; }
  bool Visible() const { return visible_; }
  // The window rectangle (held inside) shown from the memory; with
  // holdable the store may hold it, the uniform rows not copied
  // (BlockMemory::ShowRect).
  void Repaint(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, bool holdable = false,
               const UniformRows& uniform = {}) const;
  void RepaintAll() const { Repaint(0, 0, Height() - 1, Width() - 1); }

  int32_t Top() const { return top_; }
  int32_t Left() const { return left_; }
  int32_t Bottom() const { return bottom_; }
  int32_t Right() const { return right_; }
  int32_t MemoryTop() const { return memoryTop_; }
  int32_t MemoryLeft() const { return memoryLeft_; }
  int32_t MemoryRight() const { return memoryRight_; }
  int32_t PageTop() const { return pageTop_; }
  int32_t PageBottom() const { return pageBottom_; }
  int32_t Page() const { return page_; }
  // The rows of a page: the memory's, or the window's height before any.
  int32_t RowsPerPage() const;

  // ---- state the screen object sets --------------------------------------------
  bool BlockMode() const { return blockMode_; }
  void SetBlockMode(bool on) { blockMode_ = on; }
  bool HostOnDisplay() const { return hostOnDisplay_; }
  void SetHostOnDisplay(bool on) { hostOnDisplay_ = on; }
  bool WriteAtCursor() const { return writeAtCursor_; }
  void SetWriteAtCursor(bool on) { writeAtCursor_ = on; }
  bool PendingSkip() const { return pendingSkip_; }
  void SetPendingSkip(bool on) { pendingSkip_ = on; }
  bool InScroll() const { return inScroll_; }
  const CellAttr& CurrentAttribute() const { return currentAttribute_; }
  ColourMap& Colours() const { return *colourMap_; }

  // ---- positions and reading ----------------------------------------------------
  int32_t CursorRow() const { return cursorRow_; }
  int32_t CursorColumn() const { return cursorColumn_; }
  CellPosition Cursor() const { return {cursorRow_, cursorColumn_}; }
  // The cursor's row within the page.
  int32_t CursorMemoryRow() const { return memoryTop_ + cursorRow_ - pageTop_; }
  int32_t BufferRow() const { return bufferRow_; }
  int32_t BufferColumn() const { return bufferColumn_; }
  CellPosition BufferAddress() const { return {bufferRow_, bufferColumn_}; }
  CellPosition SavedPosition() const { return saved_; }
  // The write position in memory rows and columns.
  CellPosition WriteMemoryPosition() const {
    if (writeAtCursor_) return ToMemory(Cursor());
    return {bufferRow_ + pageTop_, bufferColumn_ + memoryLeft_};
  }
  // The character at a position of the write position's kind; at a memory
  // position. kNoChar outside the memory.
  char16_t GetCharAt(CellPosition at) const;
  char16_t GetCharAtMemory(CellPosition at) const;
  // The character at the position (as GetCharAt), the position then one
  // cell back: below column 0 the row before, above row 0 the memory's
  // last row.
  char16_t ReadCharBackward(CellPosition& at) const;
  // The host's field that holds the write position.
  BlockField* FieldAtCursor() const;
  // A field of the page starts at the window position (the write position
  // when either is -1); a host's field holds it.
  bool IsFieldStart(CellPosition at) const;
  bool IsInField(CellPosition at) const;
  // The field's first data position and its last cell, page-relative;
  // kNoPosition for no field.
  CellPosition FieldStartPosition(const BlockField* field) const;
  CellPosition FieldEndPosition(const BlockField* field) const;
  // The page's first or last field starts on a row from the memory top to
  // the page bottom.
  bool FieldsInView() const;
  // The first cell of the page at or after the scope's start holding the
  // character (any of the zero-terminated set), page-relative; it becomes
  // the saved position.
  CellPosition FindChar(char16_t character, int32_t scope);
  FoundChar FindAnyChar(const char16_t* characters, int32_t scope);

  // ---- attributes and characters -------------------------------------------------
  // The memory's propagation from a position of the write position's kind
  // (rows from the memory top at the cursor, from the page top at the
  // buffer address) to the page bottom; with repaint the cells passed that
  // lie in the window are shown. Answers the cells passed.
  int32_t ApplyAttributes(CellAttr attribute, int32_t row, int32_t column, int32_t mode, bool repaint);
  // The same along one row from the memory left.
  int32_t ApplyRowAttributes(CellAttr attribute, int32_t row, int32_t mode, bool repaint);
  // The attribute new text gets, carried from the window's origin to the
  // first field start.
  void SetCurrentAttribute(const CellAttr& attribute);
  // One character at a window position on the display, not when hidden
  // (nor, at the buffer address, outside the window or while frozen).
  void ShowChar(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                const CellAttr& mask) const;
  // The character into the memory, shown with draw.
  void PutCharAt(char16_t character, CellPosition memoryAt, bool draw);
  // An attribute cell at a position of the write position's kind: a space
  // (or the character) in the attribute less the field mask's flags,
  // marked, the attribute carried on after it.
  void PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column);
  // The same at the write position with a character; a field defined by
  // introducer 30 takes the cell's own attribute with colourAttributeCells,
  // and a field without colour the default attribute.
  void PutAttributeAtCursor(const CellAttr& attribute, char16_t character, const BlockField* field);
  // The window rectangle (held inside) shown from the memory, unless the
  // display is frozen.
  void RepaintUnlessFrozen(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const;

  // ---- writing --------------------------------------------------------------------
  // A character at the write position by the protection rules of the input
  // source, then the advance: 0, 2 (the pending position could not wrap)
  // or 20 (protection refused it).
  int32_t WriteChar(char16_t character, int32_t kind, int32_t rowKind);
  // The characters that WriteChar would write one after another at the
  // buffer address without a question of their cells, written at once: on
  // the address's row short of its last column, up to a cell that is an
  // attribute cell or a field's start (in block mode, a guarded cell, or
  // one before it). Answers how many it wrote; 0 leaves the first to
  // WriteChar.
  int32_t WriteRun(const char16_t* text, int32_t count);
  // A character at a position of the write position's kind, not moving.
  void WriteCharAt(char16_t character, int32_t row, int32_t column);
  void WriteCharAtCursor(char16_t character);

  // ---- fields ---------------------------------------------------------------------
  // A field at a window position of the current page from explicit
  // properties, or from a flag record.
  BlockField* DefineField(int32_t row, int32_t column, const CellAttr& attribute, int32_t type, bool modified,
                          bool isProtected, bool reserved1, bool tabStop, bool reserved2, bool implicit);
  BlockField* DefineFieldFromFlags(int32_t row, int32_t column, const CellAttr& attribute, bool modified,
                                   const FieldFlagRecord& record);
  // A host's field at the write position in the cell's own attribute, its
  // record adjusted by the field already there, with the LINC header check.
  BlockField* DefineFieldAtBufferAddress(bool modified, FieldFlagRecord record, char16_t character);
  // A field at the write position in the attribute given.
  BlockField* DefineFieldWithAttribute(bool modified, FieldFlagRecord record, const CellAttr& attribute,
                                       char16_t character);
  // The field at the write position changed by a host's order; answers the
  // display model's answer to its report.
  int32_t ChangeField(int32_t selector, FieldFlagRecord record, CellAttr attribute, char16_t character);
  // The host's field at the window position goes; what was before it runs
  // on over its cells.
  void RemoveFieldAt(int32_t row, int32_t column);
  // The field's cells marked to the page bottom, its length and end set.
  void LayoutField(BlockField& field);
  // Every field of the page laid out again and the window's attributes
  // carried from its origin.
  void RelayoutFields();
  // The region's field bits cleared and its fields laid out again (window
  // rows).
  void RelayoutFieldsIn(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);

  // ---- fills, erasures and edits ---------------------------------------------------
  // A window rectangle (memory rows from the memory top) filled as the
  // selector says (kFill…), the attributes carried over it, repainted.
  void Fill(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
            const CellAttr& attribute, int32_t selector);
  // The field at the write position from its data to its end.
  void EraseWholeField(char16_t character, const CellAttr& attribute);
  // From the write position to its field's end (its attributes reset from
  // the field's start unless selector bit 1).
  void EraseField(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags);
  // Kind 0 the window (kEraseWholePage: the page), 1 up to the position, 2
  // from it, 3 nothing but the cursor; see the constants above.
  void EraseDisplay(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags);
  // Kind 0 the position's row, 1 its start, 2 its rest (the field's in
  // block mode or with kEraseToFieldEnd), 3 nothing.
  void EraseLine(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags);
  // Every cell blank in the current attribute, no rows in use.
  void ClearMemory(char16_t character);
  // A blank row at the window row, the page's rows below moving down (its
  // last row's fields dropped); the window row deleted, those below moving
  // up.
  void InsertLine(int32_t row);
  void DeleteLine(int32_t row);
  // One cell in or out at a window position: to the row's end (kind 1) or
  // the page's (2) outside block mode, within the unprotected field or run
  // in it.
  void InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance);
  void InsertCharAtCursor(char16_t character, int32_t kind, bool advance);
  void DeleteChar(int32_t row, int32_t column, int32_t kind);
  // The page row and the one above (below), round the page; the buffer
  // row follows.
  void SwapRowUp(int32_t row);
  void SwapRowDown(int32_t row);

  // ---- scrolling inside the page --------------------------------------------------
  // The band moves down by up to `count` rows (with extend the rows in use
  // rise); answers the rows moved.
  int32_t ScrollUp(int32_t count, bool extend);
  int32_t ScrollDown(int32_t count);
  // The whole memory scrolls up, the page's fields with it.
  void ScrollMemoryUp(int32_t count, char16_t character, const CellAttr& attribute);
  // While on, the band's moves leave the display's cells as they are (all
  // else they do stays, the kernel's messages among it): the caller
  // repaints the whole window after them. Answers the state before.
  bool SetWholeRepaintAhead(bool on) {
    const bool was = wholeRepaintAhead_;
    wholeRepaintAhead_ = on;
    return was;
  }

  // ---- cells for the kernel's field requests ----------------------------------------
  // Answer the cells read or written.
  int32_t ReadCells(const CellRequest& request) const;
  int32_t ReadFieldCells(CellRequest request) const;
  int32_t WriteFieldCells(CellRequest request);

  // ---- printing -----------------------------------------------------------------------
  // The window's rows to the printer as the flags (kPrint…) say, each row
  // at most 200 characters and CR LF, in one job of lines.
  void Print(int32_t flags);

  // ---- read-back into the screen's transmit buffer ----------------------------------
  // The page: in block mode its fields of the kind (0 tab stops, 1
  // unprotected tab stops, 2 modified host fields), else its rows
  // delimited.
  void ReadBack(int32_t kind);
  // The same for a window region (its rows from the page top for the
  // fields, from the memory top for the rows).
  void ReadBackRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind);
  // Memory rows, each up to a start or end delimiter, the last one before
  // its last column; 8-bit characters as SO and their low 7 bits, SI
  // before the next 7-bit one, the shift-out state kept in the memory.
  // False when the stop character ended it.
  bool ReadDelimited(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // The page's fields selected by the kind along its ring, from the one
  // holding the region's start to the one holding its end (window rows
  // from the page top).
  void ReadFields(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind);
  // A field's data up to a delimiter, or up to the end limit's cell; false
  // when the stop character ended the read-back.
  bool ReadFieldDelimited(const BlockField& field, const CellPosition* endLimit);
  bool ReadFieldDelimitedFrom(const BlockField& field, CellPosition start, const CellPosition* endLimit);

  // ---- the buffer address ---------------------------------------------------------
  // 10 for a position outside the page; else 0.
  int32_t SetBufferAddress(int32_t row, int32_t column);
  void SetBufferAddressClamped(int32_t row, int32_t column);
  void CarriageReturn() { bufferColumn_ = 0; }
  void BufferUp(int32_t count, int32_t kind);
  // True when kind 4 stopped the row at the page's last row.
  bool AdvanceBufferRow(int32_t count, int32_t kind);
  void AdvanceBufferColumn(int32_t count, int32_t kind);
  void BufferLeft(int32_t count, int32_t kind, int32_t rowKind);
  // True when the row move stopped.
  bool BufferRight(int32_t count, int32_t kind, int32_t rowKind);

  // ---- the cursor -------------------------------------------------------------------
  // A page-relative row: 10 outside the page (the column one past the last
  // allowed with right-wrap kind 1) unless clamped; the band scrolls to show
  // the row. 0.
  int32_t MoveCursorInMemory(int32_t pageRow, int32_t column, bool clamp);
  // A window row (page-relative when the page is taller than the window),
  // then off a field start.
  int32_t MoveCursor(int32_t row, int32_t column, bool clamp);
  void CursorUp(int32_t count, int32_t kind);
  // True when the cursor could not go down (the page's end).
  bool CursorDown(int32_t count, int32_t kind);
  void CursorLeft(int32_t count, int32_t kind, int32_t rowKind);
  // The failure of the CursorDown it took, else false.
  bool CursorRight(int32_t count, int32_t kind, int32_t rowKind);
  // Column 0 of the cursor's row, off a field start.
  void Home();
  // The page's first unprotected field.
  void HomeField();
  // The page's last rows in view, the cursor on the window's last row.
  void HomeDown();
  // The display cursor shown or hidden (when visible).
  void ShowCursor(bool show) const;
  // In block mode, the cursor on an unprotected field's first data cell
  // (last for a right-justified field) when that is in view, shown; else
  // the display cursor hidden.
  void ShowCursorAtField(const BlockField* field);
  // The window repainted and the display cursor placed.
  void Refresh();

  // ---- field navigation ----------------------------------------------------------------
  // The buffer address moved off a protected cell or field start to an
  // unprotected position; true when it moved.
  bool TabToField(int32_t direction);
  // The same for the cursor, in block mode.
  bool SkipProtectedAtCursor(int32_t direction);
  // To the next unprotected field: 0, 20 when none, or the validation
  // code of the field left.
  int32_t NextField();
  int32_t PreviousField();
  // The move after a full field: false (a bell) without auto skip.
  bool SkipToNextField();
  // To the next (previous) column tab stop of the session; true when a
  // stop was used.
  bool Tab(int32_t count, int32_t kind, int32_t rowKind);
  bool BackTab(int32_t count, int32_t kind, int32_t rowKind);
  // The cursor to the first data position (last cell) of the field holding
  // the position (kNoPosition: the cursor), or the nearest unprotected one
  // before (after) it.
  void CursorToFieldStart(CellPosition at);
  void CursorToFieldEnd(CellPosition at);
  // On a page with the forms flag: the window position moved off the
  // protected fields in block mode, forward (direction 1) or backward
  // (0); answers the field it ends in, or null.
  BlockField* LeaveFieldStart(CellPosition& at, int32_t direction) const;
  // 0, 10 (must enter: only spaces) or 11 (must fill: a space), counted
  // from the field's start cell.
  int32_t ValidateField(const BlockField& field) const;

 private:
  friend class BlockScreenBuffer;
  BlockScreenBuffer& Screen() const;
  EmulSession& Session() const;
  int32_t Columns() const { return memory_->Columns(); }
  bool FormsFlag() const;
  bool PageTallerThanWindow() const { return RowsPerPage() > Height(); }
  CellPosition ToMemory(CellPosition windowAt) const { return {windowAt.row + memoryTop_, windowAt.column + memoryLeft_}; }
  CellPosition ToWindow(CellPosition memoryAt) const {
    return {memoryAt.row - memoryTop_, memoryAt.column - memoryLeft_};
  }
  CellPosition ToPage(CellPosition memoryAt) const { return {memoryAt.row - pageTop_, memoryAt.column - memoryLeft_}; }
  // The band moved down (rows above 0) or up inside the page; answers the
  // rows moved.
  int32_t ScrollInPage(int32_t rows);
  // The window position of the erasures: the buffer address for the host
  // when the host writes there, or when writing at the buffer address;
  // else the cursor.
  CellPosition ErasePosition() const;
  // Fill over memory positions.
  void FillMemory(CellPosition first, CellPosition last, char16_t character, const CellAttr& attribute,
                  int32_t selector);
  // The part of the scrolls after the band moved.
  void AfterScroll(int32_t firstNewRow, int32_t rows, const BlockField* cursorField);
  // The cursor on a memory position of the page, the band scrolled to show
  // it.
  void PlaceCursor(CellPosition memoryAt);
  // The window position held to the page (scrolling the band) and made
  // the cursor.
  void HoldCursorInPage(CellPosition windowAt);
  // The display cursor at the cursor; pending skip cleared.
  void FollowCursor();
  // The field's data start, or its last cell for a right-justified field
  // in block mode (memory position).
  CellPosition EntryCell(const BlockField& field) const;
  // The next (previous) unprotected field from a field, within the page:
  // round it with tabWrapsInPage, else to its end; null when none.
  BlockField* UnprotectedNeighbour(BlockField* from, bool forward) const;
  // A memory position of the current page: the positions window
  // operations act on.
  bool OnPage(CellPosition memoryAt) const {
    return memoryAt.row >= pageTop_ && memoryAt.row <= pageBottom_ && memoryAt.column >= 0 &&
           memoryAt.column < Columns();
  }
  // The memory row of a row of the write position's kind.
  int32_t WriteRowBase() const { return writeAtCursor_ ? memoryTop_ : pageTop_; }
  // The cells a walk from the memory position passed shown, when the
  // window is and its display is not frozen.
  void ShowWalk(CellPosition memoryAt, int32_t passed) const;
  // ApplyAttributes from a memory position.
  int32_t ApplyAttributesFrom(const CellAttr& attribute, CellPosition memoryAt, int32_t mode, bool repaint) {
    return ApplyAttributes(attribute, memoryAt.row - WriteRowBase(), memoryAt.column - memoryLeft_, mode, repaint);
  }
  // An attribute cell at a memory position holding the character.
  void PutAttributeCell(const CellAttr& attribute, CellPosition memoryAt, char16_t character);
  // What a definition does between the insertion and the field before's
  // layout: given the new field, the one before it (or null) and the
  // character its attribute cell is to hold.
  using BeforeLayout = std::function<void(BlockField&, BlockField*, char16_t&)>;
  // The field installed at a memory position: inserted, laid out, the field
  // before it laid out again (and its attribute carried on unless
  // `carryBefore` is off), then its attribute cell (at the write position
  // with atWrite) and the advance.
  BlockField* InstallField(std::unique_ptr<BlockField> field, bool atWrite, bool carryBefore, char16_t character,
                           const BeforeLayout& beforeLayout = {});
  // The LINC header check of DefineFieldAtBufferAddress; true when the new
  // field's attribute cell is to hold a space.
  bool CheckLincHeader(BlockField& field, BlockField* before, const FieldFlagRecord& record);
  // Where a character search starts and ends (memory cells).
  bool SearchRange(int32_t scope, int64_t& first, int64_t& last) const;

  BlockScreenBuffer* screen_;
  BlockMemory* memory_;
  bool blockMode_ = false;
  bool hostOnDisplay_ = false;
  bool pendingSkip_ = false;
  bool inScroll_ = false;
  bool wholeRepaintAhead_ = false;
  CellAttr currentAttribute_ = kBlankAttr;
  bool visible_ = true;
  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  int32_t bufferRow_ = 0;
  int32_t bufferColumn_ = 0;
  bool writeAtCursor_ = true;
  std::unique_ptr<ColourMap> colourMap_;
  CellPosition saved_{0, 0};
  int32_t top_ = 0;
  int32_t left_ = 0;
  int32_t bottom_ = 0;
  int32_t right_ = 0;
  int32_t memoryTop_ = 0;
  int32_t pageTop_ = 0;
  int32_t pageBottom_ = 0;
  int32_t memoryLeft_ = 0;
  int32_t memoryRight_ = 0;
  int32_t page_ = 1;
};

}  // namespace ql::t27
