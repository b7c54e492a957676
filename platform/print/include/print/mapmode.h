// The mapping modes of a print device: device units (MM_TEXT: from the
// printable area's corner, y growing down) or twips (MM_TWIPS: 1440 to the
// inch, y growing up, so that the page lies below y = 0). Devices keep
// their drawing in device units and convert what callers give and get.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/gdi.h"

namespace ql::print {

enum : int {
  MM_TEXT = 1,
  MM_TWIPS = 6,
};

class LogicalMapping {
 public:
  explicit LogicalMapping(int deviceDpi) : dpi_(deviceDpi > 0 ? deviceDpi : 1) {}

  // The previous mode; 0 (and no change) for a mode the device lacks.
  int Set(int mode) {
    if (mode != MM_TEXT && mode != MM_TWIPS) return 0;
    const int previous = mode_;
    mode_ = mode;
    return previous;
  }
  int Mode() const { return mode_; }
  bool Twips() const { return mode_ == MM_TWIPS; }

  // Positions.
  int DeviceX(int x) const { return Twips() ? Scale(x, dpi_, kTwipsPerInch) : x; }
  int DeviceY(int y) const { return Twips() ? -Scale(y, dpi_, kTwipsPerInch) : y; }
  int LogicalX(int x) const { return Twips() ? Scale(x, kTwipsPerInch, dpi_) : x; }
  int LogicalY(int y) const { return Twips() ? -Scale(y, kTwipsPerInch, dpi_) : y; }
  // Lengths (font heights and widths, metrics) keep their sign.
  int32_t DeviceLength(int32_t length) const { return Twips() ? Scale(length, dpi_, kTwipsPerInch) : length; }
  int32_t LogicalLength(int32_t length) const { return Twips() ? Scale(length, kTwipsPerInch, dpi_) : length; }
  // A logical font's height and width in device units.
  LOGFONTW DeviceFont(LOGFONTW font) const {
    font.lfHeight = DeviceLength(font.lfHeight);
    font.lfWidth = DeviceLength(font.lfWidth);
    return font;
  }
  // Metrics measured in device units, in logical ones.
  TEXTMETRICW LogicalMetrics(TEXTMETRICW metrics) const {
    for (LONG* field : {&metrics.tmHeight, &metrics.tmAscent, &metrics.tmDescent, &metrics.tmInternalLeading,
                        &metrics.tmExternalLeading, &metrics.tmAveCharWidth, &metrics.tmMaxCharWidth})
      *field = LogicalLength(*field);
    return metrics;
  }

 private:
  static constexpr int kTwipsPerInch = 1440;
  static int Scale(int64_t value, int64_t numerator, int64_t denominator) {
    return static_cast<int>(std::llround(static_cast<double>(value) * numerator / denominator));
  }

  int dpi_;
  int mode_ = MM_TEXT;
};

}  // namespace ql::print
