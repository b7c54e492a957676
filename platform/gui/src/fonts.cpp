#include "fonts.h"

#include <pango/pangocairo.h>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>

#include "text/utf16.h"

namespace ql::gui {
namespace {

// The face of the terminal's text, and the names that stand for it.
constexpr char kDefaultFace[] = "DejaVu Sans Mono";
constexpr const char16_t* kDefaultFaceAliases[] = {u"qls1", u"QuillonSE", u"Quillon SE"};
// The character height of lfHeight 0.
constexpr int kDefaultPixelHeight = 16;

wxString FaceName(const LOGFONTW& logFont) {
  const std::u16string_view face(logFont.lfFaceName, ql::Length(logFont.lfFaceName) < LF_FACESIZE
                                                         ? ql::Length(logFont.lfFaceName)
                                                         : LF_FACESIZE);
  if (face.empty()) return kDefaultFace;
  for (const char16_t* alias : kDefaultFaceAliases)
    if (ql::EqualsNoCase(face, alias)) return kDefaultFace;
  return wxString::FromUTF8(ql::Utf16ToUtf8(face));
}

// A context to measure with: its own, never drawn on, made once wx runs and
// kept to the end of the process.
wxMemoryDC& MeasuringContext() {
  struct Measuring {
    wxBitmap bitmap{1, 1};
    wxMemoryDC dc{bitmap};
  };
  static Measuring* measuring = new Measuring;
  return measuring->dc;
}

// The font whose em is that many pixels high. (wx's own pixel size is a
// line height, not the em.)
wxFont FontOfPixelHeight(const LOGFONTW& logFont, int pixels) {
  wxFontInfo info(10);
  info.FaceName(FaceName(logFont))
      .Family(wxFONTFAMILY_MODERN)
      .Bold(logFont.lfWeight >= FW_BOLD)
      .Italic(logFont.lfItalic != 0)
      .Underlined(logFont.lfUnderline != 0)
      .Strikethrough(logFont.lfStrikeOut != 0);
  const wxFont font(info);
  if (!font.IsOk()) return font;
  wxNativeFontInfo native(*font.GetNativeFontInfo());
  pango_font_description_set_absolute_size(native.description, pixels * PANGO_SCALE);
  return wxFont(native);
}

// Ascent + descent of a font.
int CellHeight(const wxFont& font) {
  wxMemoryDC& dc = MeasuringContext();
  dc.SetFont(font);
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetTextExtent("Xg", &width, &height);
  return height;
}

// The largest character height whose cell fits the height asked for.
int PixelHeightForCell(const LOGFONTW& logFont, int cellHeight) {
  int low = 1;
  int high = cellHeight;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (CellHeight(FontOfPixelHeight(logFont, middle)) <= cellHeight)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

// The family the font system chose for the font.
std::u16string ChosenFace(const wxFont& font) {
  const wxNativeFontInfo* native = font.GetNativeFontInfo();
  if (!native || !native->description) return {};
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFont* loaded = pango_font_map_load_font(map, context, native->description);
  std::u16string face;
  if (loaded) {
    PangoFontDescription* actual = pango_font_describe(loaded);
    if (const char* family = pango_font_description_get_family(actual)) face = ql::Utf8ToUtf16(family);
    pango_font_description_free(actual);
    g_object_unref(loaded);
  }
  g_object_unref(context);
  return face;
}

}  // namespace

std::unique_ptr<FontObject> MakeFont(const LOGFONTW& logFont) {
  int pixels = kDefaultPixelHeight;
  if (logFont.lfHeight < 0) pixels = -logFont.lfHeight;
  if (logFont.lfHeight > 0) pixels = PixelHeightForCell(logFont, logFont.lfHeight);
  auto font = std::make_unique<FontObject>();
  font->logFont = logFont;
  font->font = FontOfPixelHeight(logFont, pixels);
  if (!font->font.IsOk()) return nullptr;

  wxMemoryDC& dc = MeasuringContext();
  dc.SetFont(font->font);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  wxCoord leading = 0;
  dc.GetTextExtent("Xg", &width, &height, &descent, &leading);
  font->ascent = height - descent;
  font->descent = descent;
  font->externalLeading = leading;
  font->averageWidth = logFont.lfWidth > 0 ? logFont.lfWidth : GlyphWidth(*font, "x");
  font->maximumWidth = std::max(font->averageWidth, GlyphWidth(*font, "W"));
  font->fixedPitch = GlyphWidth(*font, "i") == GlyphWidth(*font, "W");
  font->face = ChosenFace(font->font);
  return font;
}

int GlyphWidth(const FontObject& font, const wxString& glyph) {
  wxMemoryDC& dc = MeasuringContext();
  dc.SetFont(font.font);
  return dc.GetTextExtent(glyph).GetWidth();
}

TEXTMETRICW TextMetrics(const FontObject& font) {
  TEXTMETRICW metrics{};
  metrics.tmAscent = font.ascent;
  metrics.tmDescent = font.descent;
  metrics.tmHeight = font.ascent + font.descent;
  metrics.tmExternalLeading = font.externalLeading;
  metrics.tmAveCharWidth = font.averageWidth;
  metrics.tmMaxCharWidth = font.maximumWidth;
  metrics.tmWeight = font.logFont.lfWeight >= FW_BOLD ? FW_BOLD : FW_NORMAL;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFFFC;
  metrics.tmDefaultChar = 0x20;
  metrics.tmBreakChar = 0x20;
  metrics.tmItalic = font.logFont.lfItalic;
  metrics.tmUnderlined = font.logFont.lfUnderline;
  metrics.tmStruckOut = font.logFont.lfStrikeOut;
  // Outline fonts only; the pitch flag set means variable pitch.
  metrics.tmPitchAndFamily = TMPF_TRUETYPE | (font.fixedPitch ? 0 : TMPF_FIXED_PITCH);
  metrics.tmCharSet = font.logFont.lfCharSet;
  return metrics;
}

}  // namespace ql::gui
