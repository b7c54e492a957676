// The attribute of one screen cell and the line attributes of screen rows.
// Arrays of CellAttr cross the emulation modules' screen callbacks and are
// kept in the scroll-back history, so the record is packed to 6 bytes.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct CellAttr {
  uint32_t flags;
  uint8_t colour1;
  uint8_t colour2;
};
#pragma pack(pop)
static_assert(sizeof(CellAttr) == 6);

inline bool operator==(const CellAttr& a, const CellAttr& b) {
  return a.flags == b.flags && a.colour1 == b.colour1 && a.colour2 == b.colour2;
}

namespace ql {

// Flag bits the display model itself reads; every other bit is a visual
// attribute of the emulation module that is only copied, masked and compared.
inline constexpr uint32_t kCellHidden = 0x80;

// The visual attributes of the low byte, the attribute index whose bits the
// terminal window's attribute map and painter act on.
inline constexpr uint32_t kCellBlink = 0x01;
inline constexpr uint32_t kCellUnderline = 0x02;
inline constexpr uint32_t kCellBold = 0x04;
inline constexpr uint32_t kCellDim = 0x08;
inline constexpr uint32_t kCellReverse = 0x10;
inline constexpr uint32_t kCellOverline = 0x20;
inline constexpr uint32_t kCellStrikeOut = 0x40;
// Lines drawn along the cell: the halves of its top and bottom edges, a
// vertical line through its middle and a mark in the middle of its bottom
// edge.
inline constexpr uint32_t kCellTopLeftHalf = 0x100;
inline constexpr uint32_t kCellTopRightHalf = 0x200;
inline constexpr uint32_t kCellBottomLeftHalf = 0x400;
inline constexpr uint32_t kCellBottomRightHalf = 0x800;
inline constexpr uint32_t kCellCentreLine = 0x1000;
inline constexpr uint32_t kCellBottomMark = 0x2000;
// The start-of-message marker of a form-filling terminal: the cell where
// the next transmission starts.
inline constexpr uint32_t kCellMessageStart = 0x4000;
// Alone: the left half of a double-width character.
inline constexpr uint32_t kCellDoubleWidth = 0x10000;
// With kCellDoubleWidth: the right half of a double-width character; alone a
// continuation cell of another kind.
inline constexpr uint32_t kCellContinuation = 0x80000000;
inline constexpr uint32_t kCellRightHalf = kCellDoubleWidth | kCellContinuation;
// The cell is drawn with the wide-cell font, two columns of glyph in one
// cell.
inline constexpr uint32_t kCellWide = 0x80000;

// Attributes the display model writes by itself: the first sizing of an empty
// image, a reset and the clear before a resize; cells a resize adds to an
// image with content; decoded history cells of a line kept without
// attributes.
inline constexpr CellAttr kBlankAttr{0, 0, 15};
inline constexpr CellAttr kResizeAttr{0, 4, 7};
inline constexpr CellAttr kHistoryTextAttr{0, 8, 15};
// The write mask that keeps no flag of a cell: the value written replaces
// the cell's whole attribute.
inline constexpr CellAttr kWholeAttributeMask{0, 0, 15};

// The attribute print lines give the '+' that ends a line cut at the
// page's edge (the line links of the printer modules): the page output draws
// that character as the truncation marker.
inline constexpr uint32_t kTruncationMarkerFlag = 0x04;
inline constexpr CellAttr kTruncationMarkerAttr{kTruncationMarkerFlag, 0, 15};

// Line attribute bits of a screen row. A row with any of the first three
// bits shows half as many characters.
inline constexpr uint8_t kLineDoubleWidth = 0x01;
inline constexpr uint8_t kLineDoubleHeightTop = 0x02;
inline constexpr uint8_t kLineDoubleHeightBottom = 0x04;
inline constexpr uint8_t kLineWideMask = 0x07;
// Never on a screen row: marks a history line stored without attributes.
inline constexpr uint8_t kLineNoAttributes = 0x40;

}  // namespace ql
