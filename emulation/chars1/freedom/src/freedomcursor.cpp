// The cursor and scrolling primitives the writers call: the advance after
// written text with its right-margin and last-line rules, the skip over
// protected cells, the edit extent and the character insertion of insert
// mode, and the scroll of the scrolling area.
#include <algorithm>
#include <cstring>

#include "freedom/freeex.h"
#include "kernelbinding/kernelinterface.h"

namespace ql::freedom {

bool FreeEx::CellProtected(CellPosition at) const {
  return (CellFlag(DisplayRow(at.row), at.column) & kShadowProtected) != 0;
}

CellPosition FreeEx::NextCell(CellPosition at) const {
  if (IsLastCell(at)) return at;
  return at.column + 1 < Width ? CellPosition{at.row, at.column + 1} : CellPosition{at.row + 1, 0};
}

// ESC = p1 p2: a parameter below a space gives 0; the cell is the nearest
// on the screen.
void FreeEx::AddressCursor(const ControlParameters& parameters) {
  const auto coordinate = [&](int32_t i, int32_t last) {
    const int32_t p = i < static_cast<int32_t>(parameters.sequence.size()) ? parameters.sequence[i] : 0;
    return std::clamp(p - 32, 0, last);
  };
  cursor_ = {coordinate(2, kLastRow), coordinate(3, Width - 1)};
  Epilogue();
  MarkCursor();
}

void FreeEx::AdvanceCursor(int32_t count) {
  cursor_.column += count;
  if (cursor_.column >= Width) {
    cursor_.column -= Width;
    if (Truncate) {
      cursor_.column = Width - 1;
    } else if (modes_.Has(ModeFlags::kProtectMode)) {
      cursor_.row = cursor_.row < kLastRow ? cursor_.row + 1 : scrollTop_;
    } else {
      LineFeed(AutoScroll);
    }
  }
  SkipProtected();
}

void FreeEx::LineFeed(int32_t mode) {
  if (cursor_.row < kLastRow) {
    ++cursor_.row;
    return;
  }
  if (mode == kLoop)
    cursor_.row = scrollTop_;
  else if (mode == kScroll)
    ScrollAreaUp();
}

// Forward to the next unprotected cell, round to the screen's start; home
// and false when there is none.
bool FreeEx::SkipProtected() {
  if (!modes_.Has(ModeFlags::kProtectMode) || !CellProtected(cursor_)) return true;
  CellPosition at = cursor_;
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  if (!CellProtected(at)) {
    cursor_ = at;
    return true;
  }
  at = {0, 0};
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  if (!CellProtected(at)) {
    cursor_ = at;
    return true;
  }
  cursor_ = {0, 0};
  return false;
}

// The cells from the cursor that insert and delete character act on: in
// protect mode to the end of the cursor's field on its row, else to the
// end of the row, or of the page in page mode.
int32_t FreeEx::EditExtent(CellPosition& to) const {
  const CellPosition from = cursor_;
  if (modes_.Has(ModeFlags::kProtectMode)) {
    if (CellProtected(from)) return 0;
    CellPosition at = from;
    while (true) {
      if (IsLastCell(at)) break;
      const CellPosition next = NextCell(at);
      if (CellFlag(DisplayRow(next.row), next.column) & (kShadowProtected | kShadowAttributeStart)) break;
      at = next;
    }
    to = at.row == from.row ? at : CellPosition{from.row, Width - 1};
  } else {
    to = PageMode ? CellPosition{kLastRow, Width - 1} : CellPosition{from.row, Width - 1};
  }
  return (to.row - from.row) * Width + to.column - from.column + 1;
}

int32_t FreeEx::InsertChars(int32_t count) {
  CellPosition to;
  const int32_t extent = EditExtent(to);
  if (extent <= 0) return 0;
  const int32_t first = CellIndex(DisplayRow(cursor_.row), cursor_.column);
  const uint8_t b = first == 0 ? screenAttribute_ : cellFlags_[static_cast<size_t>(first - 1)];
  const int32_t n = std::min(count, extent);
  const CellAttr attribute = AttributeEntry(b & kShadowCode);
  kernel_.Call(kernel_.ExpScrShiftTRegion, 0, DisplayRow(cursor_.row), cursor_.column, DisplayRow(to.row), to.column,
               static_cast<char16_t>(InsertChar), &attribute, n, int32_t{3});
  uint8_t* cells = cellFlags_.data() + first;
  std::memmove(cells + n, cells, static_cast<size_t>(extent - n));
  // The opened cells take the attribute code of the cell before them, not
  // its protection: an insert at a field's start keeps the field's cells
  // unprotected.
  std::memset(cells, b & kShadowCode, static_cast<size_t>(n));
  return n;
}

// Rows scrollTop to 23 up by one; the row that comes in takes the
// attribute code of the shadow's last byte.
void FreeEx::ScrollAreaUp() {
  const uint8_t c = cellFlags_.back() & kShadowCode;
  screen_.ScrollUp(scrollTop_, kLastRow, 1, AttributeEntry(c), static_cast<char16_t>(InsertChar));
  uint8_t* top = cellFlags_.data() + CellIndex(scrollTop_, 0);
  const size_t rows = static_cast<size_t>(kLastRow - scrollTop_);
  std::memmove(top, top + Width, rows * static_cast<size_t>(Width));
  std::memset(cellFlags_.data() + CellIndex(kLastRow, 0), c, static_cast<size_t>(Width));
}

}  // namespace ql::freedom
