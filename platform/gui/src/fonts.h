// Fonts from logical fonts, resolved through Pango and fontconfig, with
// the measures GetTextMetricsW reports.
#pragma once

#include <memory>
#include <string_view>

#include "gdiobjects.h"

namespace ql::gui {

// The font of a logical font: lfHeight > 0 is the cell height (ascent +
// descent), < 0 the character height, 0 the default; lfWidth > 0 the
// average character width; weight 700 and more is bold. An empty face and
// "qls1" give DejaVu Sans Mono, "QuillonSE" and "Quillon SE" the drawn
// symbol face, "QuillonTestRaster" a face that is no outline font and comes
// in the cell heights 13, 16 and 20 only (the nearest is taken).
std::unique_ptr<FontObject> MakeFont(const LOGFONTW& logFont);

// The font of a wx font the toolkit made (a dialog's), measured as
// MakeFont measures its own.
std::unique_ptr<FontObject> FontOfWx(const wxFont& font);

// The metrics of a font as GetTextMetricsW gives them.
TEXTMETRICW TextMetrics(const FontObject& font);

// The width of a character in the font, its horizontal scale applied.
int GlyphWidth(const FontObject& font, char32_t code, const wxString& glyph);

// The characters of a UTF-16 text, each with the number of units it takes.
struct Glyph {
  char32_t code;
  wxString text;
  unsigned units;
};
std::vector<Glyph> Glyphs(std::u16string_view text);

}  // namespace ql::gui
