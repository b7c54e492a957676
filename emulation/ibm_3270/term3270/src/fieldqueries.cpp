// Module messages by which the kernel and other modules query the display:
// the host code of a character, and the field at a screen position.
#include "term3270/em3270.h"

namespace ql::ibm3270 {

int32_t Em3270::HostCharacterMessage(WPARAM character, uint16_t* result) {
  if (result) *result = HostCharacterOf(static_cast<uint16_t>(character));
  return 0;
}

int32_t Em3270::FieldAtPosition(FieldAtPositionRecord* record) {
  const Partition* partition = CurrentPartition();
  if (!record || !partition || !record->row || !record->column || !record->dataRow || !record->dataColumn ||
      !record->length || !record->colour2 || !record->colour1 || !record->flags || !record->protectedBit ||
      !record->numericBit) {
    return 0;
  }
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (row < 1 || column < 1 || row > partition->rows || column > partition->columns) return 0;
  const int32_t columns = partition->columns;
  const auto field = FieldAt((row - 1) * columns + column - 1);
  int32_t attribute = -1;
  if (field) {
    attribute = field->attributeAddress;
    *record->row = attribute / columns + 1;
    *record->column = attribute % columns + 1;
    *record->dataRow = field->dataStart / columns + 1;
    *record->dataColumn = field->dataStart % columns + 1;
    *record->length = field->length;
    *record->protectedBit = field->flags & kFieldProtected;
    *record->numericBit = (field->flags & kFieldNumeric) ? 1 : 0;
  } else {
    // The whole screen is one field whose attribute stands before the first
    // cell.
    *record->row = 0;
    *record->column = 0;
    *record->dataRow = 1;
    *record->dataColumn = 1;
    *record->length = PositionCount();
    *record->protectedBit = 0;
    *record->numericBit = 0;
  }
  const CellAttr display = attribute >= 0 ? PositionDisplayAttribute(attribute) : Colours().defaultAttribute;
  *record->colour2 = display.colour2;
  *record->colour1 = display.colour1;
  *record->flags = display.flags;
  return 0;
}

}  // namespace ql::ibm3270
