// Cells and lines inserted and deleted, the erases and fills with their
// protected cells, the screen size, line attributes, the cursor's look and
// the modes that change protection and the character set in force.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

const CellAttr kPlain{0, 0, 15};

}  // namespace

// ---- cells and lines ------------------------------------------------------------

// In protect mode the cells up to the next protected one move, and the
// flags stay; otherwise the rest of the row moves with its flags.
void ADDS::InsertCell(char16_t character) {
  // The last column that moves, inclusive. In protect mode, with the cursor in column 10 and the
  // next protected cell in column 15, it becomes 14: the cells from 10 on shift right and the
  // character in 14 is lost.
  int32_t last = columns_ - 1;
  uint8_t code = 0;
  if (protectMode_) {
    for (int32_t column = column_ + 1; column < columns_; ++column) {
      if (IsProtected(row_, column)) {
        last = column - 1;
        break;
      }
    }
  } else {
    // Runs from right to left so that each byte is read before it is overwritten; the flag of the
    // last column drops out.
    for (int32_t column = columns_ - 1; column > column_; --column)
      SetCellFlag(row_, column, CellFlag(row_, column - 1));
    // The cursor cell's old byte now also stands one column on, so only its code bits stay here. A
    // mark or protection has moved right with the cell it belonged to.
    code = CellFlag(row_, column_) & kFlagCodeBits;
    SetCellFlag(row_, column_, code);
    SpreadAttribute(row_, column_, code);
  }
  // With the cursor on the last movable column there is nothing to shift, and the character just
  // replaces the one there.
  if (last > column_) screen_.ShiftRegion({row_, column_}, {row_, last}, ShiftDirection::kTowardEnd, 1, AttributeOf(code));
  screen_.WriteChar(row_, column_, character, AttributeOf(code));
}

void ADDS::DeleteCell() {
  int32_t last = columns_ - 1;
  if (protectMode_) {
    last = columns_ - 2;
    for (int32_t column = column_ + 1; column <= columns_ - 2; ++column) {
      if (IsProtected(row_, column)) {
        last = column - 1;
        break;
      }
    }
  }
  // In protect mode with the cursor in the last column, last is columns_ - 2, which lies before
  // the cursor, and the call does nothing.
  if (last < column_) return;
  screen_.ShiftRegion({row_, column_}, {row_, last}, ShiftDirection::kTowardStart, 1, AttributeOf(defaultAttribute_));
}

void ADDS::InsertLine() {
  if (protectMode_) return;
  screen_.ScrollDown(row_, rows_ - 1, 1, AttributeOf(0));
  // Read before the flags move: the new row takes over the code of the first cell of the row it
  // pushes down.
  const uint8_t code = CellFlag(row_, 0) & kFlagCodeBits;
  if (HasCellFlags()) {
    const auto begin = cellFlags_.begin() + CellIndex(row_, 0);
    const auto end = cellFlags_.begin() + CellIndex(rows_ - 1, 0);
    // Source and target overlap with the target higher, hence the backward copy. The range stops
    // at the start of the last row, whose flags are dropped: with 24 rows and the cursor in row 5,
    // rows 5 to 22 go to 6 to 23. On the last row the range is empty and only the fill acts.
    std::copy_backward(begin, end, end + columns_);
    std::fill_n(begin, columns_, code);
    FlagsAnywhere();
  }
  SpreadAttribute(row_, 0, code);
  PlaceCursor(row_, 0, true);
}

void ADDS::DeleteLine() {
  if (protectMode_) return;
  if (HasCellFlags()) {
    const auto begin = cellFlags_.begin() + CellIndex(row_, 0);
    const auto end = cellFlags_.begin() + CellIndex(rows_, 0);
    // Here the target lies lower, so a forward copy reads each byte before overwriting it. The
    // freed last row gets the default attribute as its code, matching the fill of the scroll
    // below.
    std::copy(begin + columns_, end, begin);
    std::fill(end - columns_, end, defaultAttribute_);
    FlagsAnywhere();
  }
  screen_.ScrollUp(row_, rows_ - 1, 1, AttributeOf(defaultAttribute_));
}

// ---- erasing -------------------------------------------------------------------------

void ADDS::ClearAll() {
  // Clears the host's rows only; the two rows beneath them keep their contents.
  screen_.ClearRows(0, rows_ - 1, AttributeOf(defaultAttribute_));
  ClearCellFlags();
  protectMode_ = false;
  writeProtect_ = false;
  MoveCursor(0, 0);
}

