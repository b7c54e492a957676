// Editing the image: insert and delete of characters and lines, the row
// shifts under them and under scrolling, erasing (the 200 class's on the
// display alone), the width, the margins and the saved states.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "termdg/dgem.h"

namespace ql::termdg {

// ---- characters --------------------------------------------------------------------

void DGEm::EraseImageCells(int32_t row, int32_t first, int32_t last) {
  // Columns are cut to the image and an empty range changes nothing, but the row is not checked
  // and must be valid.
  first = std::max(first, 0);
  last = std::min(last, kImageColumns - 1);
  if (last < first) return;
  image_.Fill(Index(row, first), last - first + 1, ScreenOperations::kBlank, BlankAttribute(), 0);
  // In each slot, the cells from the used count to the end are blank in cleanBlank_. An erase to
  // the last column in that attribute can lower the count; any other must raise it over the erased
  // cells, or ClearImage would leave them behind.
  int32_t& used = usedColumns_[static_cast<size_t>(rowSlots_[static_cast<size_t>(row)])];
  if (last == kImageColumns - 1 && BlankAttribute() == cleanBlank_)
    used = std::min(used, first);
  else
    used = std::max(used, last + 1);
}

void DGEm::ClearImage() {
  const CellAttr& blank = BlankAttribute();
  // A new blank attribute also makes the unused tails wrong, so the whole image is filled.
  // Otherwise a slot with 12 used columns needs just those 12 cells filled.
  if (blank != cleanBlank_) {
    image_.Fill(0, kRows * kImageColumns, ScreenOperations::kBlank, blank, 0);
    cleanBlank_ = blank;
  } else {
    for (int32_t slot = 0; slot < kRows; ++slot)
      image_.Fill(slot * kImageColumns, usedColumns_[static_cast<size_t>(slot)], ScreenOperations::kBlank, blank, 0);
  }
  usedColumns_.fill(0);
}

int32_t DGEm::FieldLength() const {
  // Counts the cells after the cursor that an insert or delete shifts. From column 10 with the
  // right margin at 79 that is 69; with protection enabled and a protected cell at 15 it is 4,
  // columns 11 to 14.
  if (!protectEnabled_) return std::max(right_ - column_, 0);
  int32_t length = 0;
  while (column_ + length + 1 <= right_ && !IsProtected(row_, column_ + length + 1)) ++length;
  return length;
}

void DGEm::InsertCharacter() {
  if (!class400_) return;
  const int32_t length = FieldLength();
  // With a length of 4 at column 10, cells 10 to 13 move to 11 to 14 and the old cell 14 is lost.
  // The cursor's cell is erased after the move, which still needs its content.
  if (length > 0) image_.Move(Index(row_, column_), Index(row_, column_ + 1), length);
  NoteImageWritten(row_, column_ + 1 + length);
  EraseImageCells(row_, column_, column_);
  RedrawRowFromCursor();
}

void DGEm::DeleteCharacter() {
  if (!class400_) return;
  const int32_t length = FieldLength();
  if (length > 0) image_.Move(Index(row_, column_ + 1), Index(row_, column_), length);
  NoteImageWritten(row_, column_ + length);
  // The cell freed at the field's end is blanked. With a length of 0 it is the cursor's own cell.
  EraseImageCells(row_, column_ + length, column_ + length);
  RedrawRowFromCursor();
}

// ---- lines ----------------------------------------------------------------------------

void DGEm::ShiftImageRows(int32_t first, int32_t last, int32_t firstColumn, int32_t lastColumn, int32_t lines,
                          bool up) {
  if (first > last || firstColumn > lastColumn || lines <= 0) return;
  // A shift larger than the range just clears it; without the limit the rotation would run past
  // its ends.
  const int32_t shift = std::min(lines, last - first + 1);
  const int32_t width = lastColumn - firstColumn + 1;
  if (width == kImageColumns) {
    // Whole rows: the map turns and the rows that come in are erased.
    const auto begin = rowSlots_.begin() + first;
    const auto end = rowSlots_.begin() + last + 1;
    // Only slot numbers move, not cells. For rows 2 to 5 and a shift of 1, up gives the order 3,
    // 4, 5, 2 and down gives 5, 2, 3, 4. The slot that wraps round still holds its old row until
    // the loop below erases it.
    std::rotate(begin, up ? begin + shift : end - shift, end);
    for (int32_t row = up ? last - shift + 1 : first, n = 0; n < shift; ++row, ++n)
      EraseImageCells(row, 0, kImageColumns - 1);
    return;
  }
  if (up) {
    // Parts of rows cannot use the map, so their cells are moved. Going from the first row down
    // reads each source before it is overwritten; the downward shift runs from the last row for
    // the same reason.
    for (int32_t row = first; row + shift <= last; ++row) {
      image_.Move(Index(row + shift, firstColumn), Index(row, firstColumn), width);
      NoteImageWritten(row, lastColumn + 1);
    }
    for (int32_t row = last - shift + 1; row <= last; ++row) EraseImageCells(row, firstColumn, lastColumn);
  } else {
    for (int32_t row = last; row - shift >= first; --row) {
      image_.Move(Index(row - shift, firstColumn), Index(row, firstColumn), width);
      NoteImageWritten(row, lastColumn + 1);
    }
    for (int32_t row = first; row < first + shift; ++row) EraseImageCells(row, firstColumn, lastColumn);
  }
}

void DGEm::InsertLine(bool withinMargins, int32_t lines) {
  if (!class400_ || row_ < top_ || row_ > bottom_) return;
  ShiftImageRows(row_, bottom_, withinMargins ? left_ : 0, withinMargins ? right_ : kImageColumns - 1, lines, false);
  RedrawWindow(row_, 0, row_, windowLeft_, bottom_, windowLeft_ + columns_ - 1);
}

void DGEm::DeleteLine(bool withinMargins, int32_t lines) {
  if (!class400_ || row_ < top_ || row_ > bottom_) return;
  ShiftImageRows(row_, bottom_, withinMargins ? left_ : 0, withinMargins ? right_ : kImageColumns - 1, lines, true);
  RedrawWindow(row_, 0, row_, windowLeft_, withinMargins ? bottom_ : kRows - 1, windowLeft_ + columns_ - 1);
  // Another row is now under the cursor, and it may be protected at this column.
  SkipProtectedForward(row_, column_);
}

void DGEm::SetAttributeWord(int32_t row, int32_t column, uint32_t word) {
  const int32_t cell = Index(row, column);
  // The character stays. The cell keeps the full word, while its attribute bits alone choose the
  // table entry.
  image_.Put(cell, image_.Char(cell), attributeTable_[word & kDgAttributeBits], word);
  NoteImageWritten(row, column + 1);
}

void DGEm::FillImage(char16_t character) {
  image_.Fill(0, kRows * kImageColumns, character, attributeTable_[attribute_ & kDgAttributeBits], attribute_);
  // No slot has a clean blank tail any more, so every count goes to the full width.
  usedColumns_.fill(kImageColumns);
  textWritten_ = true;
  RedrawWholeWindow();
}

// ---- erasing ---------------------------------------------------------------------------

void DGEm::EraseCells(int32_t firstRow, int32_t firstColumn, int32_t nextColumn, int32_t lastRow, int32_t lastColumn,
                      bool keepProtected, bool toRightMargin) {
  if (!class400_) return;
  const bool keep = keepProtected && protectEnabled_;
  bool erased = false;
  for (int32_t row = std::max(firstRow, 0); row <= std::min(lastRow, kRows - 1); ++row) {
    // Rows after the first start at nextColumn. With toRightMargin, the rows before the last run
    // to the right margin and lastColumn limits the last row alone.
    const int32_t first = std::max(row == firstRow ? firstColumn : nextColumn, 0);
    const int32_t last = std::min(toRightMargin && row < lastRow ? right_ : lastColumn, kImageColumns - 1);
    for (int32_t column = first; column <= last; ++column) {
      if (keep && IsProtected(row, column)) continue;
      EraseImageCells(row, column, column);
      erased = true;
    }
  }
  // One redraw serves all the erased cells, and none is made if every cell was protected.
  if (erased) RedrawWholeWindow();
}

void DGEm::EraseImageRows(int32_t first, int32_t last) {
  FlushRun();
  first = std::max(first, 0);
  last = std::min(last, kRows - 1);
  if (first > last) return;
  // ClearImage works on slots without regard to the row map, so it fits only when all rows go.
  // Outside the 400 class the image is left alone and just the display is cleared.
  if (class400_ && first == 0 && last == kRows - 1) {
    ClearImage();
  } else if (class400_) {
    for (int32_t row = first; row <= last; ++row) EraseImageCells(row, 0, kImageColumns - 1);
  }
  screen_.ClearRows(first, last, BlankAttribute());
}

void DGEm::ClearAndHome() {
  row_ = 0;
  EraseImageRows(0, kRows - 1);
  SetCursorColumn(left_);
  PlaceCursor(row_, column_);
  ClearAttributeBits();
}

void DGEm::EraseDisplay(EraseExtent extent, uint32_t attribute) {
  FlushRun();
  const CellAttr& entry = AttributeEntry(attribute);
  // From the start to the cursor erases nothing on the top row.
  if (extent == EraseExtent::kFromStart && row_ == 0) return;
  // The display is addressed by its own column, which differs from the image column once the
  // window has moved.
  screen_.EraseInDisplay({row_, screenColumn_}, extent, entry);
}

void DGEm::EraseLine(EraseExtent extent, uint32_t attribute) {
  FlushRun();
  screen_.EraseInLine({row_, screenColumn_}, extent, AttributeEntry(attribute));
}

// ---- widths ------------------------------------------------------------------------------

void DGEm::SetColumns(int32_t columns) {
  FlushRun();
  columns_ = columns;
  screen_.SetTextMode(kRows, columns);
  Session().SendScreenSize(kRows, columns);
  // A wider display leaves the window fewer positions, so its left edge is pulled back until the
  // right one fits the image.
  windowLeft_ = std::clamp(windowLeft_, 0, kImageColumns - columns_);
  if (!class400_) column_ = std::min(column_, columns_ - 1);
  ScrollWindowTo(column_);
  // This must follow ScrollWindowTo, which can still move the window.
  screenColumn_ = column_ - windowLeft_;
  RedrawWholeWindow();
}

void DGEm::ToggleColumns() {
  SetColumns(columns_ <= kNarrow ? kWide : kNarrow);
  right_ = altRight_ = columns_ - 1;
  if (WidthChangeClear) ClearAndHome();
  RedrawWholeWindow();
  PlaceCursor(row_, column_);
}

// ---- margins and modes ----------------------------------------------------------------------

void DGEm::SetMargins(int32_t left, int32_t right) {
  left_ = std::clamp(left, 0, kImageColumns - 1);
  // The lower limit is the left margin already clamped, so the margins cannot cross: 50 and 20
  // become 50 and 50.
  right_ = std::clamp(right, left_, kImageColumns - 1);
}

bool DGEm::TakeAlternateMargins() {
  // Bad values are refused as a whole here, where SetMargins would clamp them.
  if (altLeft_ < 0 || altRight_ > kImageColumns - 1 || altRight_ < altLeft_) return false;
  SetMargins(altLeft_, altRight_);
  return true;
}

void DGEm::SetBlinkSuppressed(bool suppressed) {
  blinkSuppressed_ = suppressed;
  RedrawWholeWindow();
}

void DGEm::SetHorizontalScrolling(bool on) {
  hScroll_ = on;
  if (on && !InWindow(column_)) ScrollWindowTo(column_);
}

// ---- saved states ------------------------------------------------------------------------------

void DGEm::PushState() {
  if (savedCount_ < kSavedStates) {
    // Index 0 is for the newest state. Moving backward copies each older state before its place is
    // overwritten.
    std::move_backward(savedStates_.begin(), savedStates_.end() - 1, savedStates_.end());
    DgSavedState& state = savedStates_[0];
    state.attribute = attribute_;
    state.colours = colours_;
    if (personality_ == 470) {
      state.table = attributeTable_;
      state.colourMode = colourMode_;
    }
    state.blinkSuppressed = blinkSuppressed_;
    state.autoScroll = AutoScroll;
    state.protectEnabled = protectEnabled_;
    state.dataBits = DataBits;
    state.leftMargin = left_;
    state.rightMargin = right_;
    state.terminalMode = terminalMode_;
  }
  savedCount_ = std::min(savedCount_ + 1, 255);
}

void DGEm::PopState() {
  if (savedCount_ > 0 && savedCount_ < kSavedStates) {
    // The earliest state saved since the last restore.
    const DgSavedState state = savedStates_[static_cast<size_t>(savedCount_ - 1)];
    attribute_ = state.attribute;
    colours_ = state.colours;
    if (personality_ == 470) {
      attributeTable_ = state.table;
      colourMode_ = state.colourMode;
    }
    SetDataBits(state.dataBits);
    blinkSuppressed_ = state.blinkSuppressed;
    AutoScroll = state.autoScroll;
    protectEnabled_ = state.protectEnabled;
    ApplyTerminalMode(state.terminalMode);
    SetMargins(state.leftMargin, state.rightMargin);
  }
  // One restore empties the store, so states saved later than the restored one are dropped.
  savedCount_ = 0;
  ScrollWindowTo(column_);
}

}  // namespace ql::termdg
