#include "fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>

#include <algorithm>
#include <cmath>

#include "symbolface.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

// The face of the terminal's text, and the names that stand for it.
constexpr char kDefaultFace[] = "DejaVu Sans Mono";
constexpr char16_t kDefaultFaceAlias[] = u"qls1";
constexpr const char16_t* kSymbolFaceNames[] = {u"QuillonSE", u"Quillon SE"};
constexpr char16_t kTestRasterFace[] = u"QuillonTestRaster";
// The cell heights the raster stand-in comes in.
constexpr int kTestRasterHeights[] = {13, 16, 20};
// The character height of lfHeight 0.
constexpr int kDefaultPixelHeight = 16;

std::u16string_view FaceOf(const LOGFONTW& logFont) {
  const auto end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  return std::u16string_view(logFont.lfFaceName, static_cast<size_t>(end - std::begin(logFont.lfFaceName)));
}

FontObject::Face KindOf(std::u16string_view face) {
  for (const char16_t* name : kSymbolFaceNames)
    if (ql::EqualsNoCase(face, name)) return FontObject::Face::kDrawnSymbols;
  if (ql::EqualsNoCase(face, kTestRasterFace)) return FontObject::Face::kTestRaster;
  return FontObject::Face::kResolved;
}

// The family the font system is asked for.
wxString FamilyOf(const LOGFONTW& logFont, FontObject::Face kind) {
  const std::u16string_view face = FaceOf(logFont);
  if (kind != FontObject::Face::kResolved || face.empty() || ql::EqualsNoCase(face, kDefaultFaceAlias))
    return kDefaultFace;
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
wxFont FontOfPixelHeight(const wxString& family, const LOGFONTW& logFont, int pixels) {
  wxFontInfo info(10);
  info.FaceName(family)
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

// The largest character height whose cell fits the height asked for (1 at
// least).
int PixelHeightForCell(const wxString& family, const LOGFONTW& logFont, int cellHeight) {
  int low = 1;
  int high = std::max(cellHeight, 1);
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (CellHeight(FontOfPixelHeight(family, logFont, middle)) <= cellHeight)
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

// The raster stand-in's cell height nearest to the one asked for; of two
// as near, the smaller.
int NearestRasterHeight(int asked) {
  int best = kTestRasterHeights[0];
  for (int height : kTestRasterHeights)
    if (std::abs(height - asked) < std::abs(best - asked)) best = height;
  return best;
}

// The family the font system chose for the font, and whether it is an
// outline font.
void DescribeChosenFace(FontObject& font) {
  const wxNativeFontInfo* native = font.font.GetNativeFontInfo();
  if (!native || !native->description) return;
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFont* loaded = pango_font_map_load_font(map, context, native->description);
  if (loaded) {
    PangoFontDescription* actual = pango_font_describe(loaded);
    if (const char* family = pango_font_description_get_family(actual)) font.face = ql::Utf8ToUtf16(family);
    pango_font_description_free(actual);
    if (PANGO_IS_FC_FONT(loaded)) {
      FcBool outline = FcTrue;
      if (FcPatternGetBool(pango_fc_font_get_pattern(PANGO_FC_FONT(loaded)), FC_OUTLINE, 0, &outline) ==
          FcResultMatch)
        font.outline = outline == FcTrue;
    }
    g_object_unref(loaded);
  }
  g_object_unref(context);
}

// The width of a glyph as the face draws it, without the scale.
int NaturalWidth(const wxFont& font, const wxString& glyph) {
  wxMemoryDC& dc = MeasuringContext();
  dc.SetFont(font);
  return dc.GetTextExtent(glyph).GetWidth();
}

// The measures of a font whose wx font is made: its em `pixels` high, its
// cell `exactCell` high when that is not 0.
void MeasureFont(FontObject& font, int pixels, int exactCell) {
  const LOGFONTW& logFont = font.logFont;
  wxMemoryDC& dc = MeasuringContext();
  dc.SetFont(font.font);
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  wxCoord leading = 0;
  dc.GetTextExtent("Xg", &width, &height, &descent, &leading);
  font.ascent = height - descent;
  font.descent = descent;
  if (exactCell == 0 && logFont.lfHeight > 0 && height < logFont.lfHeight) {
    // A cell height asked for is the height given, as the largest face
    // that fits leaves it: the rows it does not fill go below the
    // baseline, so text keeps its place and nothing of it (an underscore,
    // a descender) lies outside the cell, where a clipped row would cut it.
    font.descent += logFont.lfHeight - height;
  }
  if (exactCell > 0 && height != exactCell) {
    // The cell is the one asked for: the face's descent share of it, the
    // rest above the baseline.
    font.descent = height > exactCell ? exactCell * descent / height : descent;
    font.ascent = exactCell - font.descent;
  }
  font.internalLeading = std::max(0, font.ascent + font.descent - pixels);
  font.externalLeading = leading;

  const int naturalAverage = std::max(1, NaturalWidth(font.font, "x"));
  font.averageWidth = logFont.lfWidth > 0 ? logFont.lfWidth : naturalAverage;
  font.horizontalScale = static_cast<double>(font.averageWidth) / naturalAverage;
  const int naturalMaximum = std::max(NaturalWidth(font.font, "W"), NaturalWidth(font.font, "M"));
  font.maximumWidth = std::max(font.averageWidth, static_cast<int>(std::lround(naturalMaximum * font.horizontalScale)));
  font.fixedPitch = NaturalWidth(font.font, "i") == NaturalWidth(font.font, "W");
}

}  // namespace

std::unique_ptr<FontObject> MakeFont(const LOGFONTW& logFont) {
  auto font = std::make_unique<FontObject>();
  font->logFont = logFont;
  font->kind = KindOf(FaceOf(logFont));
  const wxString family = FamilyOf(logFont, font->kind);
  // The drawn face and the raster stand-in fill the cell exactly.
  int exactCell = 0;
  if (font->kind == FontObject::Face::kTestRaster)
    exactCell = NearestRasterHeight(logFont.lfHeight != 0 ? std::abs(logFont.lfHeight) : kDefaultPixelHeight);
  else if (font->kind == FontObject::Face::kDrawnSymbols && logFont.lfHeight > 0)
    exactCell = logFont.lfHeight;

  int pixels = kDefaultPixelHeight;
  if (exactCell > 0)
    pixels = PixelHeightForCell(family, logFont, exactCell);
  else if (logFont.lfHeight < 0)
    pixels = -logFont.lfHeight;
  else if (logFont.lfHeight > 0)
    pixels = PixelHeightForCell(family, logFont, logFont.lfHeight);
  font->font = FontOfPixelHeight(family, logFont, pixels);
  if (!font->font.IsOk()) return nullptr;

  MeasureFont(*font, pixels, exactCell);
  switch (font->kind) {
    case FontObject::Face::kResolved:
      DescribeChosenFace(*font);
      break;
    case FontObject::Face::kDrawnSymbols:
      font->face = kSymbolFaceNames[0];
      break;
    case FontObject::Face::kTestRaster:
      font->face = kTestRasterFace;
      font->outline = false;
      break;
  }
  return font;
}

std::unique_ptr<FontObject> FontOfWx(const wxFont& wx) {
  if (!wx.IsOk()) return nullptr;
  auto font = std::make_unique<FontObject>();
  // A point is 96/72 of a pixel on the screens wx reports.
  const int pixels = std::max(1, static_cast<int>(std::lround(wx.GetFractionalPointSize() * 96.0 / 72.0)));
  font->logFont.lfHeight = -pixels;
  font->logFont.lfWeight = wx.GetWeight() >= wxFONTWEIGHT_BOLD ? FW_BOLD : FW_NORMAL;
  font->logFont.lfItalic = wx.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
  const std::u16string face = ql::Utf8ToUtf16(std::string(wx.GetFaceName().utf8_str()));
  face.copy(font->logFont.lfFaceName, std::min<size_t>(face.size(), LF_FACESIZE - 1));
  font->font = wx;
  MeasureFont(*font, pixels, 0);
  DescribeChosenFace(*font);
  return font;
}

int GlyphWidth(const FontObject& font, char32_t code, const wxString& glyph) {
  if (font.kind == FontObject::Face::kDrawnSymbols && IsDrawnSymbol(code)) return font.averageWidth;
  return static_cast<int>(std::lround(NaturalWidth(font.font, glyph) * font.horizontalScale));
}

std::vector<Glyph> Glyphs(std::u16string_view text) {
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < text.size();) {
    const char16_t unit = text[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    const char32_t code =
        pair ? 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00) : unit;
    glyphs.push_back(Glyph{code, wxString(wxUniChar(code)), pair ? 2u : 1u});
    i += pair ? 2 : 1;
  }
  return glyphs;
}

TEXTMETRICW TextMetrics(const FontObject& font) {
  TEXTMETRICW metrics{};
  metrics.tmAscent = font.ascent;
  metrics.tmDescent = font.descent;
  metrics.tmHeight = font.ascent + font.descent;
  metrics.tmInternalLeading = font.internalLeading;
  metrics.tmExternalLeading = font.externalLeading;
  metrics.tmAveCharWidth = font.averageWidth;
  metrics.tmMaxCharWidth = font.maximumWidth;
  metrics.tmWeight = font.logFont.lfWeight > 0 ? font.logFont.lfWeight : FW_NORMAL;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFFFC;
  metrics.tmDefaultChar = 0x20;
  metrics.tmBreakChar = 0x20;
  metrics.tmItalic = font.logFont.lfItalic ? 1 : 0;
  metrics.tmUnderlined = font.logFont.lfUnderline ? 1 : 0;
  metrics.tmStruckOut = font.logFont.lfStrikeOut ? 1 : 0;
  // As Windows sets them: the pitch flag set means variable pitch; outline
  // fonts are vector and TrueType fonts.
  BYTE pitch = font.fixedPitch ? BYTE{FF_MODERN} : BYTE{FF_SWISS} | BYTE{TMPF_FIXED_PITCH};
  if (font.outline) pitch |= BYTE{TMPF_TRUETYPE} | BYTE{TMPF_VECTOR};
  metrics.tmPitchAndFamily = pitch;
  metrics.tmCharSet = font.logFont.lfCharSet == DEFAULT_CHARSET ? BYTE{ANSI_CHARSET} : font.logFont.lfCharSet;
  return metrics;
}

}  // namespace ql::gui
