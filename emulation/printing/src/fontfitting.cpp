#include "printing/fontfitting.h"

#include <algorithm>
#include <cmath>

namespace ql::printing {

namespace {

constexpr int32_t kPointsPerInch = 72;

// Logical units to the inch: twips, or the device's own.
int LogicalPerInch(ql::print::PrintDevice& device) {
  if (device.GetMapMode() == ql::print::MM_TWIPS) return 1440;
  return std::max(device.GetDeviceCaps(LOGPIXELSY), 1);
}

LONG AverageWidth(ql::print::PrintDevice& device) {
  TEXTMETRICW metrics{};
  device.GetTextMetricsW(&metrics);
  return metrics.tmAveCharWidth;
}

}  // namespace

LOGFONTW PrinterLogFont(const std::u16string& face, LONG height, LONG width, LONG weight, bool underline) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = weight;
  font.lfUnderline = underline ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  const size_t units = std::min(face.size(), std::size(font.lfFaceName) - 1);
  std::copy_n(face.begin(), units, font.lfFaceName);
  return font;
}

int32_t RealisedPointSize(ql::print::PrintDevice& device) {
  TEXTMETRICW metrics{};
  device.GetTextMetricsW(&metrics);
  return static_cast<int32_t>(
      std::lround(static_cast<double>(metrics.tmHeight) * kPointsPerInch / LogicalPerInch(device)));
}

SizedFont SelectFontWithin(ql::print::PrintDevice& device, const std::u16string& face, int32_t size, int32_t limit) {
  if (size <= 0) return {};
  const int dpi = LogicalPerInch(device);
  for (;; --size) {
    device.CreateFontIndirectW(PrinterLogFont(face, -size * dpi / kPointsPerInch));
    const int32_t realised = RealisedPointSize(device);
    if (size == 1 || realised <= limit) return {size, realised};
  }
}

FittedFont FitFontToCell(ql::print::PrintDevice& device, const std::u16string& face, int32_t cellWidth,
                         int32_t cellHeight) {
  FittedFont fitted;
  if (cellWidth <= 0 || cellHeight <= 0) return fitted;
  fitted.font = PrinterLogFont(face, cellHeight);
  device.CreateFontIndirectW(fitted.font);
  if (AverageWidth(device) > cellWidth * 51 / 50) {
    fitted.font = PrinterLogFont(face, 0, cellWidth);
    device.CreateFontIndirectW(fitted.font);
  }
  fitted.pointSize = std::max(RealisedPointSize(device), 1);
  return fitted;
}

}  // namespace ql::printing
