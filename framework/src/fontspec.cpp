#include "framework/fontspec.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi.h"

namespace ql {

namespace {

constexpr LONG kNormalWeight = 400;
constexpr BYTE kOemCharSet = 255;
constexpr BYTE kStringPrecision = 1;
constexpr BYTE kStrokeClipping = 2;
constexpr BYTE kDraftQuality = 1;
constexpr BYTE kFixedPitchModern = 0x31;

// Vertical dots per inch of the context, or of the screen without one.
int64_t VerticalDpi(HDC dc) {
  if (dc) return GetDeviceCaps(dc, LOGPIXELSY);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

TFontSpec::TFontSpec(std::u16string_view faceName) : logFont{}, scale(1.0f) {
  logFont.lfWeight = kNormalWeight;
  logFont.lfCharSet = kOemCharSet;
  logFont.lfOutPrecision = kStringPrecision;
  logFont.lfClipPrecision = kStrokeClipping;
  logFont.lfQuality = kDraftQuality;
  logFont.lfPitchAndFamily = kFixedPitchModern;
  const size_t length = std::min<size_t>(faceName.size(), LF_FACESIZE - 1);
  std::copy_n(faceName.begin(), length, logFont.lfFaceName);
}

TFontSpec TFontSpec::FromLogFont(const LOGFONTW& logFont) {
  TFontSpec spec(u"");
  spec.logFont = logFont;
  return spec;
}

int PixelsToPoints(int pixels, HDC dc) {
  const int64_t dpi = VerticalDpi(dc);
  if (dpi <= 0) return 0;
  return static_cast<int>(std::llabs(pixels * int64_t{-72} / dpi));
}

int PointsToPixels(int points, HDC dc) { return static_cast<int>(points * VerticalDpi(dc) / 72); }

}  // namespace ql
