// A block-mode window: a rectangle of the kernel's display onto which a band
// of the screen's memory is mapped, with a cursor, a buffer address (where
// the host writes), the attribute new text gets, its colour map, and the
// page key that selects the fields it works on.
//
// Positions come in three systems: window (r, c) is memory (r + memory top,
// c + memory left) and display (r + top, c + left). Operations take window
// positions unless they say memory positions, and convert them once. The
// stored cursor and buffer address stay inside the window (the cursor's
// column may be the width itself, the pending position one past the last
// column, with right-wrap kind 1). A hidden window still changes the memory
// but shows nothing; a window of a screen without memory does nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "api/cellattr.h"
#include "blockstore/colourmap.h"
#include "blockstore/field.h"
#include "blockstore/memory.h"

namespace ql {
class EmulSession;
}

namespace ql::block {

class BlockScreenBuffer;

// How Fill fills: in block mode only the unprotected cells (keeping their
// attributes); keeping the cells' attributes.
inline constexpr int32_t kFillUnprotected = 1;
inline constexpr int32_t kFillKeepingAttributes = 2;
// What EraseLine and EraseDisplay erase besides their mode (the low two
// bits): to the end of the field; with EraseDisplay, to the memory's end.
inline constexpr int32_t kEraseToFieldEnd = 4;
inline constexpr int32_t kEraseToMemoryEnd = 8;

class BlockWindow {
 public:
  // Current attribute flags 0, colours 0 and 15, a plain colour map, the
  // bounds set, block mode off.
  BlockWindow(BlockScreenBuffer& screen, int32_t top, int32_t left, int32_t bottom, int32_t right);
  BlockWindow(const BlockWindow&) = delete;
  BlockWindow& operator=(const BlockWindow&) = delete;

