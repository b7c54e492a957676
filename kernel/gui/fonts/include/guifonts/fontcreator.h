// Fonts fitted to a terminal cell: a font is asked for by face and made by
// trial, stepping the requested height and width by one pixel towards the
// cell until the measured font matches or a stop rule ends the search with
// the best candidate the fit mode admits. Each face remembers the sizes it
// has fitted, so a size asked for again costs one font creation. The search
// traces every step in the trace group "font".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace ql {

class TFontsOwner;

// What a font is asked for.
struct TFontRequest {
  // The factor by which the average character width of a face that is not
  // fixed-width is multiplied to give the width it takes in a cell.
  static constexpr float kDefaultWidthFactor = 3.68f;

  std::u16string faceName;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t bold = 0;
  uint8_t strikeout = 0;
  float widthFactor = kDefaultWidthFactor;
  // 1 for the fonts of screen-font slots, 0 for size probes.
  uint8_t slotFont = 0;
  // 1: a candidate must not exceed the cell in either dimension; 0: it must
  // cover the cell in both; any other value admits no candidate.
  int32_t fitMode = 1;
};

// One fitted size of a face: the size asked for, the logical height and
// width that produced the font, and the font's actual size.
struct FittedSize {
  int32_t keyHeight;
  int32_t keyWidth;
  int32_t logHeight;
  int32_t logWidth;
  int32_t actualHeight;
  int32_t actualWidth;
};

// Font types of a face.
inline constexpr int32_t kFontTypeNone = 0;
inline constexpr int32_t kFontTypeTrueType = 1;
inline constexpr int32_t kFontTypeOther = 2;

// What is known of a created font's face.
struct FontInfo {
  int32_t fontType = kFontTypeNone;
  uint8_t fixedWidth = 0;
  std::u16string actualFaceName;
};

// A face of the creator: the request that made it, what probing it found
// and the sizes fitted so far.
class TFontFace {
 public:
  TFontFace(TFontsOwner& owner, const TFontRequest& request);

  // The same face name (case-sensitive), style bytes, width factor and
  // slot-font flag; the fit mode does not count.
  bool Serves(const TFontRequest& request) const;
  // The entry whose key is exactly that size, or null.
  const FittedSize* FindFitted(int32_t height, int32_t width) const;
  // A font of the cached logical size (null when the system refuses it).
  HFONT CreateCached(const FittedSize& fitted);
  // A font fitted to the size under the fit mode; the size becomes its
  // actual size. Null for a face that cannot be made at all.
  HFONT CreateSized(int32_t& height, int32_t& width, int32_t fitMode);
  FontInfo Info() const;
  const std::vector<FittedSize>& Fitted() const { return fitted_; }

 private:
  void Probe();
  HFONT FindBestFit(int32_t& height, int32_t& width, int32_t fitMode);
  // The cell width of a font of these metrics.
  int32_t EffectiveWidth(const TEXTMETRICW& metrics) const;
  void RememberFit(const FittedSize& fitted);
  void Trace(int level, const char16_t* format, const auto&... args);
  void TraceFields(const TEXTMETRICW& metrics, const std::u16string& actualFace);

  TFontsOwner& owner_;
  TFontRequest request_;
  int32_t fontType_ = kFontTypeNone;
  uint8_t fixedWidth_ = 0;
  std::u16string actualFaceName_;
  LOGFONTW logFont_{};
  bool probed_ = false;
  std::vector<FittedSize> fitted_;
};

class TFontCreator {
 public:
  explicit TFontCreator(TFontsOwner& owner) : owner_(owner) {}
  TFontCreator(const TFontCreator&) = delete;
  TFontCreator& operator=(const TFontCreator&) = delete;

  // A font for the request fitted to the required size, owned by the
  // caller; null when none can be made. The actual size is written whenever
  // a font comes back and on every cache hit; the face's information when
  // asked for.
  HFONT CreateFont(const TFontRequest& request, int32_t height, int32_t width, int32_t& actualHeight,
                   int32_t& actualWidth, FontInfo* info = nullptr);
  const std::vector<std::unique_ptr<TFontFace>>& Faces() const { return faces_; }

 private:
  TFontFace& FindFace(const TFontRequest& request);

  TFontsOwner& owner_;
  std::vector<std::unique_ptr<TFontFace>> faces_;
};

}  // namespace ql
