// A face of the font creator: probing it, and the search that fits its
// fonts to a cell.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "framework/debuglog.h"
#include "guifonts/fontcreator.h"
#include "guifonts/fontsowner.h"
#include "runtime/tracegroups.h"

namespace ql {
namespace {

constexpr WORD kFontTraceLevel = 4;
constexpr WORD kFontFieldsLevel = 6;
// The sizes a search works within.
constexpr int32_t kSmallestSize = 1;
constexpr int32_t kLargestSize = 400;
// A face that is no outline font is not searched below this cell.
constexpr int32_t kSmallestRasterHeight = 6;
constexpr int32_t kSmallestRasterWidth = 5;
// The logical height of the probe font.
constexpr LONG kProbeHeight = 8;
// Characters GetTextFaceW reads.
constexpr int kFaceUnits = 200;
// The characters measured at each attempt, for the trace.
constexpr int kMeasuredCount = 10;
constexpr char16_t kMeasuredChar = u'\u2500';
// The same actual size this many times after the first ends a search.
constexpr int32_t kMostRepeats = 3;
// Attempts counted before the one that ends a search.
constexpr int32_t kMostAttempts = 40;
constexpr char16_t kFixedWidthFaces[][11] = {u"Quillon SE", u"QuillonSE"};

std::u16string FaceOf(const LOGFONTW& logFont) {
  const auto end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  return std::u16string(std::begin(logFont.lfFaceName), end);
}

// The face the font selected into the context has, and its metrics.
std::u16string SelectedFace(HDC dc) {
  char16_t face[kFaceUnits] = {};
  GetTextFaceW(dc, kFaceUnits, face);
  return face;
}

// A font selected into a context for as long as the scope lasts.
class Selected {
 public:
  Selected(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
  ~Selected() {
    if (previous_) SelectObject(dc_, previous_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A context of a window (the screen's for none), released with the scope.
class WindowContext {
 public:
  explicit WindowContext(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowContext() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A step of one towards the target.
LONG StepTowards(int32_t actual, int32_t target) { return actual > target ? -1 : actual < target ? 1 : 0; }

}  // namespace

TFontFace::TFontFace(TFontsOwner& owner, const TFontRequest& request) : owner_(owner), request_(request) {
  logFont_.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
  logFont_.lfItalic = request.italic;
  logFont_.lfUnderline = request.underline;
  logFont_.lfStrikeOut = request.strikeout;
  logFont_.lfCharSet = DEFAULT_CHARSET;
  logFont_.lfOutPrecision = 0;
  logFont_.lfClipPrecision = 0;
  logFont_.lfQuality = 1;
  logFont_.lfPitchAndFamily = 0;
  request.faceName.copy(logFont_.lfFaceName, std::min<size_t>(request.faceName.size(), LF_FACESIZE - 1));
}

bool TFontFace::Serves(const TFontRequest& request) const {
  return request.faceName == request_.faceName && request.italic == request_.italic &&
         request.underline == request_.underline && request.bold == request_.bold &&
         request.strikeout == request_.strikeout && request.widthFactor == request_.widthFactor &&
         request.slotFont == request_.slotFont;
}

const FittedSize* TFontFace::FindFitted(int32_t height, int32_t width) const {
  for (const FittedSize& fitted : fitted_)
    if (fitted.keyHeight == height && fitted.keyWidth == width) return &fitted;
  return nullptr;
}

HFONT TFontFace::CreateCached(const FittedSize& fitted) {
  logFont_.lfHeight = fitted.logHeight;
  logFont_.lfWidth = fitted.logWidth;
  return CreateFontIndirectW(&logFont_);
}

FontInfo TFontFace::Info() const { return FontInfo{fontType_, fixedWidth_, actualFaceName_}; }

void TFontFace::Trace(int level, const char16_t* format, const auto&... args) {
  if (TDebugLog* log = owner_.FontTraceLog()) log->Print(static_cast<WORD>(level), kTraceFont, format, args...);
}

void TFontFace::Probe() {
  probed_ = true;
  const WindowContext desktop(nullptr);
  logFont_.lfHeight = kProbeHeight;
  logFont_.lfWidth = 0;
  HFONT font = CreateFontIndirectW(&logFont_);
  if (!font) return;
  TEXTMETRICW metrics{};
  std::u16string face;
  {
    const Selected selected(desktop.Get(), font);
    GetTextMetricsW(desktop.Get(), &metrics);
    face = SelectedFace(desktop.Get());
  }
  DeleteObject(font);
  fontType_ = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) ? kFontTypeTrueType : kFontTypeOther;
  // The system sets the pitch bit for fonts of variable pitch.
  fixedWidth_ = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 0 : 1;
  for (const char16_t* name : kFixedWidthFaces)
    if (face == name) fixedWidth_ = 1;
  actualFaceName_ = face;
}

HFONT TFontFace::CreateSized(int32_t& height, int32_t& width, int32_t fitMode) {
  if (!probed_) Probe();
  switch (fontType_) {
    case kFontTypeTrueType:
      return FindBestFit(height, width, fitMode);
    case kFontTypeOther:
      if (height < kSmallestRasterHeight && width < kSmallestRasterWidth) {
        height = kSmallestRasterHeight;
        width = kSmallestRasterWidth;
      }
      return FindBestFit(height, width, fitMode);
    default:
      return nullptr;
  }
}

int32_t TFontFace::EffectiveWidth(const TEXTMETRICW& metrics) const {
  if (fixedWidth_) return metrics.tmAveCharWidth;
  return static_cast<int32_t>(static_cast<float>(metrics.tmAveCharWidth) * request_.widthFactor);
}

void TFontFace::RememberFit(const FittedSize& fitted) {
  if (!FindFitted(fitted.keyHeight, fitted.keyWidth)) fitted_.push_back(fitted);
}

void TFontFace::TraceFields(const TEXTMETRICW& metrics, const std::u16string& actualFace) {
  TDebugLog* log = owner_.FontTraceLog();
  if (!log || !log->IsEnabled(kFontFieldsLevel, kTraceFont)) return;
  const LOGFONTW& lf = logFont_;
  const std::u16string logFace = FaceOf(lf);
  Trace(kFontFieldsLevel, u"Facename: %ls", actualFace);
  Trace(kFontFieldsLevel, u"LogFont.lfHeight: %ld", lf.lfHeight);
  Trace(kFontFieldsLevel, u"LogFont.lfWidth: %ld", lf.lfWidth);
  Trace(kFontFieldsLevel, u"LogFont.lfEscapement: %ld", lf.lfEscapement);
  Trace(kFontFieldsLevel, u"LogFont.lfOrientation: %ld", lf.lfOrientation);
  Trace(kFontFieldsLevel, u"LogFont.lfWeight: %ld", lf.lfWeight);
  Trace(kFontFieldsLevel, u"LogFont.lfItalic: %hu", lf.lfItalic);
  Trace(kFontFieldsLevel, u"LogFont.lfUnderline: %hu", lf.lfUnderline);
  Trace(kFontFieldsLevel, u"LogFont.lfStrikeOut: %hu", lf.lfStrikeOut);
  Trace(kFontFieldsLevel, u"LogFont.lfCharSet: %hu", lf.lfCharSet);
  Trace(kFontFieldsLevel, u"LogFont.lfOutPrecision: %hu", lf.lfOutPrecision);
  Trace(kFontFieldsLevel, u"LogFont.lfClipPrecision: %hu", lf.lfClipPrecision);
  Trace(kFontFieldsLevel, u"LogFont.lfQuality: %hu", lf.lfQuality);
  Trace(kFontFieldsLevel, u"LogFont.lfPitchAndFamily: %hu", lf.lfPitchAndFamily);
  Trace(kFontFieldsLevel, u"LogFont.lfFaceName: %ls", logFace);
  Trace(kFontFieldsLevel, u"TextMetrics.tmHeight: %ld", metrics.tmHeight);
  Trace(kFontFieldsLevel, u"TextMetrics.tmAscent: %ld", metrics.tmAscent);
  Trace(kFontFieldsLevel, u"TextMetrics.tmDescent: %ld", metrics.tmDescent);
  Trace(kFontFieldsLevel, u"TextMetrics.tmInternalLeading: %ld", metrics.tmInternalLeading);
  Trace(kFontFieldsLevel, u"TextMetrics.tmExternalLeading: %ld", metrics.tmExternalLeading);
  Trace(kFontFieldsLevel, u"TextMetrics.tmAveCharWidth: %ld", metrics.tmAveCharWidth);
  Trace(kFontFieldsLevel, u"TextMetrics.tmMaxCharWidth: %ld", metrics.tmMaxCharWidth);
  Trace(kFontFieldsLevel, u"TextMetrics.tmWeight: %ld", metrics.tmWeight);
  Trace(kFontFieldsLevel, u"TextMetrics.tmOverhang: %ld", metrics.tmOverhang);
  Trace(kFontFieldsLevel, u"TextMetrics.tmDigitizedAspectX: %ld", metrics.tmDigitizedAspectX);
  Trace(kFontFieldsLevel, u"TextMetrics.tmDigitizedAspectY: %ld", metrics.tmDigitizedAspectY);
  Trace(kFontFieldsLevel, u"TextMetrics.tmFirstChar: %4.4hx", metrics.tmFirstChar);
  Trace(kFontFieldsLevel, u"TextMetrics.tmLastChar %4.4hx", metrics.tmLastChar);
  Trace(kFontFieldsLevel, u"TextMetrics.tmDefaultChar %4.4hx", metrics.tmDefaultChar);
  Trace(kFontFieldsLevel, u"TextMetrics.tmBreakChar %4.4hx", metrics.tmBreakChar);
  Trace(kFontFieldsLevel, u"TextMetrics.tmItalic %hu", metrics.tmItalic);
  Trace(kFontFieldsLevel, u"TextMetrics.tmUnderlined %hu", metrics.tmUnderlined);
  Trace(kFontFieldsLevel, u"TextMetrics.tmStruckOut %hu", metrics.tmStruckOut);
  Trace(kFontFieldsLevel, u"TextMetrics.tmPitchAndFamily %hu", metrics.tmPitchAndFamily);
  Trace(kFontFieldsLevel, u"TextMetrics.tmCharSet %hu", metrics.tmCharSet);
}

HFONT TFontFace::FindBestFit(int32_t& height, int32_t& width, int32_t fitMode) {
  const int32_t h = std::clamp(height, kSmallestSize, kLargestSize);
  const int32_t w = std::clamp(width, kSmallestSize, kLargestSize);
  const WindowContext context(owner_.FontWindow());
  HDC dc = context.Get();
  Trace(kFontTraceLevel, u"FindBestFit(Required=(w=%d,h=%d), FaceName=%ls)--------------------------------------------",
        w, h, FaceOf(logFont_));
  if (TDebugLog* log = owner_.FontTraceLog()) log->Indent(1);

  logFont_.lfHeight = h;
  logFont_.lfWidth = w;
  int32_t bestDistance = std::numeric_limits<int32_t>::max();
  HFONT best = nullptr;
  FittedSize bestFit{};
  std::vector<std::pair<LONG, LONG>> attempted;
  int32_t attempts = 0;
  int32_t repeats = 0;
  std::pair<int32_t, int32_t> previous{0, 0};
  HFONT result = nullptr;

  for (;;) {
    HFONT font = CreateFontIndirectW(&logFont_);
    if (!font) {
      Trace(kFontTraceLevel, u"CreateFontIndirect : returned handle=0");
      break;
    }
    TEXTMETRICW metrics{};
    SIZE extent{};
    std::u16string actualFace;
    {
      const Selected selected(dc, font);
      GetTextMetricsW(dc, &metrics);
      actualFace = SelectedFace(dc);
      const std::u16string measured(kMeasuredCount, kMeasuredChar);
      GetTextExtentPointW(dc, measured.c_str(), kMeasuredCount, &extent);
    }
    Trace(kFontTraceLevel, u"TextExtentSize for %d characters = (%d, %d), 1 char = (%d, %d) : FaceName=%ls",
          kMeasuredCount, extent.cx, extent.cy, extent.cx / kMeasuredCount, extent.cy, actualFace);
    TraceFields(metrics, actualFace);
    Trace(kFontTraceLevel,
          u"TFontFace::FindBestFit : RequestedFaceName=%ls, ActualFaceName=%ls, Req=(w=%d,h=%d), Try=(%d,%d), "
          u"ActualMaxWidth=%d, Metrics.tmHeight=%d, FixedWidth=%d",
          FaceOf(logFont_), actualFace, w, h, logFont_.lfWidth, logFont_.lfHeight, metrics.tmAveCharWidth,
          metrics.tmHeight, (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 0 : 1);

    const FittedSize tried{metrics.tmHeight,       EffectiveWidth(metrics), logFont_.lfHeight,
                           logFont_.lfWidth,       metrics.tmHeight,        EffectiveWidth(metrics)};
    RememberFit(tried);
    if (tried.actualHeight == h && tried.actualWidth == w) {
      height = tried.actualHeight;
      width = tried.actualWidth;
      Trace(kFontTraceLevel, u"TFontFace::FindBestFit - found actual size");
      result = font;
      break;
    }

    const int32_t distance = std::abs(tried.actualWidth - w) + std::abs(tried.actualHeight - h);
    attempted.emplace_back(logFont_.lfHeight, logFont_.lfWidth);
    const bool admitted = (fitMode == 1 && tried.actualHeight <= h && tried.actualWidth <= w) ||
                          (fitMode == 0 && tried.actualHeight >= h && tried.actualWidth >= w);
    if (admitted && distance < bestDistance) {
      if (best) DeleteObject(best);
      best = font;
      bestFit = tried;
      bestDistance = distance;
    }

    logFont_.lfHeight += StepTowards(tried.actualHeight, h);
    logFont_.lfWidth += StepTowards(tried.actualWidth, w);
    Trace(kFontTraceLevel, u"TFontFace::FindBestFit - no match - will try (w=%d,h=%d) next", logFont_.lfWidth,
          logFont_.lfHeight);

    bool stop = false;
    if (logFont_.lfHeight < kSmallestSize || logFont_.lfWidth < kSmallestSize) {
      Trace(kFontTraceLevel, u"TFontFace::FindBestFit - height/width of 0 detected - exit.");
      stop = true;
    }
    const std::pair<int32_t, int32_t> actual{tried.actualHeight, tried.actualWidth};
    repeats = actual == previous ? repeats + 1 : 0;
    if (repeats >= kMostRepeats) {
      Trace(kFontTraceLevel, u"TFontFace::FindBestFit - endless loop type 1 detected - exit.");
      stop = true;
    }
    if (std::find(attempted.begin(), attempted.end(), std::pair{logFont_.lfHeight, logFont_.lfWidth}) !=
        attempted.end()) {
      Trace(kFontTraceLevel, u"TFontFace::FindBestFit - endless loop type 2 detected - exit.");
      stop = true;
    }
    if (attempts++ > kMostAttempts) {
      Trace(kFontTraceLevel, u"TFontFace::FindBestFit - endless loop type 3 detected - exit.");
      stop = true;
    }
    previous = actual;

    if (stop) {
      if (best) {
        height = bestFit.actualHeight;
        width = bestFit.actualWidth;
        Trace(kFontTraceLevel, u"TFontFace::FindBestFit - finished on inexact (best fit) size (w=%d,h=%d).",
              bestFit.actualWidth, bestFit.actualHeight);
        RememberFit(FittedSize{h, w, bestFit.logHeight, bestFit.logWidth, bestFit.actualHeight, bestFit.actualWidth});
        if (font != best) DeleteObject(font);
        result = best;
      } else {
        height = tried.actualHeight;
        width = tried.actualWidth;
        Trace(kFontTraceLevel, u"TFontFace::FindBestFit - finished on inexact (no best fit) size (w=%d,h=%d).",
              tried.actualWidth, tried.actualHeight);
        result = font;
      }
      break;
    }
    if (font != best) DeleteObject(font);
  }

  if (best && best != result) DeleteObject(best);
  Trace(kFontTraceLevel, u"FindBestFit() - exit! --------------------------------------");
  if (TDebugLog* log = owner_.FontTraceLog()) log->Indent(-1);
  return result;
}

}  // namespace ql