  // ---- geometry ---------------------------------------------------------------
  // The display and memory rectangles both become the bounds; the cursor
  // and buffer address go to (0, 0); the current attribute is the session's
  // default display attribute (else the mapped default); visible, writing
  // at the cursor, no pending skip.
  void SetBounds(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // Both rectangles keep their top left and take the size.
  void SetSize(int32_t rows, int32_t columns);
  // The memory's column count, 0 without memory.
  int32_t Columns() const;
  int32_t Height() const { return bottom_ - top_ + 1; }
  int32_t Width() const { return right_ - left_ + 1; }
  int32_t Top() const { return top_; }
  int32_t Left() const { return left_; }
  int32_t MemoryTop() const { return memoryTop_; }
  int32_t MemoryLeft() const { return memoryLeft_; }
  int32_t MemoryBottom() const { return memoryBottom_; }
  int32_t MemoryRight() const { return memoryRight_; }
  // The memory rectangle moves to the memory position (held inside the
  // memory) and the window is repainted, unless it is there already.
  void ScrollTo(int32_t memoryRow, int32_t memoryColumn);
  // Visible again; with repaint the whole window and the cursor are shown.
  void Show(bool repaint);
  void Hide() { visible_ = false; }
  bool Visible() const { return visible_; }
  // The rectangle (held to the window) shown from the memory.
  void Repaint(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const;
  void RepaintAll() const { Repaint(0, 0, Height() - 1, Width() - 1); }
  // `count` characters of the memory from the position; answers how many.
  int32_t ReadChars(int32_t row, int32_t column, int32_t count, char16_t* destination) const;
  // Another map replaces the window's; windows may share one map.
  void SetColourMap(std::shared_ptr<ColourMap> map);
  ColourMap& Colours() const { return *colourMap_; }
  CellAttr MapAttribute(const CellAttr& attribute) const { return colourMap_->MapAttribute(attribute); }

  // ---- state the emulation sets --------------------------------------------------
  const CellAttr& CurrentAttribute() const { return currentAttribute_; }
  int32_t PageKey() const { return pageKey_; }
  void SetPageKey(int32_t key) { pageKey_ = key; }
  // Formatted: protection and fields rule the editing.
  bool BlockMode() const { return blockMode_; }
  void SetBlockMode(bool on) { blockMode_ = on; }
  // Erasures erase whole memory rows.
  bool RowErase() const { return rowErase_; }
  void SetRowErase(bool on) { rowErase_ = on; }
  // Characters go to the cursor; else to the buffer address.
  bool WriteAtCursor() const { return writeAtCursor_; }
  void SetWriteAtCursor(bool on) { writeAtCursor_ = on; }
  // The next character first moves on to the next unprotected field.
  bool PendingSkip() const { return pendingSkip_; }
  CellPosition Cursor() const { return {cursorRow_, cursorColumn_}; }
  CellPosition BufferAddress() const { return {bufferRow_, bufferColumn_}; }

  // ---- cursor and buffer address --------------------------------------------------
  // With clamp the position is held inside the window; without, one outside
  // (a column past width - 1, or past width with right-wrap kind 1) answers
  // 10 and changes nothing. Else the cursor goes there and 0.
  int32_t MoveCursor(int32_t row, int32_t column, bool clamp);
  // The same for a memory position, inside the memory rectangle.
  int32_t MoveCursorInMemory(int32_t memoryRow, int32_t memoryColumn, bool clamp);
  void SetBufferAddress(int32_t row, int32_t column);
  void CarriageReturn();
  // Kind 6 first scrolls the window to the memory's origin.
  void Home(int32_t kind);
  // The window over the memory's last rows, the cursor on its last row.
  void HomeDown();
  // Cursor moves with their wrap kinds (0, 2, 6 scroll; 3 wraps round; 4
  // stops; 1 keeps the pending position; 7 does nothing).
  void CursorUp(int32_t count, int32_t kind);
  // True when kind 4 left rows unscrolled at the bottom.
  bool CursorDown(int32_t count, int32_t kind);
  void CursorLeft(int32_t count, int32_t kind, int32_t downKind);
  // The result of the cursor-down step it took, else false.
  bool CursorRight(int32_t count, int32_t kind, int32_t downKind);
  // To the next (previous) column tab stop of the session; true when a
  // stop was used.
  bool Tab(int32_t count, int32_t kind, int32_t downKind);
  bool BackTab(int32_t count, int32_t kind, int32_t downKind);
  void AdvanceBufferColumn(int32_t count);
  void AdvanceBufferRow(int32_t count);

  // ---- scrolling and paging ---------------------------------------------------------
  // The window moves down through the memory by up to `count` rows, as far
  // as the limit of the kind allows (1 raising the rows in use by one, 0 the
  // rows in use, any other the memory's rows); answers the rows moved.
  int32_t ScrollUp(int32_t count, int32_t kind);
  // The window moves up through the memory; answers the rows moved.
  int32_t ScrollDown(int32_t count);
  // The next or previous band of the window's height; false when the window
  // did not move.
  bool PageForward();
  bool PageBack();
  // The whole memory scrolls up, the page's fields with it.
  void ScrollMemoryUp(int32_t count, char16_t fill, const CellAttr& attribute);

  // ---- attributes -------------------------------------------------------------------
  // The memory's propagation from the position to the memory rectangle's
  // end (from a row of the window only); with show the cells passed are
  // shown. Answers the cells passed.
  int32_t ApplyAttributes(CellAttr attribute, int32_t row, int32_t column, int32_t mode, bool show);
  int32_t ApplyRowAttributes(CellAttr attribute, int32_t row, int32_t mode, bool show);
  // The current attribute, carried from the window's origin to the first
  // field start or attribute cell.
  void SetCurrentAttribute(const CellAttr& attribute);
  // The cell under the cursor becomes an attribute cell (a blank carrying
  // the attribute without the field-mask bits) and the attribute runs on to
  // the next field start or attribute cell.
  void PutAttributeAtCursor(const CellAttr& attribute);
  // The same at a position, where an attribute with field-mask bits keeps,
  // in the high half of the cell's flags, the window's current attribute.
  void PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column);
  // The cell first erased to a blank in the erased attribute (its field
  // gone, as Fill of the one cell leaves it), then PutAttributeAt there, in
  // one step.
  void PutErasedAttributeAt(const CellAttr& attribute, const CellAttr& erased, int32_t row, int32_t column);
  // PutErasedAttributeAt at the cursor, then CursorRight (1): in one step
  // when host data goes on with the held spread from the cursor's cell and
  // the cursor's step stays on the row.
  void PutErasedAttributeAtCursor(const CellAttr& attribute, const CellAttr& erased, int32_t kind, int32_t downKind);

  // ---- characters and lines ------------------------------------------------------------
  // Writes at the cursor (or the buffer address) and advances: 0, 2 when
  // the move off the pending position needed a scroll that was refused, 20
  // when protection refused the character. A keyboard character (not from
  // the host) into a protected cell of a formatted window is refused when
  // the host writes at the buffer address.
  int32_t WriteChar(char16_t character, int32_t kind, int32_t downKind);
  // As WriteChar for each character in turn (their results not kept), runs
  // that stay on the cursor's row written at once.
  void WriteText(const char16_t* text, int32_t count, int32_t kind, int32_t downKind);
  // The same, ending at the first character WriteChar does not write:
  // answers that character's result (0 when all went in) and counts in
  // `written` the characters that went in.
  int32_t WriteTextUntilRefused(const char16_t* text, int32_t count, int32_t kind, int32_t downKind, int32_t& written);
  // Writes at the cursor without advancing.
  void OverwriteChar(char16_t character);
  // One cell in or out at the position: within its field (block mode, by
  // the list), its unprotected run (block mode), or the row, the memory or
  // nothing by kind (1, 2, other) outside block mode.
  void InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance);
  void DeleteChar(int32_t row, int32_t column, int32_t kind);
  // A blank row at the window row, the rows below moving down; the window
  // row deleted, the rows below moving up.
  void InsertLine(int32_t row);
  void DeleteLine(int32_t row);
  // At a field's attribute cell, to the field's first data position (or
  // that of the nearest earlier unprotected field of the page, when the
  // field is protected); anywhere else nothing.
  void LeaveFieldStart(int32_t row, int32_t column);

