// Fonts from logical fonts, resolved through Pango and fontconfig, with
// the measures GetTextMetricsW reports.
#pragma once

#include <memory>

#include "gdiobjects.h"

namespace ql::gui {

// The font of a logical font: lfHeight > 0 is the cell height (ascent +
// descent), < 0 the character height, 0 the default; weight 700 and more
// is bold; an empty face, and the names of the terminal's own faces, give
// DejaVu Sans Mono.
std::unique_ptr<FontObject> MakeFont(const LOGFONTW& logFont);

// The metrics of a font as GetTextMetricsW gives them.
TEXTMETRICW TextMetrics(const FontObject& font);

// The width of a character's glyph in the font.
int GlyphWidth(const FontObject& font, const wxString& glyph);

}  // namespace ql::gui
