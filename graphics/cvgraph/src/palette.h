// The 16 colours that colour arguments index, as palette-relative colour
// references; any other index is black.
#pragma once

#include "platform/win32types.h"

namespace ql::gsc {

COLORREF PaletteColour(int index);

}  // namespace ql::gsc
