// The flag word the block-mode store keeps beside each cell's character and
// attribute: what the cell is to the fields, delimited areas, tab stops and
// graphics of a formatted screen. The store's own word; the display never
// sees it.
#pragma once

#include <cstdint>

namespace ql::block {

// The cell is the attribute cell that begins a field.
inline constexpr uint16_t kFlagFieldStart = 0x8000;
// The cell holds an embedded video attribute and shows as a blank.
inline constexpr uint16_t kFlagAttributeCell = 0x4000;
// The character is a code of the graphics set; attribute propagation leaves
// its attribute alone.
inline constexpr uint16_t kFlagGraphics = 0x2000;
// Read back with addresses as RS; the target of the backward search.
inline constexpr uint16_t kFlagMessageStart = 0x0800;
// A stop of the next and previous tab-stop searches.
inline constexpr uint16_t kFlagTabStop = 0x0400;
// Either bit: propagation ORs the highlight attribute into the cell's.
inline constexpr uint16_t kFlagHighlight = 0x0300;
// Derived: the cell lies after an area-start delimiter.
inline constexpr uint16_t kFlagInDelimitedArea = 0x0080;
// Copied from the definition of the cell's field.
inline constexpr uint16_t kFlagProtectedField = 0x0040;
// The cell opens a delimited (protected) area.
inline constexpr uint16_t kFlagAreaStart = 0x0020;
// The cell closes a delimited area and counts as protected itself.
inline constexpr uint16_t kFlagAreaEnd = 0x0010;
// Derived: set exactly when any of the protecting bits is.
inline constexpr uint16_t kFlagProtected = 0x0008;
// The data type of the cell's field.
inline constexpr uint16_t kFlagFieldType = 0x0007;

// The bits that make a cell protected.
inline constexpr uint16_t kProtectingFlags = kFlagInDelimitedArea | kFlagProtectedField | kFlagAreaEnd;
// The bits a field gives the cells it covers.
inline constexpr uint16_t kFieldFlags = kFlagProtectedField | kFlagFieldType;
// The bits attribute propagation carries from cell to cell.
inline constexpr uint16_t kCarriedFlags = kFlagInDelimitedArea | kFieldFlags;
// All that a held spread or layout changes in a flag word when it settles:
// the carried bits and the protection bit that follows them.
inline constexpr uint16_t kSpreadFlags = kCarriedFlags | kFlagProtected;
// Either delimiter.
inline constexpr uint16_t kDelimiterFlags = kFlagAreaStart | kFlagAreaEnd;

// The cells at which attribute propagation decides something; the cells
// without any of them are plain.
inline constexpr uint16_t kWalkDecidingFlags =
    kFlagFieldStart | kFlagAttributeCell | kDelimiterFlags | kFlagHighlight | kFlagGraphics;

// The flag word with its protected bit derived from the protecting bits.
constexpr uint16_t WithProtection(uint16_t flags) {
  return (flags & kProtectingFlags) ? static_cast<uint16_t>(flags | kFlagProtected)
                                    : static_cast<uint16_t>(flags & ~kFlagProtected);
}

}  // namespace ql::block
