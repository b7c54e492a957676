// The printer's pages on a print device: the printer of the session's
// printer details (kernel message 4), its fonts and page geometry, and
// the line links drawn as lines with overprint, bold overstrike, underline
// runs and the truncation marker.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/globalmemory.h"
#include "print/printdevice.h"
#include "printing/abortregistry.h"
#include "printing/pageoutput.h"
#include "printing/spoolerjobwatch.h"

namespace ql::printing {

// The printer and font face of a printer-details block; none for a null
// or malformed block.
struct PrinterDetailsChoice {
  ql::print::PrinterChoice printer;
  std::u16string fontFace;
};
std::optional<PrinterDetailsChoice> ReadPrinterDetails(HGLOBAL block);
// The orientation a device mode sets (1 portrait, 2 landscape); 0 for none.
int32_t DevModeOrientation(const std::vector<uint8_t>& devMode);

// The face a printer prints with when its details name none.
inline constexpr const char16_t* kDefaultPrinterFace = u"Courier New";

// The print font at a size on a printer and the printable area it is laid
// out in, in twips: what a job's pages take with it.
struct PrintFontMeasure {
  // The size the device realises, never above the size asked.
  int32_t pointSize = 0;
  // The face the device chose.
  std::u16string face;
  int32_t characterWidth = 1;
  int32_t lineHeight = 1;
  int32_t printableWidth = 0;
  int32_t printableHeight = 0;
  // The characters (lines) that fit between two margins; 0 when the
  // margins leave no room.
  int32_t Columns(int32_t leftMargin, int32_t rightMargin) const;
  int32_t Lines(int32_t topMargin, int32_t bottomMargin) const;
};

class DevicePageOutput final : public PageOutput, private PrintAbortHandler {
 public:
  // The session's printer details (a block the page output frees).
  using DetailsSource = std::function<HGLOBAL()>;
  // Each job is a document of that name in the spooler.
  DevicePageOutput(DetailsSource details, std::u16string documentName)
      : details_(std::move(details)), documentName_(std::move(documentName)) {}
  ~DevicePageOutput() override;
  DevicePageOutput(const DevicePageOutput&) = delete;
  DevicePageOutput& operator=(const DevicePageOutput&) = delete;

  bool StartPrintJob(const JobLayout& layout, PageCapacity& capacity) override;
  int32_t PrintPages(LineLinks& links, int32_t cpl, int32_t lpp) override;
  bool EndPrintJob() override;
  void Abort() override { aborted_ = true; }
  int32_t PrinterOrientation() override;
  bool OutputFailed() const override { return outputFailed_; }
  void PollSpoolerJob() override { watch_.Poll(); }
  bool PrinterReplaced() override;
  int32_t PrintPlacedPage(const std::vector<PlacedText>& texts) override;
  int32_t BestFittingPointSize(const PageFormat& format) override;
  // The print font at a size (1 at least) as a job would make it, measured
  // on the open job's printer or, between jobs, on the session's printer
  // without starting a job; none without a printer.
  std::optional<PrintFontMeasure> MeasureFont(int32_t pointSize);

  // The spooler's job of the last document handed to a queue.
  const SpoolerJobWatch& JobWatch() const { return watch_; }

  // The face the device chose for the job's font, and the font's size.
  const std::u16string& ActualFace() const { return actualFace_; }
  int32_t PointSize() const { return pointSize_; }

 private:
  struct Font {
    LONG weight;
    bool underline;
  };
  // The abort procedure: a cancelled job's document is dropped at the
  // spooler's next call; an output that cannot be written ends the job.
  bool ContinuePrinting(int code) override;
  void ReleaseDevice();
  // The open job's device, or one made on the session's printer for a
  // measure (kept in `made`), with the face to print with; null without
  // a printer.
  ql::print::PrintDevice* MeasuringDevice(std::unique_ptr<ql::print::PrintDevice>& made, std::u16string& face);
  void SelectFont(const Font& font);
  // The job's font at a size, and the metrics, origins, clip box and
  // capacity that follow from it.
  void SetUpFont(int32_t pointSize);
  // With the host's format, one point smaller when its lines do not fit.
  void FitHostWidth(int32_t cpl);
  void DrawLine(const LineLink& link, int32_t x, int32_t y, int32_t cpl);
  void DrawRun(const std::u16string& text, size_t first, size_t count, int32_t& x, int32_t y);

  DetailsSource details_;
  std::u16string documentName_;
  std::unique_ptr<ql::print::PrintDevice> device_;
  JobLayout layout_;
  std::u16string face_;
  std::u16string actualFace_;
  LONG fontHeight_ = 0;
  int32_t pointSize_ = 0;
  int32_t characterSize_ = 0;
  int32_t charWidth_ = 1;
  int32_t lineHeight_ = 1;
  // Twips: the job's left and top margins (distances from the printable
  // area's corner) and the clip box's right and (negative) bottom.
  int32_t originX_ = 0;
  int32_t originY_ = 0;
  int32_t clipRight_ = 0;
  int32_t clipBottom_ = 0;
  int32_t maxCpl_ = 0;
  int32_t maxLpp_ = 0;
  int32_t charSpacing_ = 0;
  bool documentOpen_ = false;
  bool aborted_ = false;
  bool outputFailed_ = false;
  // The open job's printer as its details named it.
  ql::print::PrinterChoice jobPrinter_;
  std::u16string printerName_;
  SpoolerJobWatch watch_;
  // The overstrike rule: the last line drawn and whether it is bold now.
  struct DrawnLine {
    int32_t x = 0;
    int32_t y = 0;
    std::u16string text;
    std::vector<CellAttr> attrs;
  };
  std::optional<DrawnLine> previous_;
  bool boldActive_ = false;
};

}  // namespace ql::printing
