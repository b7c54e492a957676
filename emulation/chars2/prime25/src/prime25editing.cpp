// The screen operations the control functions are made of: erases by
// protection, insert and delete of lines and characters with the protect
// map and the markers moving with the text, scrolling, protected-field
// navigation and tabs.
#include <algorithm>
#include <cstring>

#include "emulbase/cellshadow.h"
#include "prime25/prime25.h"

namespace ql::prime25 {

void Prime25::FillRuns(ScreenPosition first, ScreenPosition last, char16_t fill, const CellAttr& attribute,
                       uint8_t value) {
  const std::span<const uint8_t> cells(protectMap_.data(), static_cast<size_t>(Cells()));
  MaskedRegionFill(screen_, cells, columns_, first, last, value, uint8_t{0xFF}, fill, attribute);
}

void Prime25::EraseArea(ScreenPosition first, ScreenPosition last, char16_t fill) {
  screen_.FillRegion(first, last, writeProtect_ ? protectedAttr_ : Normal(), kWholeAttributeMask, fill);
  const int32_t from = Position(first.row, first.column);
  const int32_t to = Position(last.row, last.column);
  EraseMarkers(from, to);
  std::fill(protectMap_.begin() + from, protectMap_.begin() + to + 1, writeProtect_ ? 1 : 0);
  if (writeProtect_) protectedEnd_ = std::max(protectedEnd_, to + 1);
}

// The rows cleared in the normal attribute are what erasing every marker
// would paint: the markers just go.
void Prime25::ClearScreen(char16_t fill, uint8_t value) {
  screen_.ClearRows(0, rows_ - 1, Normal(), fill);
  FreeMarkers();
  SetAllProtected(value);
}

void Prime25::SetAllProtected(uint8_t value) {
  std::fill_n(protectMap_.begin(), Cells(), value);
  protectedEnd_ = value ? Cells() : 0;
}

void Prime25::ClearUnprotected(ScreenPosition first, ScreenPosition last, char16_t fill) {
  screen_.KeepOnWrite(false, true, false);
  FillRuns(first, last, fill, Normal(), 0);
  screen_.KeepOnWrite(false, false, false);
}

// From the cursor up to the next protected cell of its row.
void Prime25::ClearFieldToEnd(char16_t fill) {
  int32_t end = cursorColumn_;
  while (end + 1 < columns_ && !IsProtected(Position(cursorRow_, end + 1))) ++end;
  screen_.KeepOnWrite(false, true, false);
  screen_.FillRect({cursorRow_, cursorColumn_}, {cursorRow_, end}, Normal(), kWholeAttributeMask, fill);
  screen_.KeepOnWrite(false, false, false);
}

// The protect map's rows from first to last move one row down or up; the
// row they leave becomes unprotected.
void Prime25::ShiftProtectRows(int32_t firstRow, int32_t lastRow, bool down) {
  if (firstRow > lastRow) return;
  const auto width = static_cast<size_t>(columns_);
  uint8_t* start = protectMap_.data() + static_cast<size_t>(firstRow) * width;
  const size_t moved = static_cast<size_t>(lastRow - firstRow) * width;
  if (down) {
    std::memmove(start + width, start, moved);
    std::memset(start, 0, width);
    ProtectedMoved(columns_);
  } else {
    std::memmove(start, start + width, moved);
    std::memset(start + moved, 0, width);
  }
}

void Prime25::InsertLine() {
  MoveCursor(cursorRow_, 0);
  EraseMarkers(Position(rows_ - 1, 0), Cells() - 1);
  ShiftMarkers(cursorPosition_, Position(rows_ - 1, 0) - 1, columns_);
  ShiftProtectRows(cursorRow_, rows_ - 1, true);
  screen_.ScrollDown(cursorRow_, rows_ - 1, 1, Attr(AttributeAt(cursorPosition_)));
}

void Prime25::DeleteLine() {
  MoveCursor(cursorRow_, 0);
  EraseMarkers(cursorPosition_, cursorPosition_ + columns_ - 1);
  ShiftMarkers(cursorPosition_ + columns_, Cells() - 1, -columns_);
  ShiftProtectRows(cursorRow_, rows_ - 1, false);
  screen_.ScrollUp(cursorRow_, rows_ - 1, 1, Attr(AttributeAt(Cells() - 1)));
}

void Prime25::ScrollScreen(bool up) {
  if (up) {
    EraseMarkers(0, columns_ - 1);
    ShiftMarkers(columns_, Cells() - 1, -columns_);
    ShiftProtectRows(0, rows_ - 1, false);
    screen_.ScrollUp(0, rows_ - 1, 1, Attr(AttributeAt(Cells() - 1)));
  } else {
    EraseMarkers(Position(rows_ - 1, 0), Cells() - 1);
    ShiftMarkers(0, Position(rows_ - 1, 0) - 1, columns_);
    ShiftProtectRows(0, rows_ - 1, true);
    screen_.ScrollDown(0, rows_ - 1, 1, Normal());
  }
}

// A character inserted shifts the row, or in protect mode the field, one
// cell right; what falls off its end is lost, a marker there too.
void Prime25::InsertCharacter(char16_t fill) {
  if (protectMode_ && IsProtected(cursorPosition_)) {
    FindUnprotected(true);
    PutCharProtected(fill);
    return;
  }
  int32_t endColumn = cursorColumn_;
  if (protectMode_) {
    while (endColumn + 1 < columns_ && !IsProtected(Position(cursorRow_, endColumn + 1))) ++endColumn;
  } else {
    endColumn = columns_ - 1;
  }
  const int32_t end = Position(cursorRow_, endColumn);
  if (const int32_t marker = MarkerAt(end); marker >= 0) RemoveMarker(marker);
  if (end > cursorPosition_) {
    ShiftMarkers(cursorPosition_, end - 1, 1);
    ShiftShadowArea(std::span<uint8_t>(protectMap_.data(), static_cast<size_t>(Cells())), columns_, cursorRow_,
                    cursorColumn_, cursorRow_, endColumn, static_cast<int32_t>(ShiftDirection::kTowardEnd), 1,
                    uint8_t{0}, uint8_t{0xFF});
    ProtectedMoved(1);
  }
  const CellAttr attribute = Attr(AttributeAt(cursorPosition_ - 1) & ~protectedAttr_.flags);
  screen_.ShiftRegion({cursorRow_, cursorColumn_}, {cursorRow_, endColumn}, ShiftDirection::kTowardEnd, 1, attribute,
                      fill);
}

void Prime25::DeleteCharacter() {
  if (protectMode_ && IsProtected(cursorPosition_)) return;
  if (const int32_t marker = MarkerAt(cursorPosition_); marker >= 0) RemoveMarker(marker);
  int32_t endColumn = cursorColumn_;
  if (protectMode_) {
    while (endColumn + 1 < columns_ && !IsProtected(Position(cursorRow_, endColumn + 1))) ++endColumn;
  } else {
    endColumn = columns_ - 1;
  }
  const int32_t end = Position(cursorRow_, endColumn);
  ShiftMarkers(cursorPosition_ + 1, end, -1);
  ShiftShadowArea(std::span<uint8_t>(protectMap_.data(), static_cast<size_t>(Cells())), columns_, cursorRow_,
                  cursorColumn_, cursorRow_, endColumn, static_cast<int32_t>(ShiftDirection::kTowardStart), 1,
                  uint8_t{0}, uint8_t{0xFF});
  screen_.ShiftRegion({cursorRow_, cursorColumn_}, {cursorRow_, endColumn}, ShiftDirection::kTowardStart, 1,
                      Attr(AttributeAt(end)));
}

// Forward: the first unprotected cell from the cursor on, round the
// screen; none rings and homes. Backward: the last one from the cursor
// down to the first cell; none homes.
void Prime25::FindUnprotected(bool forward) {
  const int32_t cells = Cells();
  const auto unprotected = [&](int32_t cell) { return !IsProtected(cell); };
  if (unprotected(cursorPosition_)) return;
  const int32_t found = FindCell(cursorPosition_, forward ? 1 : -1, cells, forward, unprotected);
  if (found < 0) {
    if (forward) Session().Beep();
    MoveCursor(0, 0);
    return;
  }
  MoveCursor(found / columns_, found % columns_);
}

void Prime25::FieldTab() {
  const int32_t cells = Cells();
  const int32_t fieldEnd = FindCell(cursorPosition_, 1, cells, false, [&](int32_t cell) { return IsProtected(cell); });
  const int32_t next =
      fieldEnd < 0 ? -1 : FindCell(fieldEnd, 1, cells, false, [&](int32_t cell) { return !IsProtected(cell); });
  if (next < 0)
    MoveCursor(0, 0);
  else
    MoveCursor(next / columns_, next % columns_);
  if (IsProtected(cursorPosition_)) FindUnprotected(true);
}

void Prime25::FieldBackTab() {
  if (cursorPosition_ == 0) return;
  const int32_t cells = Cells();
  int32_t from = cursorPosition_ - 1;
  if (IsProtected(from)) from = FindCell(from, -1, cells, false, [&](int32_t cell) { return !IsProtected(cell); });
  const int32_t before =
      from < 0 ? -1 : FindCell(from, -1, cells, false, [&](int32_t cell) { return IsProtected(cell); });
  if (before < 0) {
    MoveCursor(0, 0);
    return;
  }
  MoveCursor((before + 1) / columns_, (before + 1) % columns_);
}

void Prime25::TabForward(int32_t mode) {
  const int32_t stop = Session().Tabs().NextCircular(1, cursorColumn_, columns_);
  if (stop < 0) return;
  const int32_t row = stop <= cursorColumn_ ? VerticalTarget(1, mode) : cursorRow_;
  MoveCursor(row, stop);
}

void Prime25::TabBackward() {
  const int32_t stop = Session().Tabs().NextCircular(-1, cursorColumn_, columns_);
  if (stop < 0) return;
  const int32_t row = stop >= cursorColumn_ ? VerticalTarget(-1, kLoop) : cursorRow_;
  MoveCursor(row, stop);
}

// The cursor's column protected from the cursor row down, each cell that
// becomes protected blank in the protected attribute.
void Prime25::ProtectColumn() {
  for (int32_t row = cursorRow_; row < rows_; ++row) {
    const int32_t cell = Position(row, cursorColumn_);
    if (IsProtected(cell)) continue;
    screen_.WriteChar(row, cursorColumn_, ScreenOperations::kBlank, protectedAttr_);
    SetProtected(cell, true);
  }
}

void Prime25::SetProtectedAttribute(int32_t code) {
  protectedAttrCode_ = code;
  protectedAttr_ = Attr(AttributeFlags(code));
  screen_.KeepOnWrite(true, false, false);
  FillRuns({0, 0}, At(Cells() - 1), 0, protectedAttr_, 1);
  screen_.KeepOnWrite(false, false, false);
}

}  // namespace ql::prime25
