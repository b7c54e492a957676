// Removing and moving screen contents with the attribute shadow in step:
// the clears and erases (in protect mode only the unprotected cells), the
// clear screen, character insertion and deletion within the edit extent,
// line insertion and deletion, the scroll of the scrolling area, and the
// row copy and clear those use.
#include <algorithm>

#include "emulbase/cellshadow.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

constexpr auto kTowardStart = static_cast<int32_t>(ShiftDirection::kTowardStart);
constexpr auto kTowardEnd = static_cast<int32_t>(ShiftDirection::kTowardEnd);
constexpr uint8_t kWholeByte = 0xFF;

}  // namespace

// ---- clears -----------------------------------------------------------------------

// Cells of locked rows keep their contents; the region's shadow keeps only
// the row marker.
void FreeEx::ClearRegion(CellPosition from, CellPosition to, char16_t fill, uint8_t code) {
  MaskedRegionFill(screen_, cellFlags_, Width, {from.row, from.column}, {to.row, to.column}, 0, kShadowRowMarker, fill,
                   AttributeEntry(code & kShadowCode), kWriteMask);
  const int32_t first = CellIndex(from.row, from.column);
  const int32_t last = CellIndex(to.row, to.column);
  for (int32_t i = first; i <= last; ++i) cellFlags_[static_cast<size_t>(i)] &= kShadowRowMarker;
}

// In protect mode protected cells keep their contents too, and the shadow
// does not change.
void FreeEx::ClearUnprotected(CellPosition from, CellPosition to, char16_t fill, uint8_t code) {
  if (!modes_.Has(ModeFlags::kProtectMode)) {
    ClearRegion(from, to, fill, code);
    return;
  }
  MaskedRegionFill(screen_, cellFlags_, Width, {from.row, from.column}, {to.row, to.column}, 0,
                   kShadowProtected | kShadowRowMarker, fill, AttributeEntry(code & kShadowCode), kWriteMask);
}

void FreeEx::EraseToEnd(bool toScreenEnd, char16_t fill) {
  const CellPosition from{DisplayRow(cursor_.row), cursor_.column};
  const CellPosition to = toScreenEnd ? CellPosition{kLastRow, Width - 1} : CellPosition{from.row, Width - 1};
  ClearUnprotected(from, to, fill, 0);
  Epilogue();
}

// ESC :, SUB, ESC ;, ESC + and ESC ,: the page, then home.
void FreeEx::ClearPage(char16_t fill) {
  ClearUnprotected(pageStart_, pageEnd_, fill, 0);
  cursor_ = {0, 0};
  SkipProtected(Direction::kForward);
  Epilogue();
  MarkCursor();
}

// ESC *: always NUL, whatever Background says. The base also calls it once
// a newly chosen character-map set is loaded: the sets then show the new
// characters.
void FreeEx::ClearScreen(uint64_t, uint64_t, uint64_t) {
  RefreshTranslation();
  ClearRegion({0, 0}, {kLastRow, Width - 1}, u'\0', 0);
  modes_.Clear(ModeFlags::kWriteProtect);
  modes_.Clear(ModeFlags::kProtectMode);
  cursor_ = {0, 0};
  SkipProtected(Direction::kForward);
  screen_.SetLineAttribute(0, kStatusRow, 0);
  Epilogue();
  MarkCursor();
}

// ---- characters -------------------------------------------------------------------

int32_t FreeEx::InsertChars(int32_t count) {
  CellPosition to;
  const int32_t extent = EditExtent(to);
  if (extent <= 0 || count <= 0) return 0;
  const int32_t row = DisplayRow(cursor_.row);
  const int32_t first = CellIndex(row, cursor_.column);
  const uint8_t b = first == 0 ? screenAttribute_ : cellFlags_[static_cast<size_t>(first - 1)];
  const int32_t n = std::min(count, extent);
  const CellAttr attribute = AttributeEntry(b & kShadowCode);
  screen_.ShiftRegion({row, cursor_.column}, {DisplayRow(to.row), to.column}, ShiftDirection::kTowardEnd, n, attribute,
                      static_cast<char16_t>(InsertChar));
  // The opened cells take the attribute code of the cell before them, not
  // its protection: an insert at a field's start keeps the field's cells
  // unprotected. A locked row keeps its marker.
  ShiftShadowArea(cellFlags_, Width, row, cursor_.column, DisplayRow(to.row), to.column, kTowardEnd, n,
                  b & kShadowCode, static_cast<uint8_t>(~kShadowRowMarker));
  return n;
}

// The extent's last cell is filled with InsertChar and keeps its
// attribute.
void FreeEx::DeleteChar() {
  CellPosition to;
  if (EditExtent(to) <= 0) return;
  const int32_t row = DisplayRow(cursor_.row);
  const int32_t last = CellIndex(DisplayRow(to.row), to.column);
  const uint8_t b = last == 0 ? screenAttribute_ : cellFlags_[static_cast<size_t>(last)];
  const CellAttr attribute = AttributeEntry(b & kShadowCode);
  screen_.ShiftRegion({row, cursor_.column}, {DisplayRow(to.row), to.column}, ShiftDirection::kTowardStart, 1, attribute,
                      static_cast<char16_t>(InsertChar));
  ShiftShadowArea(cellFlags_, Width, row, cursor_.column, DisplayRow(to.row), to.column, kTowardStart, 1, b,
                  kWholeByte);
}

