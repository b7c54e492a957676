// Blocks of pixels copied straight between the image surfaces two contexts
// draw on: the scanlines moved with memmove, as a terminal moving rows of
// its back buffer and copying it to its window needs, without the
// toolkit's per-call work.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace ql::gui {

// Copies the block at (sourceX, sourceY) of `from` to `block` of `to`, the
// part of it inside `clip`; false (nothing copied) unless both contexts
// draw through cairo on image surfaces of one pixel format, untransformed.
bool CopyPixels(wxDC& to, const wxRect& block, const wxRect& clip, wxDC& from, int sourceX, int sourceY);

}  // namespace ql::gui
