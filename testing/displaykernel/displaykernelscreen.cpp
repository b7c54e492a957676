// The screen callbacks onto the display model: each calls the one display
// operation the kernel's export of that name calls, with the rest of its
// arguments in order, the attribute records copied first (a missing one
// leaves the screen as it is); it answers that operation's result, or 0.
#include "display/display.h"
#include "framework/kernelerrors.h"
#include "testing/displaykernel.h"

namespace ql::testing {

uint64_t DisplayKernel::CopyScreenText(char16_t* buffer, uint64_t size) {
  return display_.CopyScreenText(buffer, size);
}

int32_t DisplayKernel::SetTextMode(int32_t rows, int32_t columns) { return display_.SetSize(rows, columns); }

int32_t DisplayKernel::SetLineAttr(int32_t firstRow, int32_t lastRow, uint8_t attribute) {
  display_.SetLineAttr(firstRow, lastRow, attribute);
  return TE_OK;
}

uint8_t DisplayKernel::GetLineAttr(int32_t row) { return display_.GetLineAttrMsg(row); }

int32_t DisplayKernel::MoveCursor(int32_t row, int32_t column) {
  display_.MoveCursor(row, column);
  return TE_OK;
}

int32_t DisplayKernel::GetCursorDetails(CursorDetailsRecord* record) {
  if (!record) return TE_NULLPOINTERACCESS;
  display_.GetCursorDetails(*record);
  return TE_OK;
}

int32_t DisplayKernel::SetCursorDetails(const CursorDetailsRecord* record) {
  if (!record) return TE_NULLPOINTERACCESS;
  const CursorDetailsRecord copy = *record;
  display_.SetCursorDetails(copy);
  return TE_OK;
}

int32_t DisplayKernel::ClearRows(int32_t firstRow, int32_t lastRow, char16_t fill, const CellAttr* attribute) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.ClearRows(firstRow, lastRow, fill, value);
  return TE_OK;
}

int32_t DisplayKernel::CopyToHistory(int32_t firstRow, int32_t lastRow) {
  display_.CopyToHistory(firstRow, lastRow);
  return TE_OK;
}

int32_t DisplayKernel::WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                                 const CellAttr* mask) {
  if (!attribute || !mask) return TE_NULLPOINTERACCESS;
  // The display reads both records before it stores the cell.
  display_.WriteChar(row, column, &character, *attribute, *mask);
  return TE_OK;
}

int32_t DisplayKernel::WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count,
                                   const CellAttr* attribute, const CellAttr* mask) {
  if (!attribute || !mask) return TE_NULLPOINTERACCESS;
  display_.WriteString(row, column, text, count, *attribute, *mask);
  return TE_OK;
}

int32_t DisplayKernel::ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.ScrollUp(top, bottom, lines, fill, value);
  return TE_OK;
}

int32_t DisplayKernel::ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill,
                                  const CellAttr* attribute) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.ScrollDown(top, bottom, lines, fill, value);
  return TE_OK;
}

int32_t DisplayKernel::FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                const CellAttr* attribute, const CellAttr* mask) {
  if (!attribute || !mask) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  const CellAttr maskValue = *mask;
  display_.FillRect(row1, column1, row2, column2, fill, value, maskValue);
  return TE_OK;
}

int32_t DisplayKernel::HScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                   const CellAttr* attribute, int32_t count, int32_t direction) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.HScrollRect(row1, column1, row2, column2, fill, value, count, direction);
  return TE_OK;
}

int32_t DisplayKernel::VScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                   const CellAttr* attribute, int32_t count, int32_t direction) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.VScrollRect(row1, column1, row2, column2, fill, value, count, direction);
  return TE_OK;
}

int32_t DisplayKernel::FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                  const CellAttr* attribute, const CellAttr* mask) {
  if (!attribute || !mask) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  const CellAttr maskValue = *mask;
  display_.FillRegion(row1, column1, row2, column2, fill, value, maskValue);
  return TE_OK;
}

int32_t DisplayKernel::ShiftRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                                   const CellAttr* attribute, int32_t count, int32_t direction) {
  if (!attribute) return TE_NULLPOINTERACCESS;
  const CellAttr value = *attribute;
  display_.ShiftRegion(row1, column1, row2, column2, fill, value, count, direction);
  return TE_OK;
}

int32_t DisplayKernel::ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                                uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) {
  return display_.ReadRect(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
}

int32_t DisplayKernel::ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                                  uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) {
  return display_.ReadRegion(row1, column1, row2, column2, characters, characterCount, attributes, attributeCount);
}

int32_t DisplayKernel::WriteRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                 const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  if (!mask) return TE_NULLPOINTERACCESS;
  const CellAttr maskValue = *mask;
  display_.WriteRect(row1, column1, row2, column2, characters, attributes, maskValue);
  return TE_OK;
}

int32_t DisplayKernel::WriteRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                                   const char16_t* characters, const CellAttr* attributes, const CellAttr* mask) {
  if (!mask) return TE_NULLPOINTERACCESS;
  const CellAttr maskValue = *mask;
  display_.WriteRegion(row1, column1, row2, column2, characters, attributes, maskValue);
  return TE_OK;
}

int32_t DisplayKernel::SetModifyMask(int32_t characters, int32_t attributes, int32_t lineAttributes) {
  display_.SetModifyMask(characters, attributes, lineAttributes);
  return TE_OK;
}

int32_t DisplayKernel::EnableHistory(int32_t on) { return display_.EnableHistory(on != 0) ? 1 : 0; }

int32_t DisplayKernel::SetProperties(uint64_t value1, uint64_t value2, uint64_t value3) {
  screenProperties = {value1, value2, value3};
  display_.ForwardProperties(value1, value2, value3);
  return TE_OK;
}

}  // namespace ql::testing
