// Text cells kept as pixels: a terminal paints screens of the same few
// characters in the same few colours, and compositing each glyph anew
// costs far more than copying the cell it makes. A cell is drawn once by
// cairo, the glyph on its background exactly as a run would draw it, and
// copied from then on. Only a glyph whose ink stays inside its cell is
// kept: one that reaches out of it is drawn, and so are the neighbours it
// reaches into.
#pragma once

#include <cairo.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gdiobjects.h"

namespace ql::gui {

class GlyphCells {
 public:
  // What a cell looks like: the glyph of `font`'s face at the left of a
  // cell of `width` by `height` pixels with its top at the text's top, in
  // the text colour over the background (both 0xRRGGBB), on a surface of
  // `format`.
  struct Look {
    const FontObject* font = nullptr;
    uint32_t glyph = 0;
    int width = 0;
    int height = 0;
    uint32_t text = 0;
    uint32_t back = 0;
    cairo_format_t format = CAIRO_FORMAT_ARGB32;
    bool operator==(const Look&) const = default;
  };
  // A cell as drawn: its pixels, a row of `width` after another, when the
  // glyph's ink stays inside it; else none, and how far the ink reaches
  // out of it to the left and to the right.
  struct Cell {
    std::vector<uint32_t> pixels;
    int inkLeft = 0;
    int inkRight = 0;
  };
  // The cell, drawn on first use; null when the glyph cannot be drawn.
  const Cell* Find(FontObject& font, const Look& look);
  // The font is going: its cells go with it.
  void Forget(const FontObject* font);
  size_t Size() const { return cells_.size(); }

 private:
  struct LookHash {
    size_t operator()(const Look& look) const;
  };
  // Cells of every font and colour together; past this many the cache
  // starts again (a screen uses a few hundred).
  static constexpr size_t kMostCells = 8192;
  std::unordered_map<Look, Cell, LookHash> cells_;
};

// The cache of the GUI thread, which is the only one that draws.
GlyphCells& ThreadGlyphCells();

// The cell's pixels into the image surface with its top-left corner at
// (x, y), the part inside `clip` and the surface.
void CopyCell(cairo_surface_t* target, const std::vector<uint32_t>& cell, int width, int height, int x, int y,
              const wxRect& clip);

}  // namespace ql::gui
