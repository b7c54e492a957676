/*
 * Turns a logical font into a family, style and size once, in the constructor, and puts them on a
 * cairo context whenever Apply is called. A request for a cell height or a character width cannot
 * be met before the face is measured, so the constructor stores it and Apply scales the size on
 * the context. Metrics runs Apply first and then measures, which leaves this font selected on the
 * context it was given.
 */
#include "printerfont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "pagesetup.h"
#include "text/utf16.h"

namespace ql::print {

namespace {

constexpr double kDefaultPoints = 10;

cairo_font_slant_t Slant(bool italic) { return italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL; }
cairo_font_weight_t Weight(bool bold) { return bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL; }

LONG Round(double value) { return static_cast<LONG>(std::lround(value)); }

}  // namespace

std::string ResolveFamily(const std::u16string& face, bool bold, bool italic) {
  const std::string asked = face.empty() ? std::string("monospace") : ql::Utf16ToUtf8(face);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch expects a pattern that has been through both substitutions: the configured aliases
  // first, then defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The name asked for stands if fontconfig finds no match or the match has no family.
  std::string family = asked;
  FcChar8* found = nullptr;
  // The string found belongs to match, so it is copied into family before match is destroyed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
    family = reinterpret_cast<const char*>(found);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

PrinterFont::PrinterFont() : family_(ResolveFamily(u"", false, false)), size_(kDefaultPoints * kDeviceDpi / 72) {}

PrinterFont::PrinterFont(const LOGFONTW& font)
    : bold_(font.lfWeight >= FW_BOLD), italic_(font.lfItalic != 0) {
  const std::u16string face(font.lfFaceName, ql::Length(font.lfFaceName) < LF_FACESIZE
                                                   ? ql::Length(font.lfFaceName)
                                                   : LF_FACESIZE);
  family_ = ResolveFamily(face, bold_, italic_);
  if (font.lfHeight < 0) {
    // A negative height is the em size itself: -42 gives an em of 42 units.
    size_ = -static_cast<double>(font.lfHeight);
  } else if (font.lfHeight > 0) {
    // Only a trial size to measure at; Apply corrects it with cellHeight_.
    size_ = font.lfHeight;
    cellHeight_ = font.lfHeight;
  } else {
    // Ten points at 300 units per inch is 41.67 units. A width, if given, scales from this size in
    // Apply.
    size_ = kDefaultPoints * kDeviceDpi / 72;
    if (font.lfWidth > 0) width_ = font.lfWidth;
  }
}

void PrinterFont::Apply(cairo_t* context) const {
  cairo_select_font_face(context, family_.c_str(), Slant(italic_), Weight(bold_));
  cairo_set_font_size(context, size_);
  if (cellHeight_ > 0) {
    // The cell height asked for is ascent plus descent: scale the em to it.
    cairo_font_extents_t extents{};
    cairo_font_extents(context, &extents);
    const double cell = extents.ascent + extents.descent;
    // For a height of 48 and a face whose cell measures 54 at that size, the em becomes 48 * 48 /
    // 54, about 42.7, and the cell comes out at 48.
    if (cell > 0) cairo_set_font_size(context, size_ * cellHeight_ / cell);
  } else if (width_ > 0) {
    // The width asked for is the average character's advance: scale the
    // em to it.
    cairo_text_extents_t x{};
    cairo_text_extents(context, "x", &x);
    // With an 'x' 25 units wide at an em of 41.67, a width of 20 gives an em of about 33.3.
    if (x.x_advance > 0) cairo_set_font_size(context, size_ * width_ / x.x_advance);
  }
}

TEXTMETRICW PrinterFont::Metrics(cairo_t* context) const {
  Apply(context);
  cairo_font_extents_t font{};
  cairo_font_extents(context, &font);
  cairo_text_extents_t x{};
  cairo_text_extents(context, "x", &x);
  TEXTMETRICW metrics{};
  metrics.tmAscent = Round(font.ascent);
  metrics.tmDescent = Round(font.descent);
  // Summing the rounded parts keeps the height equal to ascent plus descent; rounding the sum by
  // itself could differ by one.
  metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
  double em = 0;
  cairo_matrix_t matrix{};
  cairo_get_font_matrix(context, &matrix);
  // Read back from the context because Apply may have scaled the em away from size_.
  em = matrix.yy;
  metrics.tmInternalLeading = std::max<LONG>(0, metrics.tmHeight - Round(em));
  metrics.tmExternalLeading = std::max<LONG>(0, Round(font.height) - metrics.tmHeight);
  // At least 1, even for a tiny font or an empty advance, so a caller can divide by it.
  metrics.tmAveCharWidth = std::max<LONG>(1, Round(x.x_advance));
  metrics.tmMaxCharWidth = std::max<LONG>(metrics.tmAveCharWidth, Round(font.max_x_advance));
  metrics.tmWeight = bold_ ? FW_BOLD : FW_NORMAL;
  metrics.tmDigitizedAspectX = kDeviceDpi;
  metrics.tmDigitizedAspectY = kDeviceDpi;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFFFC;
  metrics.tmDefaultChar = u'?';
  metrics.tmBreakChar = u' ';
  metrics.tmItalic = italic_ ? 1 : 0;
  // An outline face; fixed pitch is told by the flag being clear.
  metrics.tmPitchAndFamily = TMPF_TRUETYPE | TMPF_VECTOR | FF_MODERN;
  if (metrics.tmMaxCharWidth != metrics.tmAveCharWidth) metrics.tmPitchAndFamily |= TMPF_FIXED_PITCH;
  metrics.tmCharSet = DEFAULT_CHARSET;
  return metrics;
}

}  // namespace ql::print