void ADDS::ClearUnprotected(char16_t fill) {
  if (protectMode_) {
    screen_.KeepOnWrite(false, true, false);
    const int32_t cells = rows_ * columns_;
    for (int32_t index = 0; index < cells;) {
      if (IsProtected(index / columns_, index % columns_)) {
        ++index;
        continue;
      }
      // Extends over a whole run of unprotected cells, which may cross row ends, so that it takes
      // one fill instead of a write for each cell.
      int32_t last = index;
      while (last + 1 < cells && !IsProtected((last + 1) / columns_, (last + 1) % columns_)) ++last;
      screen_.FillRegion({index / columns_, index % columns_}, {last / columns_, last % columns_}, kPlain, kWholeAttributeMask,
                         fill);
      index = last + 1;
    }
    screen_.KeepOnWrite(false, false, false);
  } else {
    screen_.ClearRows(0, rows_ - 1, AttributeOf(defaultAttribute_), fill);
    // Drops the code bits to match the cleared screen; the mark and protection bits remain in the
    // bytes.
    for (uint8_t& flag : cellFlags_) flag = static_cast<uint8_t>(flag & ~kFlagCodeBits);
  }
  // If the home cell is protected in protect mode, the cursor goes on to the first unprotected
  // cell.
  MoveCursor(0, 0);
}

void ADDS::EraseUnprotectedFrom(char16_t fill, uint8_t code, bool withAttribute) {
  const int32_t cells = rows_ * columns_;
  for (int32_t index = CellIndex(row_, column_); index < cells; ++index) {
    const int32_t row = index / columns_;
    const int32_t column = index % columns_;
    const uint8_t flag = CellFlag(row, column);
    // Marks carry the protected bit too, so they are tested separately: a protected cell that is
    // no mark is passed over, while a mark is blanked and loses its mark bit below.
    if (flag & kFlagProtected && !(flag & kFlagMark)) continue;
    if (withAttribute) {
      screen_.WriteChar(row, column, fill, AttributeOf(code));
    } else {
      screen_.KeepOnWrite(false, true, false);
      screen_.WriteChar(row, column, fill, kPlain);
      screen_.KeepOnWrite(false, false, false);
    }
    SetCellFlag(row, column, static_cast<uint8_t>(flag & ~kFlagMark));
  }
}

void ADDS::EraseLineToEnd(char16_t fill) {
  // Outside protect mode the rest of the row is filled in the attribute of the cursor cell,
  // whatever marks it holds, and the flag bytes are not touched.
  if (!protectMode_) {
    screen_.FillRect({row_, column_}, {row_, columns_ - 1}, AttributeOf(CellFlag(row_, column_) & kFlagCodeBits),
                     kWholeAttributeMask, fill);
    return;
  }
  uint8_t code = CellFlag(row_, column_) & kFlagCodeBits;
  int32_t last = columns_ - 1;
  for (int32_t column = column_; column < columns_; ++column) {
    const uint8_t flag = CellFlag(row_, column);
    if (flag & kFlagMark) {
      // The mark goes first, because SpreadAttribute stops at marks. The inherited attribute is
      // that of the cell before the cursor, not before this column, and it is spread from the
      // cursor on.
      SetCellFlag(row_, column, static_cast<uint8_t>(flag & kFlagKept));
      code = InheritedAttribute();
      SpreadAttribute(row_, column_, code);
      if (code != 0) break;
      continue;
    }
    if (flag & kFlagProtected) {
      // The fill ends just before the protected cell. If that is the cursor cell itself, last
      // falls below column_ and nothing is filled.
      last = column - 1;
      break;
    }
  }
  if (last >= column_) screen_.FillRect({row_, column_}, {row_, last}, AttributeOf(code), kWholeAttributeMask, fill);
}

void ADDS::FillUnprotected(char16_t fill) {
  const int32_t cells = rows_ * columns_;
  for (int32_t index = 0; index < cells; ++index) {
    const int32_t row = index / columns_;
    const int32_t column = index % columns_;
    const uint8_t flag = CellFlag(row, column);
    // Marks are protected as well, so in protect mode they survive this fill, unlike in
    // EraseUnprotectedFrom. Outside protect mode each cell of the screen is overwritten.
    if (protectMode_ && (flag & kFlagProtected)) continue;
    screen_.WriteChar(row, column, fill, kPlain);
    // With write protect on, the cells just filled become protected themselves.
    if (writeProtect_) SetCellFlag(row, column, static_cast<uint8_t>(flag | kFlagProtected));
  }
}

void ADDS::ErasePageFromCursor() {
  screen_.FillRegion({row_, column_}, {rows_ - 1, columns_ - 1}, AttributeOf(defaultAttribute_));
  if (!HasCellFlags()) return;
  // Ends at the last cell of the current layout, which need not be the end of the vector. Marks
  // and protection from the cursor on are gone afterwards.
  std::fill(cellFlags_.begin() + CellIndex(row_, column_), cellFlags_.begin() + rows_ * columns_, 0);
}

void ADDS::ClearToProtected() {
  screen_.ClearRows(0, rows_ - 1, AttributeOf(defaultAttribute_));
  const int32_t cells = rows_ * columns_;
  for (int32_t index = 0; index < cells && HasCellFlags(); ++index)
    cellFlags_[index] = static_cast<uint8_t>(cellFlags_[index] | kFlagProtected);
  FlagsAnywhere();
  // Switched off before the move: with every cell protected, the skip in PlaceCursor would search
  // the whole screen and find no cell.
  protectMode_ = false;
  MoveCursor(0, 0);
}

