// The drawn symbol face: box drawing (U+2500 to U+257F), block elements
// (U+2580 to U+259F), the scan lines U+23BA to U+23BD and the kernel's
// private line-drawing codes U+E2E9 to U+E2F2 made of rectangles that fill
// the cell exactly, so that strokes meet those of the neighbouring cells on
// the same pixel rows and columns at any cell size.
#pragma once

#include <wx/dc.h>

#include <vector>

namespace ql::gui {

// Whether the face draws the character itself.
bool IsDrawnSymbol(char32_t code);

// What a drawn character is made of, in the cell's own pixels: filled
// rectangles, diagonal strokes (from, to, thickness) and shaded rectangles
// (a pixel pattern of the given density in quarters).
struct SymbolShape {
  struct Diagonal {
    wxPoint from;
    wxPoint to;
    int thickness;
  };
  struct Shade {
    wxRect rect;
    int quarters;
  };
  std::vector<wxRect> rects;
  std::vector<Diagonal> diagonals;
  std::vector<Shade> shades;
};

// The shape of a drawn character in a cell of that size; empty for a
// character the face does not draw.
SymbolShape ShapeOfSymbol(char32_t code, int width, int height);

// Draws the character into the cell in the colour.
void DrawSymbol(wxDC& dc, char32_t code, const wxRect& cell, const wxColour& colour);

}  // namespace ql::gui
