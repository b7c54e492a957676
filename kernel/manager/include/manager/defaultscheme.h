// The colours of the kernel's default colour scheme ("Terminal"): its
// palette and which palette entry each colour number takes. The default
// colour file is written from them.
#pragma once

#include <array>

#include "platform/win32types.h"

namespace ql {

// The sixteen palette colours: black, the dark colours blue, green, cyan,
// red, magenta and brown, light grey, dark grey and the bright colours.
inline constexpr std::array<COLORREF, 16> kDefaultPalette = {
    0x000000, 0x7F0000, 0x007F00, 0x7F7F00, 0x00007F, 0x7F007F, 0x007F7F, 0xDDDADD,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The palette entry of a colour number (0 to 255): each is its own entry,
// except that 1 to 7 take the bright colours 9 to 15 and 83 and 84 take 8.
int DefaultColourEntry(int colourNumber);

}  // namespace ql