// Outside protect mode a mark in the column is removed first and the
// attribute before it flows on; in protect mode a protected cell passes the
// column on to the next unprotected cell along the screen.
void ADDS::ProtectColumn() {
  // A local copy, since the column can change on the way down while the cursor's own stays put.
  int32_t column = column_;
  const int32_t cells = rows_ * columns_;
  for (int32_t row = row_; row < rows_; ++row) {
    int32_t index = CellIndex(row, column);
    uint8_t flag = CellFlag(row, column);
    if (!protectMode_ && (flag & kFlagMark)) {
      SetCellFlag(row, column, static_cast<uint8_t>(flag & kFlagKept));
      const int32_t before = index - 1;
      // The cell before this one in reading order supplies the attribute that replaces the removed
      // mark's; at the home cell it is the default.
      const uint8_t inherited =
          before < 0 ? defaultAttribute_ : static_cast<uint8_t>(CellFlag(before / columns_, before % columns_) & kFlagCodeBits);
      SpreadAttribute(row, column, inherited);
    } else if (protectMode_ && (flag & kFlagProtected)) {
      while (index < cells && IsProtected(index / columns_, index % columns_)) ++index;
      if (index >= cells) continue;
      // The loop carries on from the cell found, in its column. On 80 columns, if row 3 column 79
      // is protected and the next cell is free, row 4 column 0 is taken and the loop goes on at
      // row 5 in column 0.
      row = index / columns_;
      column = index % columns_;
    }
    // Read again, because the spread above may have changed the code bits or the search may have
    // moved to another cell.
    flag = CellFlag(row, column);
    screen_.KeepOnWrite(false, true, false);
    screen_.WriteChar(row, column, ScreenOperations::kBlank, kPlain);
    screen_.KeepOnWrite(false, false, false);
    SetCellFlag(row, column, static_cast<uint8_t>(flag | kFlagProtected));
  }
  RepaintProtected();
  // The cursor cell may just have become protected, so the cursor is placed again to pass on to an
  // unprotected one.
  if (protectMode_) PlaceCursor(row_, column_, true);
}

// ---- screen size, line attributes, cursor look --------------------------------------

// The flag bytes of the old layout mean nothing in the new one.
void ADDS::SetScreenSize(int32_t rows, int32_t columns) {
  // The kernel keeps its cursor inside the new size from where it was.
  PlaceDisplayCursor();
  screen_.SetTextMode(rows + 2, columns);
  Session().SendScreenSize(rows, columns);
  rows_ = rows;
  columns_ = columns;
  ClearCellFlags();
  // Brings the cursor inside the new size: going from 132 columns to 80, column 100 becomes 79. It
  // needs the new rows_ and columns_ set above.
  row_ = std::min(row_, rows_ - 1);
  column_ = std::min(column_, columns_ - 1);
  ShowCursorAt(row_, column_);
  screen_.SetLineAttribute(0, rows - 1, 0);
}

void ADDS::SetWide() {
  SetScreenSize(kHostRows, kWideColumns);
  // The labels and both status parts lie outside the host's rows and are drawn anew for the new
  // width.
  WriteLabels(false);
  DrawStatusLeft();
  DrawStatusRight();
  statusDirty_ = true;
}

void ADDS::SetNarrow() {
  SetScreenSize(kHostRows, kNarrowColumns);
  WriteLabels(false);
  DrawStatusLeft();
  DrawStatusRight();
}

void ADDS::SetLineAttribute(int32_t row, uint8_t value) {
  screen_.SetLineAttribute(row, row, value);
  PlaceCursor(row, column_, true);
}

void ADDS::SetCursorVisible(bool on) {
  // The current details are read first, so that writing them back changes only visibility.
  // savedCursorDetails_ is not touched, which lets Reset undo the change.
  screen_.ReadCursorDetails(cursorDetails_);
  cursorDetails_.visible = on ? 1 : 0;
  screen_.SetCursorDetails(cursorDetails_);
}

void ADDS::SetCursorShape(int32_t shape) {
  screen_.ReadCursorDetails(cursorDetails_);
  cursorDetails_.shape = shape;
  screen_.SetCursorDetails(cursorDetails_);
}

// ---- modes -------------------------------------------------------------------------------

// In the Wyse personality protect mode loops the cursor while it lasts.
void ADDS::SetProtectMode(bool on) {
  // Set before PlaceCursor, which skips protected cells only while this is on.
  protectMode_ = on;
  if (on) {
    if (IsProtected(row_, column_)) PlaceCursor(row_, column_, true);
    if (Personality == kWyse) AutoScroll = kLoop;
  } else if (Personality == kWyse) {
    AutoScroll = savedScrollMode_;
  }
}

void ADDS::SetGraphics(bool on) {
  graphicsOn_ = on;
  SetDisplayMap(on ? kGraphicsSet : kTextSet);
}

void ADDS::SetProtectedAttribute(uint8_t code) {
  protectedAttribute_ = code;
  // Protected cells already on the screen take the new look at once, not just those protected
  // later.
  RepaintProtected();
}

}  // namespace ql::termvpa
