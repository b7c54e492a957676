// The kernel cell attribute of a 3270 display attribute. The engine's
// display flags say what a field or a character shows (highlighting,
// intensity, outlining) and also what kind of field it is (protected,
// numeric); a cell of the display carries only the first, in the bits of
// api/cellattr.h, so that no kind of field is painted as a line through or
// over its text. The kind of a field is told by the engine's fields.
#pragma once

#include <cstdint>

#include "api/cellattr.h"
#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

// What the engine's display flags show, they show in the cell bits of the
// same values.
static_assert(kShowBlink == kCellBlink && kShowUnderscore == kCellUnderline && kShowIntensified == kCellBold &&
              kShowReverse == kCellReverse && kShowNondisplay == kCellHidden);
static_assert(kShowOverlineLeft == kCellTopLeftHalf && kShowOverlineRight == kCellTopRightHalf &&
              kShowUnderlineLeft == kCellBottomLeftHalf && kShowUnderlineRight == kCellBottomRightHalf &&
              kShowLeftLine == kCellCentreLine && kShowDottedField == kCellBottomMark);

// The kinds of field, which have no cell bit: theirs would be overline and
// strike-through.
inline constexpr uint32_t kShownFieldKinds = kShowNumeric | kShowProtected;

inline CellAttr DisplayCell(CellAttr shown) {
  shown.flags &= ~kShownFieldKinds;
  return shown;
}

}  // namespace ql::ibm3270
