// The screen operations of a terminal module over the kernel's ExpScr*
// callbacks: writing runs of text with their attribute, erasing in a line
// and in the display, scrolling a region, inserting and deleting lines and
// characters within one, line attributes, clamped cursor moves and the
// cursor's details. Every family calls these; what differs between
// families (protected cells, status lines, fields) stays in the family.
//
// Rows and columns count from 0. A region runs from its first cell to its
// last through every cell between, across rows; a rectangle covers the same
// columns of each of its rows. Attributes are written whole unless a mask
// says otherwise (the kernel's write rule: a mask with flags keeps the
// cell's masked flags). The writes of text are inline: on the text path they
// cost what the callback costs.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "kernelbinding/kernelinterface.h"

namespace ql {

// A cell of the screen.
struct ScreenPosition {
  int32_t row = 0;
  int32_t column = 0;

  bool operator==(const ScreenPosition&) const = default;
};

// What an erase in a line or in the display covers, by its code 0 to 2:
// from the cell to the end, from the start to the cell, all of it.
enum class EraseExtent : int32_t { kToEnd = 0, kFromStart = 1, kAll = 2 };

// The way a shift moves the cells of a region (the kernel's direction
// codes): toward its first cell (deleting) or toward its last (inserting).
enum class ShiftDirection : int32_t { kTowardStart = 2, kTowardEnd = 3 };

// The way the cells of a rectangle scroll: its rows up or down, its columns
// left or right.
enum class ScrollDirection : int32_t { kUp, kDown, kLeft, kRight };

class ScreenOperations {
 public:
  static constexpr char16_t kBlank = u' ';

  // The size is the one the family starts with, until its first text mode.
  explicit ScreenOperations(const TKernelInterface& kernel, int32_t rows = 0, int32_t columns = 0)
      : kernel_(kernel), rows_(rows), columns_(columns) {}

  // ---- the screen's size and properties ---------------------------------------
  // Sets the kernel's text mode and keeps its size, the one the clamps and
  // erases work to (with a status line below the screen, its row too).
  void SetTextMode(int32_t rows, int32_t columns);
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  // How the kernel shows the module's screen, given once at the start.
  void SetDisplayProperties(const DisplayPropertiesRecord& properties) const;

  // ---- text -----------------------------------------------------------------
  // A run of characters on one row from the cell; the kernel cuts it at the
  // row's end.
  void WriteRun(int32_t row, int32_t column, const char16_t* text, int32_t count, const CellAttr& attribute,
                const CellAttr& mask = kWholeAttributeMask) const {
    kernel_.Call(kernel_.ExpScrMvWriteString, 0, row, column, text, count, &attribute, &mask);
  }
  void WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                 const CellAttr& mask = kWholeAttributeMask) const {
    kernel_.Call(kernel_.ExpScrMvWriteChar, 0, row, column, character, &attribute, &mask);
  }
  // A region's characters, each with its own attribute.
  void WriteCells(ScreenPosition first, ScreenPosition last, const char16_t* characters, const CellAttr* attributes,
                  const CellAttr& mask = kWholeAttributeMask) const {
    kernel_.Call(kernel_.ExpScrWriteTRegion, 0, first.row, first.column, last.row, last.column, characters,
                 attributes, &mask);
  }
  // The characters of a row's first `columns` cells, without attributes;
  // `size` is the room of `buffer`.
  void ReadRowText(int32_t row, int32_t columns, char16_t* buffer, uint64_t size) const;
  // The characters and attributes of a row's first `columns` cells; `size`
  // is the room of each array.
  void ReadRowCells(int32_t row, int32_t columns, char16_t* characters, CellAttr* attributes, uint64_t size) const;

  // ---- erasing --------------------------------------------------------------
  // Whole rows, line attributes aside.
  void ClearRows(int32_t first, int32_t last, const CellAttr& attribute, char16_t fill = kBlank) const;
  void FillRegion(ScreenPosition first, ScreenPosition last, const CellAttr& attribute, const CellAttr& mask = kWholeAttributeMask,
                  char16_t fill = kBlank) const;
  void FillRect(ScreenPosition first, ScreenPosition last, const CellAttr& attribute, const CellAttr& mask = kWholeAttributeMask,
                char16_t fill = kBlank) const;
  // The row from or up to the cell, or the whole row.
  void EraseInLine(ScreenPosition at, EraseExtent extent, const CellAttr& attribute) const;
  // The screen from or up to the cell, or the whole screen.
  void EraseInDisplay(ScreenPosition at, EraseExtent extent, const CellAttr& attribute) const;
  // The attributes of a rectangle by the mask, the characters kept.
  void ModifyAttributes(ScreenPosition first, ScreenPosition last, const CellAttr& value, const CellAttr& mask) const;
  // Which of characters, attributes and line attributes the writes that
  // follow leave as they are.
  void KeepOnWrite(bool characters, bool attributes, bool lineAttributes) const;

  // ---- scrolling, inserting and deleting --------------------------------------
  // The rows from `top` to `bottom` move up or down by `lines`; the rows
  // they leave are filled.
  void ScrollUp(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute, char16_t fill = kBlank) const;
  void ScrollDown(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute,
                  char16_t fill = kBlank) const;
  // Lines inserted or deleted at `row` of the rows down to `bottom`: at most
  // as many as there are from the row to the bottom.
  // The cells of a rectangle (a window narrower than the screen) move by
  // `count` rows or columns; the rows or columns they leave are filled.
  void ScrollRect(ScreenPosition first, ScreenPosition last, ScrollDirection direction, int32_t count,
                  const CellAttr& attribute, char16_t fill = kBlank) const;
  void InsertLines(int32_t row, int32_t bottom, int32_t count, const CellAttr& attribute) const;
  void DeleteLines(int32_t row, int32_t bottom, int32_t count, const CellAttr& attribute) const;
  // The cells of a region move by `cells` toward its start or its end; the
  // cells they leave are filled.
  void ShiftRegion(ScreenPosition first, ScreenPosition last, ShiftDirection direction, int32_t cells,
                   const CellAttr& attribute, char16_t fill = kBlank) const;
  // Characters inserted or deleted at the cell of the row's cells up to
  // `lastColumn`.
  void InsertCharacters(ScreenPosition at, int32_t lastColumn, int32_t cells, const CellAttr& attribute) const;
  void DeleteCharacters(ScreenPosition at, int32_t lastColumn, int32_t cells, const CellAttr& attribute) const;

  // ---- the history ------------------------------------------------------------
  // Whether rows leaving the screen go to the history; answers the previous
  // setting (0 without a kernel to answer).
  int32_t EnableHistory(int32_t on) const;
  void CopyToHistory(int32_t first, int32_t last) const;

  // ---- line attributes --------------------------------------------------------
  void SetLineAttribute(int32_t first, int32_t last, uint8_t attribute) const;
  uint8_t LineAttribute(int32_t row) const;

  // ---- the cursor -------------------------------------------------------------
  // The cell nearest to the one given inside the screen.
  ScreenPosition Clamp(int32_t row, int32_t column) const;
  void MoveCursor(int32_t row, int32_t column) const { kernel_.Call(kernel_.ExpScrMoveCursor, 0, row, column); }
  // The cursor's details; without a kernel to answer `details` stay as
  // they are.
  void ReadCursorDetails(CursorDetailsRecord& details) const;
  void SetCursorDetails(const CursorDetailsRecord& details) const;

 private:
  const TKernelInterface& kernel_;
  int32_t rows_;
  int32_t columns_;
};

}  // namespace ql
