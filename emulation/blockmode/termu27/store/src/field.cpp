/*
 * Holds one field's extent, flags and colour, and answers where it lies and how it displays. The
 * list orders fields with Follows and SameStart and finds them with Contains, all comparing
 * positions in reading order. Flag records reach a field through the second constructor or, later,
 * through ApplyFlags, whose steps depend on their order.
 */
#include "t27store/field.h"

#include <tuple>

#include "api/fieldattr.h"

namespace ql::t27 {

// The end starts out equal to the start whatever length says; the extent has to be set separately.
BlockField::BlockField(int32_t page, int32_t row, int32_t column, int64_t length, const CellAttr& colour,
                       int32_t type, bool modified, bool isProtected, bool reserved1, bool tabStop, bool reserved2,
                       bool implicit)
    : page(page),
      startRow(row),
      startColumn(column),
      endRow(row),
      endColumn(column),
      length(length),
      colour(colour),
      type(type),
      modified(modified) {
  if (isProtected) flags |= kFieldProtected;
  if (reserved1) flags |= kFieldReserved1;
  if (tabStop) flags |= kFieldTabStop;
  if (reserved2) flags |= kFieldReserved2;
  if (implicit) flags |= kFieldImplicit;
}

BlockField::BlockField(int32_t page, int32_t row, int32_t column, const CellAttr& colour, bool modified,
                       const FieldFlagRecord& record)
    : flags(record.flags & kFieldAllFlags),
      introducer(record.introducer),
      page(page),
      startRow(row),
      startColumn(column),
      endRow(row),
      endColumn(column),
      length(0),
      colour(colour),
      modified(modified) {}

uint32_t BlockField::DisplayFlags() const {
  // The numeric attribute replaces the protected bit here rather than joining it.
  uint32_t value = Is(kFieldRightJustified) || Is(kFieldN) ? kFieldAttrNumeric : (flags & kFieldAttrProtected);
  if (Is(kFieldNoColour)) value |= kFieldAttrNoColour;
  if (Is(kFieldCellColour)) value |= kFieldAttrCellColour;
  // Reverse discards everything gathered above and skips emphasis.
  if (Is(kFieldReverse)) return kFieldAttrReverse;
  return Is(kFieldEmphasised) ? value | kFieldAttrEmphasised : value;
}

// Strict, so fields of one start do not follow each other and Settle leaves their order alone.
bool BlockField::Follows(const BlockField& other) const {
  return std::tie(page, startRow, startColumn) > std::tie(other.page, other.startRow, other.startColumn);
}

bool BlockField::SameStart(const BlockField& other) const {
  return page == other.page && startRow == other.startRow && startColumn == other.startColumn;
}

// Both ends count, and the span wraps over rows: a field from row 2, column 70 to row 3, column 5
// contains row 3, column 0 but not row 3, column 6.
bool BlockField::Contains(int32_t inPage, int32_t row, int32_t column) const {
  return page == inPage && std::tie(startRow, startColumn) <= std::tie(row, column) &&
         std::tie(row, column) <= std::tie(endRow, endColumn);
}

bool BlockField::Within(int32_t row, int32_t column, int32_t lastRow, int32_t lastColumn) const {
  return std::tie(startRow, startColumn) >= std::tie(row, column) &&
         std::tie(endRow, endColumn) <= std::tie(lastRow, lastColumn);
}

CellPosition BlockField::DataStart(int32_t width, bool skipAttributeCell) const {
  if (!skipAttributeCell) return Start();
  // With a width of 80, a start in column 79 gives column 0 of the next row; the row is not
  // checked against the memory's end.
  if (startColumn + 1 >= width) return {startRow + 1, 0};
  return {startRow, startColumn + 1};
}

void BlockField::ResetProperties() {
  flags &= kFieldImplicit;
  introducer = 0;
  modified = false;
  colour = kBlankAttr;
}

void BlockField::ApplyFlags(int32_t selector, const FieldFlagRecord& record, uint32_t colourFlags) {
  const uint32_t given = record.flags;
  // Reset comes first so that the later steps build on a blank, protected field.
  if (selector & kApplyReset) {
    ResetProperties();
    flags |= kFieldProtected;
  }
  if (selector & kApplyAddColour) colour.flags |= colourFlags;
  if (selector & kApplyRemoveColour) colour.flags &= ~colourFlags;
  if (selector & kApplyProtection) {
    flags &= ~(kFieldTransmitProtected | kFieldTransmitModified);
    if (given & kFieldProtected)
      flags |= kFieldProtected;
    else
      flags &= ~kFieldProtected;
  }
  // Tests the protection as the steps above left it, not as the record gives it.
  if ((given & kFieldTransmitProtected) && Is(kFieldProtected)) flags |= kFieldTransmitProtected;
  if (given & kFieldTransmitModified) {
    flags &= ~(kFieldProtected | kFieldTransmitProtected);
    flags |= kFieldTransmitModified;
    modified = false;
  }
  if (given & kFieldD) flags = (flags | kFieldD) & ~kFieldN;
  // Runs after the opposite case, so N wins when both are given.
  if (given & kFieldN) flags = (flags | kFieldN) & ~kFieldD;
  // These bits are only added; a record without them clears none.
  flags |= given & (kFieldA | kFieldMustEnter | kFieldMustFill | kFieldRightJustified);
  if (selector & kApplyO) flags = (flags & ~kFieldO) | (given & kFieldO);
  flags |= given & (kFieldReserved1 | kFieldTabStop | kFieldReserved2 | kFieldImplicit);
}

}  // namespace ql::t27