  // ---- fills and erasures ---------------------------------------------------------------
  // The region (rows of the window) filled as the mode (kFill…) says.
  void Fill(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
            const CellAttr& attribute, int32_t mode);
  // The region erased in the current attribute; with scrollFirst the memory
  // first scrolls up by the start row and the window is reset.
  void Erase(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
             const CellAttr& attribute, bool scrollFirst);
  // From the write position to the end of its field.
  void EraseField(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode);
  // Mode 0 the write position's row, 1 its start, 2 its rest (or the field's
  // with kEraseToFieldEnd, or in block mode with a read format other than
  // 1), 3 nothing.
  void EraseLine(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode);
  // Mode 0 the window (the memory with kEraseToMemoryEnd), 1 up to the
  // write position, 2 from it (to its field's end with kEraseToFieldEnd), 3
  // the first cell; whole window rows go to the history first when
  // ClearToHistory.
  void EraseDisplay(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode);
  // Kind 0 the memory (the window's rows to the history first when
  // ClearToHistory), 1 up to the cursor, 2 from it to the memory's end.
  void ClearScreen(int32_t kind, char16_t character, const CellAttr& attribute);
  // Every cell blank in the current attribute, no fields but the page's
  // implicit ones, no rows in use.
  void ClearMemory(char16_t character);
  // ClearScreen kind 0, then Home kind 6, the window shown whole once.
  void ClearMemoryToOrigin(char16_t character);

