// A field's properties changed by the host's field commands, and the list's
// lookups by start.
#include "blockstore/field.h"
#include "blockstore/fieldlist.h"

namespace ql::block {

// Leaves implicit, reserved3, the type, the position and the length as they are.
void BlockField::ResetProperties() {
  o = d = n = a = mustEnter = mustFill = rightJustify = sentProtected = sentWhenModified = false;
  modified = isProtected = reserved1 = tabStop = reserved2 = false;
  attribute = kBlankAttr;
}

void BlockField::Modify(int32_t mode, uint16_t flagWord, uint32_t attributeFlags) {
  if (mode & kModifyReset) {
    ResetProperties();
    // A reset field ends up protected unless the protection or sent-when-modified steps below say
    // otherwise.
    isProtected = true;
  }
  if (mode & kModifyAddFlags) attribute.flags |= attributeFlags;
  // With both modes set the removal wins, as it runs second.
  if (mode & kModifyRemoveFlags) attribute.flags &= ~attributeFlags;
  if (mode & kModifyProtection) {
    isProtected = (flagWord & kFieldWordProtected) != 0;
    sentProtected = sentWhenModified = false;
  }
  if ((flagWord & kFieldWordSentProtected) && isProtected) sentProtected = true;
  if (flagWord & kFieldWordSentWhenModified) {
    sentWhenModified = true;
    // Overrides what the steps above set: a field sent when modified is unprotected and starts
    // unmodified.
    isProtected = sentProtected = modified = false;
  }
  if (flagWord & kFieldWordD) {
    d = true;
    n = false;
  }
  // A word with both bits ends with n set and d clear.
  if (flagWord & kFieldWordN) {
    d = false;
    n = true;
  }
  // These bits can turn a property on but not off; clearing takes a reset, which spares implicit.
  a = a || (flagWord & kFieldWordA);
  mustEnter = mustEnter || (flagWord & kFieldWordMustEnter);
  mustFill = mustFill || (flagWord & kFieldWordMustFill);
  rightJustify = rightJustify || (flagWord & kFieldWordRightJustify);
  if (mode & kModifyO) o = (flagWord & kFieldWordO) != 0;
  reserved1 = reserved1 || (flagWord & kFieldWordReserved1);
  tabStop = tabStop || (flagWord & kFieldWordTabStop);
  reserved2 = reserved2 || (flagWord & kFieldWordReserved2);
  implicit = implicit || (flagWord & kFieldWordImplicit);
}

bool BlockFieldList::StartsAt(int32_t page, int32_t row, int32_t column) const {
  const BlockField* field = FindAt(page, row, column);
  return field && field->startRow == row && field->startColumn == column;
}

// Any cell of the field will do, not just its start; of the attribute the flags alone are used.
bool BlockFieldList::Modify(int32_t page, int32_t row, int32_t column, int32_t mode, uint16_t flagWord,
                            const CellAttr& attribute) {
  BlockField* field = FindAt(page, row, column);
  if (!field) return false;
  field->Modify(mode, flagWord, attribute.flags);
  return true;
}

}  // namespace ql::block
