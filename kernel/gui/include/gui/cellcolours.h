// The colours a cell is painted in, from its attribute, by the default
// colour scheme: the foreground is the second colour byte, the background
// the first, each a colour number of the scheme's palette; bold brightens a
// dark foreground, reverse swaps the two, hidden text takes the background.
#pragma once

#include "api/cellattr.h"
#include "platform/win32types.h"

namespace ql {

// Attribute flags the painter acts on.
inline constexpr uint32_t kCellBold = 0x04;
inline constexpr uint32_t kCellReverse = 0x10;

struct CellColours {
  COLORREF foreground;
  COLORREF background;
};

CellColours ColoursOf(const CellAttr& attribute);

}  // namespace ql
