#include "emulbase/screenoperations.h"

#include <algorithm>

namespace ql {

void ScreenOperations::SetTextMode(int32_t rows, int32_t columns) {
  rows_ = rows;
  columns_ = columns;
  kernel_.Call(kernel_.ExpScrSetTextMode, 0, uint64_t{0}, rows, columns);
}

void ScreenOperations::SetDisplayProperties(const DisplayPropertiesRecord& properties) const {
  kernel_.Call(kernel_.ExpScrSetProperties, 0, reinterpret_cast<uint64_t>(&properties), uint64_t{sizeof properties},
               uint64_t{0});
}

void ScreenOperations::ReadRowText(int32_t row, int32_t columns, char16_t* buffer, uint64_t size) const {
  ReadRowCells(row, columns, buffer, nullptr, size);
}

void ScreenOperations::ReadRowCells(int32_t row, int32_t columns, char16_t* characters, CellAttr* attributes,
                                    uint64_t size) const {
  kernel_.Call(kernel_.ExpScrReadTRegion, 0, row, 0, row, columns - 1, characters, size, attributes,
               attributes ? size : uint64_t{0});
}

// ---- erasing ----------------------------------------------------------------------

void ScreenOperations::ClearRows(int32_t first, int32_t last, const CellAttr& attribute, char16_t fill) const {
  kernel_.Call(kernel_.ExpScrClearScreen, 0, first, last, fill, &attribute);
}

void ScreenOperations::FillRegion(ScreenPosition first, ScreenPosition last, const CellAttr& attribute,
                                  const CellAttr& mask, char16_t fill) const {
  kernel_.Call(kernel_.ExpScrFillTRegion, 0, first.row, first.column, last.row, last.column, fill, &attribute, &mask);
}

void ScreenOperations::FillRect(ScreenPosition first, ScreenPosition last, const CellAttr& attribute, const CellAttr& mask,
                                char16_t fill) const {
  kernel_.Call(kernel_.ExpScrFillTRect, 0, first.row, first.column, last.row, last.column, fill, &attribute, &mask);
}

void ScreenOperations::EraseInLine(ScreenPosition at, EraseExtent extent, const CellAttr& attribute) const {
  switch (extent) {
    case EraseExtent::kToEnd:
      FillRect(at, {at.row, columns_ - 1}, attribute);
      break;
    case EraseExtent::kFromStart:
      FillRect({at.row, 0}, at, attribute);
      break;
    case EraseExtent::kAll:
      FillRect({at.row, 0}, {at.row, columns_ - 1}, attribute);
      break;
  }
}

void ScreenOperations::EraseInDisplay(ScreenPosition at, EraseExtent extent, const CellAttr& attribute) const {
  switch (extent) {
    case EraseExtent::kToEnd:
      FillRegion(at, {rows_ - 1, columns_ - 1}, attribute);
      break;
    case EraseExtent::kFromStart:
      FillRegion({0, 0}, at, attribute);
      break;
    case EraseExtent::kAll:
      ClearRows(0, rows_ - 1, attribute);
      break;
  }
}

// The fill character is written nowhere: the characters are kept.
void ScreenOperations::ModifyAttributes(ScreenPosition first, ScreenPosition last, const CellAttr& value,
                                        const CellAttr& mask) const {
  KeepOnWrite(true, false, false);
  FillRect(first, last, value, mask, u'\0');
  KeepOnWrite(false, false, false);
}

void ScreenOperations::KeepOnWrite(bool characters, bool attributes, bool lineAttributes) const {
  kernel_.Call(kernel_.ExpScrSetModifyMask, 0, int32_t{characters}, int32_t{attributes}, int32_t{lineAttributes});
}

// ---- scrolling, inserting and deleting ------------------------------------------------

void ScreenOperations::ScrollUp(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute,
                                char16_t fill) const {
  kernel_.Call(kernel_.ExpScrScrollUp, 0, top, bottom, lines, fill, &attribute);
}

void ScreenOperations::ScrollDown(int32_t top, int32_t bottom, int32_t lines, const CellAttr& attribute,
                                  char16_t fill) const {
  kernel_.Call(kernel_.ExpScrScrollDown, 0, top, bottom, lines, fill, &attribute);
}

void ScreenOperations::ScrollRect(ScreenPosition first, ScreenPosition last, ScrollDirection direction,
                                  int32_t count, const CellAttr& attribute, char16_t fill) const {
  if (direction == ScrollDirection::kUp || direction == ScrollDirection::kDown) {
    kernel_.Call(kernel_.ExpScrVScrollTRect, 0, first.row, first.column, last.row, last.column, fill, &attribute, count,
                 int32_t{direction == ScrollDirection::kDown});
    return;
  }
  // The kernel's codes of a horizontal scroll are those of a shift.
  const ShiftDirection shift = direction == ScrollDirection::kRight ? ShiftDirection::kTowardEnd
                                                                    : ShiftDirection::kTowardStart;
  kernel_.Call(kernel_.ExpScrHScrollTRect, 0, first.row, first.column, last.row, last.column, fill, &attribute, count,
               static_cast<int32_t>(shift));
}

void ScreenOperations::InsertLines(int32_t row, int32_t bottom, int32_t count, const CellAttr& attribute) const {
  ScrollDown(row, bottom, std::min(count, bottom - row + 1), attribute);
}

void ScreenOperations::DeleteLines(int32_t row, int32_t bottom, int32_t count, const CellAttr& attribute) const {
  ScrollUp(row, bottom, std::min(count, bottom - row + 1), attribute);
}

void ScreenOperations::ShiftRegion(ScreenPosition first, ScreenPosition last, ShiftDirection direction, int32_t cells,
                                   const CellAttr& attribute, char16_t fill) const {
  kernel_.Call(kernel_.ExpScrShiftTRegion, 0, first.row, first.column, last.row, last.column, fill, &attribute,
               cells, static_cast<int32_t>(direction));
}

void ScreenOperations::InsertCharacters(ScreenPosition at, int32_t lastColumn, int32_t cells,
                                        const CellAttr& attribute) const {
  ShiftRegion(at, {at.row, lastColumn}, ShiftDirection::kTowardEnd, cells, attribute);
}

void ScreenOperations::DeleteCharacters(ScreenPosition at, int32_t lastColumn, int32_t cells,
                                        const CellAttr& attribute) const {
  ShiftRegion(at, {at.row, lastColumn}, ShiftDirection::kTowardStart, cells, attribute);
}

// ---- the history, line attributes and the cursor -------------------------------------------

int32_t ScreenOperations::EnableHistory(int32_t on) const { return kernel_.Call(kernel_.ExpScrEnableHistory, 0, on); }

void ScreenOperations::CopyToHistory(int32_t first, int32_t last) const {
  kernel_.Call(kernel_.ExpScrCopyToHistory, 0, first, last);
}

void ScreenOperations::SetLineAttribute(int32_t first, int32_t last, uint8_t attribute) const {
  kernel_.Call(kernel_.ExpScrSetLineAttr, 0, first, last, attribute);
}

uint8_t ScreenOperations::LineAttribute(int32_t row) const {
  return kernel_.Call(kernel_.ExpScrGetLineAttr, uint8_t{0}, row);
}

ScreenPosition ScreenOperations::Clamp(int32_t row, int32_t column) const {
  return {std::clamp(row, 0, std::max(rows_ - 1, 0)), std::clamp(column, 0, std::max(columns_ - 1, 0))};
}

void ScreenOperations::ReadCursorDetails(CursorDetailsRecord& details) const {
  kernel_.Call(kernel_.ExpScrGetCursorDtls, 0, &details);
}

void ScreenOperations::SetCursorDetails(const CursorDetailsRecord& details) const {
  kernel_.Call(kernel_.ExpScrSetCursorDtls, 0, &details);
}

}  // namespace ql
