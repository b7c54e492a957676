// Protected cells, fields and tabs: the skip off protected cells, the field
// tab and back tab of protect mode, the tab stops, the boundary search and
// the edit extent that insert and delete character act on.
//
// Positions are host (row, column) pairs through the line map. To advance
// is to move one column right, and from the last column to column 0 of the
// next row; to step back is the reverse. The walks end at the last cell of
// the last host row and at (0, 0).
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "freedom/freeex.h"

namespace ql::freedom {

CellPosition FreeEx::NextCell(CellPosition at) const {
  if (IsLastCell(at)) return at;
  return at.column + 1 < Width ? CellPosition{at.row, at.column + 1} : CellPosition{at.row + 1, 0};
}

CellPosition FreeEx::PreviousCell(CellPosition at) const {
  if (at.row <= 0 && at.column <= 0) return {0, 0};
  return at.column > 0 ? CellPosition{at.row, at.column - 1} : CellPosition{at.row - 1, Width - 1};
}

// A lone stop under the cursor is a whole turn of the row away.
int32_t FreeEx::StopRound(int32_t direction) const {
  const TabStops& tabs = Session().Tabs();
  const int32_t stop = tabs.NextCircular(direction, cursor_.column, Width);
  return stop < 0 && cursor_.column < Width && tabs.IsSet(cursor_.column) ? cursor_.column : stop;
}

bool FreeEx::SkipProtected(Direction direction) {
  if (!modes_.Has(ModeFlags::kProtectMode) || !CellProtected(cursor_)) return true;
  if (direction == Direction::kBackward) {
    CellPosition at = cursor_;
    while (!(at == CellPosition{0, 0}) && CellProtected(at)) at = PreviousCell(at);
    if (!CellProtected(at)) {
      cursor_ = at;
      return true;
    }
    // Nothing unprotected before the cursor: the first cell after it.
  }
  CellPosition at = cursor_;
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  if (!CellProtected(at)) {
    cursor_ = at;
    return true;
  }
  at = {0, 0};
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  cursor_ = CellProtected(at) ? CellPosition{0, 0} : at;
  return !CellProtected(at);
}

bool FreeEx::HasUnprotected() const {
  const auto first = cellFlags_.begin();
  const auto last = first + kHostRows * Width;
  const auto isProtected = [](uint8_t cell) { return (cell & kShadowProtected) != 0; };
  return std::any_of(first, last, isProtected) && !std::all_of(first, last, isProtected);
}

// From an unprotected cell over the rest of its field first, then to the
// first unprotected cell after the protected ones; both searches go round
// from the last cell to (0, 0).
void FreeEx::NextField() {
  CellPosition at = cursor_;
  if (!CellProtected(at)) {
    while (!IsLastCell(at) && !CellProtected(at)) at = NextCell(at);
    if (!CellProtected(at)) {
      if (!CellProtected({0, 0})) {
        cursor_ = {0, 0};
        return;
      }
      at = {0, 0};
    }
  }
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  if (!CellProtected(at)) {
    cursor_ = at;
    return;
  }
  at = {0, 0};
  while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
  cursor_ = at;
}

// HT. In protect mode to the next field, home without one. Otherwise to the
// next tab stop, searched round the row from the column after the cursor; a
// search that comes round first moves to the next row.
void FreeEx::Tab() {
  if (modes_.Has(ModeFlags::kProtectMode)) {
    if (HasUnprotected())
      NextField();
    else
      cursor_ = {0, 0};
    return;
  }
  const TabStops& tabs = Session().Tabs();
  if (!tabs.Any()) return;
  const int32_t stop = StopRound(1);
  if (stop < 0 || stop <= cursor_.column) LineFeed(AutoScroll);
  if (stop >= 0) cursor_.column = stop;
}

void FreeEx::BackTab() {
  if (!modes_.Has(ModeFlags::kProtectMode)) {
    if (!Session().Tabs().Any()) {
      cursor_.column = 0;
      return;
    }
    const int32_t stop = StopRound(-1);
    if (stop >= 0 && stop < cursor_.column) cursor_.column = stop;
    return;
  }
  if (cursor_ == CellPosition{0, 0}) {
    CellPosition at = cursor_;
    while (!IsLastCell(at) && CellProtected(at)) at = NextCell(at);
    if (!CellProtected(at)) cursor_ = at;
    return;
  }
  CellPosition at = PreviousCell(cursor_);
  while (!(at == CellPosition{0, 0}) && CellProtected(at)) at = PreviousCell(at);
  if (CellProtected(at)) {
    cursor_ = {0, 0};
    return;
  }
  FindBoundary(at, Direction::kBackward, true, kShadowProtected, false);
  cursor_ = at;
}

// The position itself is not tested. With stopAfter the walk goes over
// matching cells and ends on the last of them; without it, it goes over the
// others and ends on the first match. False when the walk reaches the end
// of the host rows first, with `at` where it ended.
bool FreeEx::FindBoundary(CellPosition& at, Direction direction, bool stopAfter, uint8_t mask, bool value) const {
  const bool forward = direction == Direction::kForward;
  while (true) {
    if (forward ? IsLastCell(at) : at == CellPosition{0, 0}) return false;
    at = forward ? NextCell(at) : PreviousCell(at);
    const bool matches = ((CellAttrAt(at) & mask) != 0) == value;
    if (matches != stopAfter) break;
  }
  if (stopAfter) {
    if (forward && !(at == CellPosition{0, 0}))
      at = PreviousCell(at);
    else if (!forward && !IsLastCell(at))
      at = NextCell(at);
  }
  return true;
}

// In protect mode the rest of the cursor's field on its row, nothing on a
// protected cell; otherwise the rest of the row, or of the page in page
// mode.
int32_t FreeEx::EditExtent(CellPosition& to) const {
  const CellPosition from = cursor_;
  if (modes_.Has(ModeFlags::kProtectMode)) {
    if (CellProtected(from)) return 0;
    to = from;
    FindBoundary(to, Direction::kForward, true, kShadowProtected | kShadowAttributeStart, false);
    if (to.row != from.row) to = {from.row, Width - 1};
  } else {
    to = PageMode ? CellPosition{LastRow(), Width - 1} : CellPosition{from.row, Width - 1};
  }
  return std::max((to.row - from.row) * Width + to.column - from.column + 1, 0);
}

// ESC 1. In protect mode the cursor's column becomes a protected blank on
// its display row and every one below it; then the cursor moves on.
void FreeEx::SetTabOrColumn() {
  if (!modes_.Has(ModeFlags::kProtectMode)) {
    Session().Tabs().Set(cursor_.column);
    return;
  }
  for (int32_t row = DisplayRow(cursor_.row); row <= kLastRow; ++row) {
    cellFlags_[static_cast<size_t>(CellIndex(row, cursor_.column))] = kShadowProtected;
    screen_.WriteChar(row, cursor_.column, u' ', AttributeEntry(0), kWriteMask);
  }
  AdvanceCursor(1);
}

// ---- control functions -------------------------------------------------------------

void FreeEx::TabControl() {
  Tab();
  Epilogue();
  MarkCursor();
}

// ESC i: only protect mode has fields.
void FreeEx::FieldTab() {
  if (modes_.Has(ModeFlags::kProtectMode)) {
    if (HasUnprotected())
      NextField();
    else
      cursor_ = {0, 0};
  }
  Epilogue();
  MarkCursor();
}

void FreeEx::BackTabControl() {
  BackTab();
  Epilogue();
  MarkCursor();
}

// No refresh: the cursor moves only in protect mode.
void FreeEx::SetTab() {
  SetTabOrColumn();
  Epilogue();
}

void FreeEx::ClearTab() {
  Session().Tabs().Clear(cursor_.column);
  Epilogue();
}

void FreeEx::ClearAllTabs() {
  Session().Tabs().ClearAll();
  Epilogue();
}

}  // namespace ql::freedom
