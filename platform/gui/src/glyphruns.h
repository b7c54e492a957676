// Text drawn straight through cairo: the glyphs of one face, each at the x
// it is given, in one call. The toolkit's own text drawing lays every
// character out afresh; this way the face's glyphs come from cairo's cache,
// which is what a terminal repainting screens of text needs.
#pragma once

#include <cairo.h>
#include <wx/dc.h>

#include <cstdint>
#include <vector>

#include "gdiobjects.h"

namespace ql::gui {

// The cairo context the wx context draws with, or null.
cairo_t* NativeCairo(wxDC& dc);

struct PlacedGlyph {
  uint32_t index;
  double x;
};

// The face's glyph of the character; 0 when the face lacks it (the toolkit
// then draws it from a face that has it).
uint32_t GlyphIndex(FontObject& font, char32_t code);
// The face's cairo font, unscaled; null when the face cannot be drawn
// through cairo.
cairo_scaled_font_t* ScaledFace(FontObject& font);
// The horizontal scale glyphs of the font are drawn with: 1 for a face
// close enough to the width asked for.
double GlyphScale(const FontObject& font);
// The glyphs in the colour, with the baseline where the toolkit puts it for
// text whose top is at y, and the font's horizontal scale applied; false
// (nothing drawn) when the context does not draw through cairo.
bool DrawGlyphs(wxDC& dc, FontObject& font, const std::vector<PlacedGlyph>& glyphs, int y, const wxColour& colour);
// The block filled with the colour, through cairo when the context draws
// through it.
void FillBlock(wxDC& dc, const wxRect& block, const wxColour& colour);

}  // namespace ql::gui
