// Blocks of pixels copied straight between the image surfaces two contexts
// draw on: the scanlines moved with memmove, as a terminal moving rows of
// its back buffer and copying it to its window needs, without the
// toolkit's per-call work; and blocks filled with one colour the same way,
// as a terminal filling the backgrounds of its cells needs.
#pragma once

#include <cairo.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <cstdint>

namespace ql::gui {

// Copies the block at (sourceX, sourceY) of `from` to `block` of `to`, the
// part of it inside `clip`; false (nothing copied) unless both contexts
// draw through cairo on image surfaces of one pixel format, untransformed.
bool CopyPixels(wxDC& to, const wxRect& block, const wxRect& clip, wxDC& from, int sourceX, int sourceY);
// Fills the block (the part inside the surface) with the opaque colour,
// whatever clip the context has; false (nothing filled) unless the context
// draws through cairo on an image surface, untransformed.
bool FillPixels(wxDC& dc, const wxRect& block, const wxColour& colour);
// The same for a colour as 0xRRGGBB, as a terminal filling thousands of
// cell backgrounds a screen gives it, without making a toolkit colour.
bool FillPixels(wxDC& dc, const wxRect& block, uint32_t rgb);
// The image surface the context draws on when it can be read and written
// directly (four bytes a pixel, untransformed); null otherwise.
cairo_surface_t* PlainImage(wxDC& dc);

}  // namespace ql::gui
