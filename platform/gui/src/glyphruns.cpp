/*
 * Loads a font's face through Pango on first use and draws its glyphs directly on the cairo
 * context behind a wx context. Character lookup, the scaled cairo face and run drawing all go
 * through the same lazy loader, which leaves the face and its baseline in the FontObject. Run
 * drawing reads that baseline, so it obtains the face first. Where there is no cairo context,
 * glyph drawing reports false, while block filling falls back to wx.
 */
#include "glyphruns.h"

#include <hb.h>
#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cmath>

#include "glyphcells.h"

namespace ql::gui {
namespace {

// A scale this close to 1 draws the face's own glyphs.
constexpr double kScaleTolerance = 0.05;

// The face as the font system loaded it, and the baseline of text laid
// out in it, made on first use.
PangoFont* LoadedFace(FontObject& font) {
  // A failed load is remembered as well, so the font map is not asked again for each character.
  if (font.pango || font.pangoFailed) return font.pango;
  const wxNativeFontInfo* native = font.font.GetNativeFontInfo();
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  if (native && native->description) {
    font.pango = pango_font_map_load_font(map, context, native->description);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, native->description);
    pango_layout_set_text(layout, "Xg", -1);
    // Pango measures in 1/1024 of a pixel: 15360 becomes a baseline 15 pixels below the text's
    // top.
    font.layoutBaseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    g_object_unref(layout);
  }
  // The loaded font has a reference of its own, released in the destructor, and outlives this
  // context.
  g_object_unref(context);
  font.pangoFailed = font.pango == nullptr || !PANGO_IS_CAIRO_FONT(font.pango);
  return font.pangoFailed ? nullptr : font.pango;
}

}  // namespace

cairo_t* NativeCairo(wxDC& dc) {
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  return graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
}

FontObject::~FontObject() {
  // Cached cells are keyed by this address, which a later font may be given.
  ThreadGlyphCells().Forget(this);
  if (pango) g_object_unref(pango);
}

uint32_t GlyphIndex(FontObject& font, char32_t code) {
  // The characters of most text are looked up once per font.
  uint32_t* known = code < font.firstGlyphs.size() ? &font.firstGlyphs[code] : nullptr;
  if (known && *known != FontObject::kUnknownGlyph) return *known;
  PangoFont* face = LoadedFace(font);
  hb_font_t* shaper = face ? pango_font_get_hb_font(face) : nullptr;
  hb_codepoint_t glyph = 0;
  if (!shaper || !hb_font_get_nominal_glyph(shaper, code, &glyph)) glyph = 0;
  // A missing glyph is stored as 0 too, which differs from kUnknownGlyph and so spares a second
  // lookup.
  if (known) *known = glyph;
  return glyph;
}

cairo_scaled_font_t* ScaledFace(FontObject& font) {
  PangoFont* face = LoadedFace(font);
  if (!face) return nullptr;
  // The scaled font belongs to the Pango font: callers must not destroy it, nor use it after the
  // FontObject is gone.
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(face));
  return scaled && cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS ? scaled : nullptr;
}

double GlyphScale(const FontObject& font) {
  // A scale of 1.04 is treated as 1, while 0.9 is applied as it is.
  return std::abs(font.horizontalScale - 1.0) > kScaleTolerance ? font.horizontalScale : 1.0;
}

bool DrawGlyphs(wxDC& dc, FontObject& font, const std::vector<PlacedGlyph>& glyphs, int y, const wxColour& colour) {
  cairo_t* cairo = NativeCairo(dc);
  cairo_scaled_font_t* scaled = cairo ? ScaledFace(font) : nullptr;
  if (!scaled) return false;
  const double scale = GlyphScale(font);
  // Kept between calls (drawing is for the GUI thread only): a screen is
  // painted in thousands of runs.
  static std::vector<cairo_glyph_t> placed;
  placed.resize(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i)
    placed[i] = cairo_glyph_t{glyphs[i].index, glyphs[i].x / scale, y + font.layoutBaseline};
  // The context is shared with wx, so the scale, face and colour set here must not outlast the
  // call.
  cairo_save(cairo);
  if (scale != 1.0) cairo_scale(cairo, scale, 1.0);
  cairo_set_scaled_font(cairo, scaled);
  cairo_set_source_rgb(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
  cairo_show_glyphs(cairo, placed.data(), static_cast<int>(placed.size()));
  cairo_restore(cairo);
  return true;
}

void FillBlock(wxDC& dc, const wxRect& block, const wxColour& colour) {
  cairo_t* cairo = NativeCairo(dc);
  if (!cairo) {
    // Without this the rectangle would also get an outline in the current pen. Pen and brush stay
    // set on the context afterwards.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(block);
    return;
  }
  cairo_save(cairo);
  // Replaces what is there instead of blending over it; the restore below brings back the previous
  // operator.
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
  cairo_rectangle(cairo, block.x, block.y, block.width, block.height);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

}  // namespace ql::gui
