// The HP terminal's display memory: 256 lines, each as wide as the display
// (80 or 132 columns), larger than the 24 rows the screen shows of it. A
// cell holds its character (0: never written, shown and sent as a space),
// the attribute it is shown with (the enhancement its flags name) and a
// code: the low 16 bits its flags, the high 16 the enhancement a
// format-mode field gives it. Each line also has the column the keyboard
// first typed at (Line Modify transmissions), which moves with it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/cellstore.h"

namespace ql::termhp {

// Cell flags: the enhancement index (bits 0-3 from the letter, bit 4
// security), a line-drawing character, an enhancement that starts here,
// an unprotected field's start and end, and protection (format mode).
inline constexpr uint32_t kEnhancementBits = 0x1F;
inline constexpr uint32_t kSecurityBit = 0x10;
inline constexpr uint32_t kFlagLineDrawing = 0x20;
inline constexpr uint32_t kFlagEnhancementStart = 0x40;
inline constexpr uint32_t kFlagFieldStart = 0x80;
inline constexpr uint32_t kFlagFieldEnd = 0x100;
inline constexpr uint32_t kFlagProtected = 0x200;
inline constexpr uint32_t kFieldFlags = kFlagFieldStart | kFlagFieldEnd | kFlagProtected;
inline constexpr uint32_t kFlagBits = 0xFFFF;
inline constexpr int32_t kFieldEnhancementShift = 16;

// The attribute an enhancement index is shown with: blink, inverse,
// underline, half bright and (security) hidden from its bits 0 to 4, over
// the colours 0 and 15.
constexpr CellAttr EnhancementAttribute(uint32_t index) {
  uint32_t flags = 0;
  if (index & 0x01) flags |= kCellBlink;
  if (index & 0x02) flags |= kCellReverse;
  if (index & 0x04) flags |= kCellUnderline;
  if (index & 0x08) flags |= kCellDim;
  if (index & kSecurityBit) flags |= kCellHidden;
  return CellAttr{flags, 0, 15};
}

class DisplayMemory {
 public:
  static constexpr int32_t kLines = 256;
  static constexpr int32_t kWidestColumns = 132;

  // Room for every line at the widest width, each cell never written, the
  // lines `columns` wide; false, and nothing kept, when the memory cannot
  // be had.
  bool Allocate(int32_t columns);
  void Free();
  bool Allocated() const { return cells_.Allocated(); }
  // The lines made `columns` wide, as much of each line's cells kept as
  // fits; false, the width kept, when the memory cannot be had.
  bool ChangeWidth(int32_t columns);
  // Every cell never written again, every line without its typed column.
  void ClearAll();

  int32_t Columns() const { return columns_; }
  int32_t Lines() const { return kLines; }

