// Module messages by which the kernel and other modules query the display:
// the host code of a character, and the field at a screen position.
#include "term3270/em3270.h"

namespace ql::ibm3270 {

// Answers other modules' queries about host codes, fields, cell attributes and the associated
// printer, and passes text to PutTextAt. The two queries by screen position read a 1-based row and
// column through pointers in the record and write their results through it as well, after testing
// each pointer and the range. They return 0 whether or not they wrote anything, so a caller can
// learn the outcome only from the outputs.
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
  // Row and column are inputs and outputs at once, so they are copied before the answer, the place
  // of the field's attribute, overwrites them.
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (row < 1 || column < 1 || row > partition->rows || column > partition->columns) return 0;
  const int32_t columns = partition->columns;
  const auto field = FieldAt((row - 1) * columns + column - 1);
  // Stays -1 when no field is found, which makes the colours below come from the default
  // attribute.
  int32_t attribute = -1;
  if (field) {
    // With 80 columns, an attribute in cell 79 is reported as row 1, column 80, and its data from
    // cell 80 as row 2, column 1.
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

int32_t Em3270::PrinterAssociation(Printer3270Record* record) {
  if (!record) return 0;
  // Holds once at least four bytes from request onwards lie inside the caller's record; a shorter
  // record gets neither printer nor request.
  if (record->size > offsetof(Printer3270Record, request) + 3) {
    record->printer = 0;
    record->request = 1;
    // The name is written only into a record that holds it.
    if (record->size >= sizeof(Printer3270Record)) {
      // The record receives a pointer into the settings, not a copy, so it is good only while
      // PrinterSession stays unchanged.
      record->name = settings3270_.UseAssociatedPrinter ? settings3270_.PrinterSession.c_str() : nullptr;
    }
  }
  // A larger record is reported back at the size known here; a smaller one keeps its own size.
  record->size = std::min<uint16_t>(record->size, sizeof(Printer3270Record));
  return 0;
}

int32_t Em3270::CellAttributeAt(CellAttributeRecord* record) {
  const Partition* partition = CurrentPartition();
  if (!record || !partition || !record->row || !record->column || !record->colour2 || !record->colour1 ||
      !record->flags) {
    return 0;
  }
  const int32_t row = *record->row;
  const int32_t column = *record->column;
  if (row < 1 || column < 1 || row > partition->rows || column > partition->columns) return 0;
  const int32_t position = (row - 1) * partition->columns + column - 1;
  const int32_t field = FieldContaining(position);
  // Unlike FieldAtPosition, this lays the cell's own character attribute over the field's display
  // attribute, so two cells of one field can give different answers. A negative field index
  // selects the attribute for no field.
  const CellAttr display =
      ApplyCharAttr(position, FieldDisplayAttribute(field >= 0 ? &partition->fields[field] : nullptr));
  *record->colour2 = display.colour2;
  *record->colour1 = display.colour1;
  *record->flags = display.flags;
  return 0;
}

int32_t Em3270::WriteTextMessage(const EmulationDataRecord* record) {
  const Partition* partition = CurrentPartition();
  if (!record || !partition || !record->text) return 0;
  // Row and column are 0-based here, in contrast to the queries above: row 1, column 0 on 80
  // columns is address 80.
  if (record->row < 0 || record->col < 0 || record->row >= partition->rows || record->col >= partition->columns) {
    return 0;
  }
  return PutTextAt(record->text, static_cast<size_t>(record->length), record->row * partition->columns + record->col);
}

}  // namespace ql::ibm3270