void FreeEx::InsertCharacter() {
  InsertChars(1);
  Epilogue();
}

void FreeEx::DeleteCharacter() {
  DeleteChar();
  Epilogue();
}

// ESC e p: until the settings are loaded again. No epilogue.
void FreeEx::SetInsertChar(const ControlParameters& parameters) { InsertChar = parameters.Final(); }

// ---- lines ------------------------------------------------------------------------

// The rows from the cursor's down move one down and the last host row is
// lost; the scrolling area's top does not count. Not in protect mode.
void FreeEx::InsertLine() {
  if (modes_.Has(ModeFlags::kProtectMode)) return;
  cursor_.column = 0;
  for (int32_t row = LastRow(); row > cursor_.row; --row) CopyRow(row, row - 1);
  ClearLine(cursor_.row, static_cast<char16_t>(InsertChar), 0);
  RepaintAttributes(0);
}

void FreeEx::DeleteLine() {
  if (modes_.Has(ModeFlags::kProtectMode)) return;
  cursor_.column = 0;
  for (int32_t row = cursor_.row; row < LastRow(); ++row) CopyRow(row, row + 1);
  ClearLine(LastRow(), static_cast<char16_t>(InsertChar), 0);
  RepaintAttributes(0);
}

void FreeEx::InsertLineControl() {
  InsertLine();
  Epilogue();
  MarkCursor();
}

void FreeEx::DeleteLineControl() {
  DeleteLine();
  Epilogue();
  MarkCursor();
}

// With every row in the line map the kernel scrolls the display rows; with
// locked rows the area's rows are copied one by one past them.
void FreeEx::ScrollArea(int32_t direction) {
  const bool up = direction == kScrollUp;
  const int32_t last = LastRow();
  if (scrollTop_ > last) return;
  if (rowCount_ == kDisplayRows) {
    const uint8_t c = (up ? cellFlags_.back() : screenAttribute_) & kShadowCode;
    const char16_t fill = static_cast<char16_t>(InsertChar);
    if (up)
      screen_.ScrollUp(scrollTop_, kLastRow, 1, AttributeEntry(c), fill);
    else
      screen_.ScrollDown(scrollTop_, kLastRow, 1, AttributeEntry(c), fill);
    ShiftShadowArea(cellFlags_, Width, scrollTop_, 0, kLastRow, Width - 1, up ? kTowardStart : kTowardEnd, Width, c,
                    kWholeByte);
    return;
  }
  int32_t cleared = 0;
  if (up) {
    for (int32_t row = scrollTop_ + 1; row <= last; ++row) CopyRow(row - 1, row);
    cleared = last;
  } else {
    for (int32_t row = last - 1; row >= scrollTop_; --row) CopyRow(row + 1, row);
    cleared = scrollTop_;
  }
  const int32_t first = CellIndex(DisplayRow(cleared), 0);
  const uint8_t before = first == 0 ? screenAttribute_ : cellFlags_[static_cast<size_t>(first - 1)];
  ClearLine(cleared, static_cast<char16_t>(InsertChar), before & kShadowCode);
}

// ---- rows -------------------------------------------------------------------------

void FreeEx::CopyRow(int32_t destination, int32_t source) {
  const int32_t from = DisplayRow(source);
  const int32_t to = DisplayRow(destination);
  ReadCells(from, 0, Width, rowValues_.data());
  WriteCells(to, 0, Width, rowValues_.data());
  std::copy_n(cellFlags_.begin() + CellIndex(from, 0), Width, cellFlags_.begin() + CellIndex(to, 0));
}

void FreeEx::ClearLine(int32_t row, char16_t fill, uint8_t code) {
  const int32_t displayRow = DisplayRow(row);
  screen_.FillRect({displayRow, 0}, {displayRow, Width - 1}, AttributeEntry(code & kShadowCode), kWriteMask, fill);
  std::fill_n(cellFlags_.begin() + CellIndex(displayRow, 0), Width, code);
}

void FreeEx::ReadCells(int32_t displayRow, int32_t column, int32_t count, uint32_t* values) {
  count = std::clamp(count, 0, kWide - std::clamp(column, 0, kWide));
  if (count == 0) return;
  rowCharacters_.fill(0);
  rowAttributes_.fill(CellAttr{});
  screen_.ReadRowCells(displayRow, column + count, rowCharacters_.data(), rowAttributes_.data(), kWide);
  for (int32_t i = 0; i < count; ++i) {
    const size_t cell = static_cast<size_t>(column + i);
    values[i] = rowCharacters_[cell] | static_cast<uint32_t>(AttributeCode(rowAttributes_[cell])) << 16;
  }
}

void FreeEx::WriteCells(int32_t displayRow, int32_t column, int32_t count, const uint32_t* values) {
  count = std::clamp(count, 0, kWide - std::clamp(column, 0, kWide));
  if (count == 0) return;
  for (int32_t i = 0; i < count; ++i) {
    rowCharacters_[static_cast<size_t>(i)] = static_cast<char16_t>(values[i] & 0xFFFF);
    rowAttributes_[static_cast<size_t>(i)] = AttributeEntry(static_cast<uint8_t>(values[i] >> 16 & kShadowCode));
  }
  screen_.WriteCells({displayRow, column}, {displayRow, column + count - 1}, rowCharacters_.data(),
                     rowAttributes_.data(), kWriteMask);
}

}  // namespace ql::freedom