  // ---- cells ----------------------------------------------------------------
  char16_t Char(int32_t line, int32_t column) const { return cells_.Char(CellIndex(line, column)); }
  uint32_t Flags(int32_t line, int32_t column) const { return cells_.Code(CellIndex(line, column)) & kFlagBits; }
  uint32_t Enhancement(int32_t line, int32_t column) const { return Flags(line, column) & kEnhancementBits; }
  uint32_t FieldEnhancement(int32_t line, int32_t column) const {
    return cells_.Code(CellIndex(line, column)) >> kFieldEnhancementShift;
  }
  bool Protected(int32_t line, int32_t column) const { return (Flags(line, column) & kFlagProtected) != 0; }
  const CellAttr& Attr(int32_t line, int32_t column) const { return cells_.Attr(CellIndex(line, column)); }
  const char16_t* LineChars(int32_t line) const { return cells_.Chars(CellIndex(line, 0)); }
  const CellAttr* LineAttrs(int32_t line) const { return cells_.Attrs(CellIndex(line, 0)); }
  // The line's codes: its flags in the low 16 bits of each.
  const uint32_t* LineCodes(int32_t line) const { return cells_.Codes(CellIndex(line, 0)); }
  // The character, the cell's flags kept.
  void SetChar(int32_t line, int32_t column, char16_t character) {
    cells_.SetChar(CellIndex(line, column), character);
    LineState& state = State(line);
    state.written = true;
    if (character != u'\0') Widen(state.textBound, column + 1);
  }
  // `count` characters from the column on, the cells' flags kept.
  void SetChars(int32_t line, int32_t column, const char16_t* characters, int32_t count) {
    cells_.SetChars(CellIndex(line, column), characters, count);
    LineState& state = State(line);
    state.written = true;
    Widen(state.textBound, column + count);
  }
  // The flags, and the attribute of their enhancement; the field's
  // enhancement kept.
  void SetFlags(int32_t line, int32_t column, uint32_t flags);
  void SetFieldEnhancement(int32_t line, int32_t column, uint32_t enhancement);
  // The run of cells from the column to the line's end, stopping before
  // the next enhancement start: each cell's flags become (flags & keep) |
  // set, shown with the enhancement they then hold, and the first cell is
  // marked as a start. The last column of the run that holds text, or -1.
  int32_t MarkRun(int32_t line, int32_t column, uint32_t keep, uint32_t set);
  // One cell onto another, wholly.
  void CopyCell(int32_t fromLine, int32_t fromColumn, int32_t toLine, int32_t toColumn);
  // `count` cells of a line from one column to another, wholly; the ranges
  // may overlap.
  void MoveCells(int32_t line, int32_t from, int32_t to, int32_t count);
  // `count` cells from the column never written, their flags 0.
  void ClearCells(int32_t line, int32_t column, int32_t count);
  // The columns before the line's first cell never written.
  int32_t TextEnd(int32_t line) const;

  // ---- lines ----------------------------------------------------------------
  // `count` lines from one line to another, with their typed columns; the
  // ranges may overlap.
  void MoveLines(int32_t from, int32_t to, int32_t count);
  void ClearLines(int32_t first, int32_t count);
  // The lines from `first` up to (not including) `last` rotated toward the
  // first by `count`: the first `count` of them end at the range's end.
  void RotateLines(int32_t first, int32_t last, int32_t count);
  // The first `count` lines gone, the rest moved up under them and `count`
  // lines never written after them.
  void DropTopLines(int32_t count);
  // The column first typed on the line plus 1, 0 for none.
  uint8_t StartColumn(int32_t line) const { return State(line).startColumn; }
  void SetStartColumn(int32_t line, uint8_t value) { State(line).startColumn = value; }

 private:
  // The lines are a ring: line 0 is kept at `origin_`, so that lines
  // leaving the top cost no move of the rest.
  int32_t Physical(int32_t line) const { return (line + origin_) % kLines; }
  int32_t CellIndex(int32_t line, int32_t column) const { return Physical(line) * columns_ + column; }
  // One line's cells, typed column and bounds onto another's.
  void MoveLine(int32_t from, int32_t to);

  // What each line keeps beside its cells: the typed column, and two
  // bounds that let a run stop early: no cell from `textBound` on holds
  // text, none from `startBound` on starts an enhancement. A bound may lie
  // past the last such cell, never before it. A line not `written` since
  // it was cleared has every cell never written, flags 0: clearing it
  // again leaves its cells be.
  struct LineState {
    uint8_t startColumn = 0;
    uint8_t textBound = 0;
    uint8_t startBound = 0;
    bool written = false;
  };
  LineState& State(int32_t line) { return lines_[static_cast<size_t>(Physical(line))]; }
  const LineState& State(int32_t line) const { return lines_[static_cast<size_t>(Physical(line))]; }
  static void Widen(uint8_t& bound, int32_t column) { bound = static_cast<uint8_t>(std::max<int32_t>(bound, column)); }
  // The bounds of a line whose cells from `column` on were never written.
  static void Narrow(LineState& state, int32_t column);

  CellStore cells_;
  std::vector<LineState> lines_;
  int32_t columns_ = 0;
  int32_t origin_ = 0;
  // One line set aside while lines rotate.
  std::array<char16_t, kWidestColumns> heldChars_{};
  std::array<CellAttr, kWidestColumns> heldAttrs_{};
  std::array<uint32_t, kWidestColumns> heldCodes_{};
  LineState heldState_{};
};

}  // namespace ql::termhp
