/*
 * Draws a glyph once on an oversized scratch surface, measures its ink, and keeps the resulting
 * pixels in a map keyed by everything that affects them. A lookup hashes the look, returns a
 * stored cell, or draws and stores a new one; the caller then hands the pixels to the copy
 * routine, which clips them against the target. Entries are tied to a font by its address, so a
 * font must be forgotten before its memory can be reused.
 */
#include "glyphcells.h"

#include <algorithm>
#include <utility>

#include "glyphruns.h"

namespace ql::gui {
namespace {

// Cells are compared and copied as raw pixels, so the top byte is fixed: 0x102030 becomes
// 0xFF102030.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// The glyph drawn on a surface with a margin of a cell's size all round,
// so that ink outside the cell shows; its pixels when there is none, else
// how far the ink reaches out on either side.
bool DrawCell(cairo_scaled_font_t* face, double baseline, double scale, const GlyphCells::Look& look,
              GlyphCells::Cell& cell) {
  // For an 8 by 16 cell the margin is 16 and the surface 40 by 48, with the cell at (16, 16).
  const int margin = std::max(look.width, look.height);
  const int width = look.width + 2 * margin;
  const int height = look.height + 2 * margin;
  cairo_surface_t* surface = cairo_image_surface_create(look.format, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  const uint32_t back = Opaque(look.back);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const auto row = [&](int y) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); };
  for (int y = 0; y < height; ++y) std::fill_n(row(y), width, back);
  // The fill went around cairo, which has to be told before it draws on those pixels.
  cairo_surface_mark_dirty(surface);
  // As a run draws it: the same face, scale, colour and baseline, at a
  // whole pixel, so that the mask lands on the same pixels of the cell.
  cairo_t* cairo = cairo_create(surface);
  if (scale != 1.0) cairo_scale(cairo, scale, 1.0);
  cairo_set_scaled_font(cairo, face);
  cairo_set_source_rgb(cairo, ((look.text >> 16) & 0xFF) / 255.0, ((look.text >> 8) & 0xFF) / 255.0,
                       (look.text & 0xFF) / 255.0);
  // The transform multiplies x by the scale, so the margin is divided by it first: 16 at scale 0.8
  // is given as 20 and lands on 16 again.
  const cairo_glyph_t glyph{look.glyph, margin / scale, margin + baseline};
  cairo_show_glyphs(cairo, &glyph, 1);
  const bool drawn = cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  bool inside = true;
  for (int y = 0; y < height; ++y) {
    const uint32_t* pixels = row(y);
    const bool cellRow = y >= margin && y < margin + look.height;
    for (int x = 0; x < width; ++x) {
      // Ink is whatever differs from the background, so a glyph in the background's own colour
      // counts as staying inside.
      if (pixels[x] == back || (cellRow && x >= margin && x < margin + look.width)) continue;
      // Ink above or below the cell also rules out keeping the pixels, though inkLeft and inkRight
      // may then both stay 0.
      inside = false;
      if (x < margin) cell.inkLeft = std::max(cell.inkLeft, margin - x);
      // With margin 16 and width 8, ink at x = 24 is the first column past the cell and gives 1.
      if (x >= margin + look.width) cell.inkRight = std::max(cell.inkRight, x - margin - look.width + 1);
    }
    if (cellRow) cell.pixels.insert(cell.pixels.end(), pixels + margin, pixels + margin + look.width);
  }
  cairo_surface_destroy(surface);
  if (!inside) cell.pixels.clear();
  return drawn;
}

}  // namespace

size_t GlyphCells::LookHash::operator()(const Look& look) const {
  uint64_t hash = reinterpret_cast<uintptr_t>(look.font);
  for (const uint64_t value :
       {static_cast<uint64_t>(look.glyph), static_cast<uint64_t>(look.width) << 32 | static_cast<uint32_t>(look.height),
        static_cast<uint64_t>(look.text) << 32 | look.back, static_cast<uint64_t>(look.format)}) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15ULL;
    // Multiplication carries changes only towards the high bits; the shift brings them back down,
    // where bucket selection may need them.
    hash ^= hash >> 29;
  }
  return static_cast<size_t>(hash);
}

// The returned pointer survives later insertions, but not a clearing of the full cache or Forget
// for its font. A failed drawing is not stored, so the next call tries again.
const GlyphCells::Cell* GlyphCells::Find(FontObject& font, const Look& look) {
  if (const auto found = cells_.find(look); found != cells_.end()) return &found->second;
  // Must come before layoutBaseline is read below: loading the face is what sets it.
  cairo_scaled_font_t* face = ScaledFace(font);
  Cell cell;
  if (look.width <= 0 || look.height <= 0 || !face || !DrawCell(face, font.layoutBaseline, GlyphScale(font), look, cell)) return nullptr;
  if (cells_.size() >= kMostCells) cells_.clear();
  return &cells_.emplace(look, std::move(cell)).first->second;
}

void GlyphCells::Forget(const FontObject* font) {
  std::erase_if(cells_, [font](const auto& entry) { return entry.first.font == font; });
}

GlyphCells& ThreadGlyphCells() {
  // Never deleted, so a font destroyed while the process exits can still call Forget.
  static GlyphCells* cells = new GlyphCells;
  return *cells;
}

void CopyCell(cairo_surface_t* target, const std::vector<uint32_t>& cell, int width, int height, int x, int y,
              const wxRect& clip) {
  const wxRect area = wxRect(x, y, width, height)
                          .Intersect(clip)
                          .Intersect(wxRect(0, 0, cairo_image_surface_get_width(target),
                                            cairo_image_surface_get_height(target)));
  if (area.IsEmpty()) return;
  const int stride = cairo_image_surface_get_stride(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  // A cell's row is a few pixels: copied in place rather than by a call.
  for (int row = area.y; row < area.y + area.height; ++row) {
    auto* to = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride) + area.x;
    // Skips what was clipped off the cell's top and left: an 8 pixel wide cell at x = -3 starts at
    // its column 3 and copies 5 pixels.
    const uint32_t* from = cell.data() + static_cast<size_t>(row - y) * width + (area.x - x);
    for (int i = 0; i < area.width; ++i) to[i] = from[i];
  }
}

}  // namespace ql::gui
