// The part of a printer configuration binding that the session's printer
// answers: the fonts made at a size and the columns and lines that fit,
// measured on the print device without starting a job, and the copy of
// the format Cancel restores. Each printer module derives its binding
// from it and adds its engine's format and properties.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "printing/configbinding.h"
#include "printing/devicepageoutput.h"

namespace ql::printing {

class DeviceConfigBinding : public PrinterConfigBinding {
 public:
  PageFormat& SavedFormat() override { return saved_; }

  // The active format's font at its size (the size obtained stored back)
  // and both maxima.
  void ApplyFormat() override;
  int32_t MaximumCpl() override { return maxCpl_; }
  int32_t MaximumLpp() override { return maxLpp_; }
  // Without a printer the format's own columns and lines fit, as a job
  // without a printer takes them.
  int32_t ColumnsThatFit(int32_t leftMargin, int32_t rightMargin) override;
  int32_t LinesThatFit(int32_t topMargin, int32_t bottomMargin) override;
  // Without a printer the size asked is the size obtained.
  int32_t MakeFonts(int32_t pointSize) override;
  // The face the printer chose for the font; the printer's default face
  // before a font was made or without a printer.
  std::u16string FontFaceName() override;
  // The user's measurement system; -1 when the system has none.
  int32_t MeasurementSystem() override;

 protected:
  // The session's printer; null for none.
  explicit DeviceConfigBinding(DevicePageOutput* device) : device_(device) {}

 private:
  DevicePageOutput* device_;
  PageFormat saved_;
  std::optional<PrintFontMeasure> font_;
  int32_t maxCpl_ = 0;
  int32_t maxLpp_ = 0;
};

}  // namespace ql::printing