  // ---- read-back into the screen's transmit buffer ---------------------------------------
  // The page's fields from the first to the one holding the window's last
  // cell, each as field data: kind 0 all, 1 the unprotected ones, 2 the
  // modified host-defined ones.
  void ReadFields(int32_t kind);
  // The window by the read format: 0 its fields in block mode, else its
  // rows unformatted; 1 with addresses up to the cursor; 2 the page image,
  // field list or text of the memory's ReadFields.
  void ReadBack(int32_t kind);
  // The same for a region, which with read format 1 starts back at the
  // nearest message start.
  void ReadBackRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind);

  // ---- fields -------------------------------------------------------------------------
  // Defines a field at the position (replacing one that starts there), lays
  // it and the field before it out and propagates their attributes.
  BlockField* DefineField(int32_t page, int32_t row, int32_t column, const FieldDefinition& definition);
  BlockField* DefineFieldAtBufferAddress(const FieldDefinition& definition);
  // Protection and properties from a flag word (the kFieldWord bits).
  BlockField* DefineFieldFromFlags(int32_t page, int32_t row, int32_t column, const CellAttr& attribute,
                                   bool modified, uint16_t flagWord);
  // An implicit protected field at column 0 of a memory row.
  BlockField* DefineRowField(int32_t page, int32_t memoryRow);
  // The page's implicit fields of the defaultFields option.
  void DefineDefaultFields(int32_t page);
  // The field's extent and the field bits of its cells.
  void LayoutField(BlockField& field);
  // Every field of the page laid out again and the window's attributes
  // propagated.
  void RelayoutFields();
  // The region's field bits cleared and its fields laid out again.
  void RelayoutFieldsIn(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  BlockField* FieldAtCursor() const;
  // Clears the modified flag of the page's unprotected fields.
  void ResetModified();
  // In block mode, from a protected cell or a field start to the next
  // unprotected position; true when the cursor moved.
  bool TabToField(int32_t direction);
  // To the next or previous unprotected field: 0, 20 when there is none,
  // or the validation code of the field left.
  int32_t NextField();
  int32_t PreviousField();
  // The move after a character filled a field; false when no unprotected
  // field took the cursor.
  bool SkipToNextField();
  // The memory's entry check at the cursor; a refusal by protection is 0
  // while the next character is to skip on to the next field anyway.
  int32_t CheckEntryAtCursor(char16_t character);
  // A graphics character at the cursor: stored with the attribute's flags
  // (the keep mask's flags of the cell kept), marked graphics, shown, and
  // the cursor moved right; true when the move needed a scroll it did not
  // get. Nothing on the pending position past the last column.
  bool WriteGraphicsChar(char16_t character, const CellAttr& attribute, uint32_t keepMask);
  // The field at the window position goes, and the attributes of what was
  // before it run on over its cells.
  void RemoveFieldAt(int32_t row, int32_t column);
  // The host's fields lying within the region of memory positions go
  // (implicit ones stay); a page left without a field at its origin gets
  // its implicit fields again.
  void RemoveFieldsIn(int32_t memoryRow, int32_t memoryColumn, int32_t endRow, int32_t endColumn);
  // The page's field at the window position changed (BlockField::Modify),
  // laid out again unless its attribute flags were only taken away, and
  // its attribute shown.
  void ModifyField(int32_t page, int32_t row, int32_t column, int32_t mode, uint16_t flagWord,
                   const CellAttr& attribute);
  // Every field of the page validated in list order: the first failure
  // with that field's start (memory position), else 0.
  int32_t ValidateAllFields(int32_t& row, int32_t& column);
  // 0, kFieldMustEnter or kFieldMustFill; a right-justified field is
  // justified first.
  int32_t ValidateField(BlockField& field);
  // Pads the field's data on the left until its last cell is not blank.
  void RightJustifyField(char16_t pad, BlockField& field);

 private:
  // The screen's memory when it has its cells (inline, in screenbuffer.h).
  BlockMemory* Memory() const;
  // The display cursor at the cursor's cell (its column held to the
  // memory's columns); clears pending skip. Inline, in screenbuffer.h: a
  // repaint takes it at every address and run of text.
  [[gnu::always_inline]] inline void ShowCursor();
  // The cursor's row, or its column, held inside the window; the pending
  // column kept when it is allowed.
  void HoldRow();
  void HoldColumn(bool pendingAllowed);
  bool PendingColumnAllowed() const;
  // Whether the memory cell lies in the window's memory rectangle.
  bool OnView(int32_t memoryRow, int32_t memoryColumn) const;
  // Whether the window shows every column of the memory's rows.
  bool ShowsWholeRows() const { return memoryLeft_ == 0 && Width() >= Columns(); }
  // A memory cell on view repainted.
  void ShowMemoryCell(int32_t memoryRow, int32_t memoryColumn) const;
  // ClearMemory but for showing the window after it.
  void ClearCells(char16_t character);
  // DefineDefaultFields; with clearedWith, over a memory FillRows just
  // cleared whole with that attribute (flag words 0), not held.
  void DefineDefaultFields(int32_t page, const CellAttr* clearedWith);
  // Whether the page's row fields can be defined at once over the memory's
  // cells (DefineRowFieldsAtOnce), as ClearCells leaves them.
  bool RowFieldsOverPlainCells(bool cleared) const;
  void DefineRowFieldsAtOnce(int32_t page, const CellAttr* clearedWith);
  // With previousStands the caller knows that the field before it on the
  // page is laid out, and its attribute carried, with its cells unchanged
  // since: it is left as it stands. The field is always taken, as Insert
  // takes it.
  BlockField* InstallField(std::unique_ptr<BlockField>&& field, bool previousStands = false);
  // Whether a field just laid out takes its attribute on every cell it
  // covers, as its walk would give it: the layout leaves them plain (every
  // bit the walk decides by gone), the walk does not stop at attribute
  // cells, no field-mask bits hold the running attribute, and the memory
  // holds nothing back. Inline: every field a host defines asks.
  [[gnu::always_inline]] bool LaidOutFieldsTakeTheirAttribute() const;
  // The field bits a field's layout gives its cells.
  static uint16_t FieldBits(const BlockField& field);
  // The last memory row a layout may reach.
  int32_t LayoutLimitRow() const;
  // The field's length, and its end from it, as a layout left them. A
  // field that ends on its start row (most do) needs no division. Inline:
  // every field a host defines sets two.
  [[gnu::always_inline]] void SetLaidOutLength(BlockField& field, int32_t length) const {
    field.length = length;
    const int32_t span = field.startColumn + std::max(field.length, 1) - 1;
    const int32_t width = Width();
    field.endColumn = span < width ? span : span % width;
    field.endRow = field.startRow + (span < width ? 0 : span / width);
  }
  // The held layout of a field just put in begun (its start cell marked, its
  // length set, its layout reaching no further than limitRow, the
  // LayoutLimitRow of its caller) when the screen holds layouts and the
  // cells allow it; false when it is to be laid out now. `ended` tells of
  // the held layout the field ended. `bits` are the field's FieldBits.
  bool MarkStartOfHeldLayout(BlockField& field, uint16_t bits, int32_t limitRow, BlockMemory::PlainCells& ended);
  // The attribute of a field just laid out on its cells in the window and
  // shown, as ApplyAttributes with kStopAtField from its start gives them;
  // with unlessUnchanged nothing is shown when every cell held it already.
  void ShowLaidOutField(const BlockField& field, bool unlessUnchanged);
  // Whether laying the field out again, now that the next field starts
  // after it, and showing it unless unchanged would change nothing: its
  // start cell and the cells up to next's start hold its layout's flag
  // words (no other field starts among them), the cells its layout paints
  // hold its attribute, and it starts inside the window. So the field a
  // held layout laid out, written over with text and ended by the next,
  // stands. Read with nothing held back. The field's start and the next's
  // come as memory indexes; the next is a field MarkStartOfHeldLayout just
  // held, so it starts inside the window and the layout's rows, its start
  // cell marked as one. When the held layout `ended` was the field's
  // (WrittenBy) the cells after the start are known to hold the layout.
  bool LayoutStands(const BlockField& field, int64_t start, int64_t nextStart,
                    const BlockMemory::PlainCells& ended) const;
  // Whether the held layout `ended` was the field's (starting at memory
  // index start, its layout carrying those field flags) and wrote its
  // cells up to the next field's start as it ended.
  static bool WrittenBy(const BlockField& field, uint16_t carried, int64_t start, int64_t nextStart,
                        const BlockMemory::PlainCells& ended);
  // An attribute cell of those flags at a memory position, the attribute
  // carried on after it.
  void PutAttributeCell(const CellAttr& attribute, uint32_t cellFlags, int32_t memoryRow, int32_t memoryColumn);
  // The flags of PutAttributeAt's cell for the attribute.
  uint32_t AttributeCellFlags(const CellAttr& attribute) const;
  // The attribute cell at the memory position, written, shown and its
  // attribute carried on after it.
  void SpreadFromAttributeCell(const CellAttr& attribute, int32_t memoryRow, int32_t memoryColumn);
  // Spreads, and the last plain runs of the window's attribute walks, are
  // held back for host data when the screen holds spreads.
  bool HoldsHostSpreads() const;
  // The spread after an attribute cell at a window position held back by
  // the memory; false when it must be walked now.
  bool HoldSpreadFrom(const CellAttr& attribute, int32_t row, int32_t column);
  // The buffer address for a host character when the host writes there,
  // else the cursor (window positions).
  CellPosition WritePosition() const;
  // The character shown at a window position, the display's attribute kept.
  void ShowCharacter(CellPosition at, char16_t character) const;
  // What the written cell's flags ask of entry mode 2, 4 or 8.
  void EnterOver(CellPosition at, uint16_t flags, bool overwriting);
  // The flag bits whose cells EnterOver acts on when written over.
  uint16_t EntryActsOn() const;
  // WriteText's fast step: how many of the characters went in at once (0
  // when the first must go through WriteChar), the wrap kinds WriteChar's.
  int32_t WriteRunOnRow(const char16_t* text, int32_t count, int32_t kind, int32_t downKind);
  // InsertChar and DeleteChar: false when there was nothing to shift.
  bool ShiftCell(int32_t row, int32_t column, int32_t kind, char16_t character, bool inserting);
  // The window rows from `row` to the memory row `lastMemoryRow` repainted.
  void RepaintRowsTo(int32_t row, int32_t lastMemoryRow) const;
  // Removes the page's fields that start on a memory row.
  void RemoveFieldsOnRow(int32_t memoryRow);
  bool MovesDropFields() const;
  // The cursor to a memory position, the window scrolled to bring it into
  // view first.
  void MoveCursorIntoView(CellPosition target, bool clamp);
  // NextField and PreviousField without the list: to the next (previous)
  // tab-stop cell of the memory, else the window's origin.
  void MoveToTabStopCell(bool forward);
  // The next (previous) unprotected field from a field, or null.
  BlockField* UnprotectedNeighbour(BlockField* from, bool forward) const;

  BlockScreenBuffer& screen_;
  EmulSession& session_;
  int32_t top_ = 0;
  int32_t left_ = 0;
  int32_t bottom_ = 0;
  int32_t right_ = 0;
  int32_t memoryTop_ = 0;
  int32_t memoryLeft_ = 0;
  int32_t memoryBottom_ = 0;
  int32_t memoryRight_ = 0;
  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  int32_t bufferRow_ = 0;
  int32_t bufferColumn_ = 0;
  CellAttr currentAttribute_{0, 0, 15};
  std::shared_ptr<ColourMap> colourMap_;
  int32_t pageKey_ = 0;
  bool blockMode_ = false;
  bool rowErase_ = false;
  bool visible_ = true;
  bool writeAtCursor_ = true;
  bool pendingSkip_ = false;
};

}  // namespace ql::block
