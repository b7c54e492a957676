/*
 * Answers the dialogs' questions about fonts and room from the last font measure, kept in font_.
 * MakeFonts has to run before ColumnsThatFit and LinesThatFit, which work out the maxima from that
 * font and store them; while there is no font they fall back to the active format's own counts.
 */
#include "printing/deviceconfigbinding.h"

#include "printing/measurementsystem.h"

namespace ql::printing {

void DeviceConfigBinding::ApplyFormat() {
  PageFormat& format = ActiveFormat();
  // A stored size below 1 makes no font and returns 0, and the format then keeps its size.
  if (const int32_t obtained = MakeFonts(format.pointSize); obtained > 0) format.pointSize = obtained;
  ColumnsThatFit(format.leftMargin, format.rightMargin);
  LinesThatFit(format.topMargin, format.bottomMargin);
}

int32_t DeviceConfigBinding::MakeFonts(int32_t pointSize) {
  if (pointSize < 1) return 0;
  if (!device_) return pointSize;
  std::optional<PrintFontMeasure> measure = device_->MeasureFont(pointSize);
  // A printer that cannot be reached now keeps the font last made.
  if (!measure) return font_ ? font_->pointSize : pointSize;
  font_ = std::move(measure);
  return font_->pointSize;
}

int32_t DeviceConfigBinding::ColumnsThatFit(int32_t leftMargin, int32_t rightMargin) {
  maxCpl_ = font_ ? font_->Columns(leftMargin, rightMargin) : ActiveFormat().charactersPerLine;
  return maxCpl_;
}

int32_t DeviceConfigBinding::LinesThatFit(int32_t topMargin, int32_t bottomMargin) {
  maxLpp_ = font_ ? font_->Lines(topMargin, bottomMargin) : ActiveFormat().linesPerPage;
  return maxLpp_;
}

std::u16string DeviceConfigBinding::FontFaceName() { return font_ ? font_->face : std::u16string(kDefaultPrinterFace); }

int32_t DeviceConfigBinding::MeasurementSystem() {
  int32_t value = -1;
  return GetMeasurementSystem(value) ? value : -1;
}

}  // namespace ql::printing
