/*
 * Works out the two colours a cell is painted with, applying bold, reverse and hidden in that
 * order.
 */
#include "gui/cellcolours.h"

#include <utility>

#include "manager/defaultscheme.h"

namespace ql {
namespace {

// The palette answers black for an entry it does not have.
COLORREF PaletteColour(int entry) {
  return entry >= 0 && entry < static_cast<int>(kDefaultPalette.size()) ? kDefaultPalette[entry] : 0;
}

constexpr int kDarkEntries = 8;

}  // namespace

CellColours ColoursOf(const CellAttr& attribute) {
  int foreground = DefaultColourEntry(attribute.colour2);
  const int background = DefaultColourEntry(attribute.colour1);
  // Bold lifts entry 1 to 9; entries from 8 up stay as they are.
  if ((attribute.flags & kCellBold) && foreground < kDarkEntries) foreground += kDarkEntries;
  CellColours colours{PaletteColour(foreground), PaletteColour(background)};
  if (attribute.flags & kCellReverse) std::swap(colours.foreground, colours.background);
  // Follows the swap, so hidden text takes the background that is really painted.
  if (attribute.flags & kCellHidden) colours.foreground = colours.background;
  return colours;
}

}  // namespace ql
