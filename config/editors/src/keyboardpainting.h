// How the keyboard picture draws a layout: fitted once to the picture,
// then each key as a small raised button (sunken when pressed, flat and
// grey when its entry is disabled) with the label of the layout's shift
// state, in text or as a drawn symbol.
#pragma once

#include <string_view>

#include "cfgeditors/keyboardmodel.h"
#include "platform/gdi.h"

namespace ql::cfg {

// Fits the layout (once: its scale and key rectangles stay, whatever the
// picture's size later) and makes its paint tools, then paints every key.
void PaintLayout(HDC dc, GKbLayout& layout, const RECT& client);

// A label longer than two characters in "<" and ">" names a symbol.
bool IsSymbolLabel(std::string_view label);

}  // namespace ql::cfg
