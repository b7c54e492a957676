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

// A character attribute or field with this set shows graphic-escape
// characters.
inline constexpr uint8_t kCharSetGraphics = 0xF1;
// Shift-out and shift-in shown while the shift codes are shown.
inline constexpr char16_t kShownShiftOut = 0xE2F4;
inline constexpr char16_t kShownShiftIn = 0xE2F5;

// Cells that show their character in their field's attribute, as most do,
// have neither of these in their first word.
inline constexpr uint16_t kCellOwnDisplay = kCellFieldAttribute | kCellGraphicEscape;

// A cell attribute as one word, flags low and colours above as in memory.
// A redraw keeps the attribute of its run in this form: a packed record
// held in a local is stored and read back by its parts, and a read of what
// narrower stores have just written waits for them.
inline uint64_t AttrWord(const CellAttr& attribute) {
  return uint64_t{attribute.flags} | uint64_t{attribute.colour1} << 32 | uint64_t{attribute.colour2} << 40;
}

inline CellAttr AttrOfWord(uint64_t word) {
  return CellAttr{static_cast<uint32_t>(word), static_cast<uint8_t>(word >> 32), static_cast<uint8_t>(word >> 40)};
}

}  // namespace ql::ibm3270
