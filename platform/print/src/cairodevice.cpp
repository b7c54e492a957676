/*
 * Draws a document with cairo into a PDF stream and delivers the result to a file or a CUPS queue.
 * Calls run StartDocW, StartPage, TextOutW, EndPage and at last EndDocW; document_ and inPage_
 * hold how far this has come, and a page or text call out of turn fails. Cairo hands the PDF bytes
 * to Take, which writes them to output_ or gathers them in pdf_. The file is committed, or the
 * queue's job created, only in EndDocW, so an aborted document never reaches the queue.
 */
#include "cairodevice.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cmath>
#include <string>

#include "cupsjob.h"
#include "pagesetup.h"
#include "platform/errors.h"
#include "platform/replacementfile.h"
#include "printerfont.h"
#include "text/utf16.h"

namespace ql::print {

namespace {

// document_ and context_ are set together in StartDocW and cleared together in CloseDocument.
// While a document is open, an empty documentPath_ means that it goes to the queue.
class CairoPrintDevice final : public PrintDevice {
 public:
  explicit CairoPrintDevice(const PrinterChoice& printer)
      : printer_(printer), page_(PageSetupOf(printer.devMode)), filePath_(OutputFilePath(printer.output)) {
    // Fonts are measured before a document exists: on a surface that keeps
    // nothing, in the same units as the pages.
    measureSurface_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    measure_ = cairo_create(measureSurface_);
    SetDeviceUnits(measure_);
  }
  // Aborting comes first: closing the document makes cairo call Take, which still uses this
  // object's members.
  ~CairoPrintDevice() override {
    if (document_) AbortDoc();
    cairo_destroy(measure_);
    cairo_surface_destroy(measureSurface_);
  }
  CairoPrintDevice(const CairoPrintDevice&) = delete;
  CairoPrintDevice& operator=(const CairoPrintDevice&) = delete;

  int StartDocW(const DOCINFOW& info) override;
  int StartPage() override;
  int EndPage() override;
  int EndDocW() override;
  int AbortDoc() override;
  // The size is converted with the mapping mode in force now; a later SetMapMode does not resize
  // the selected font. In MM_TWIPS a height of 240 is a sixth of an inch and becomes kDeviceDpi /
  // 6 units.
  BOOL CreateFontIndirectW(const LOGFONTW& font) override {
    font_ = PrinterFont(mapping_.DeviceFont(font));
    // With no document open the font waits in font_ until StartDocW applies it.
    if (context_) font_.Apply(context_);
    return TRUE;
  }
  BOOL GetTextMetricsW(TEXTMETRICW* metrics) override {
    if (!metrics) return Refuse(ERROR_INVALID_PARAMETER);
    *metrics = mapping_.LogicalMetrics(font_.Metrics(measure_));
    return TRUE;
  }
  std::u16string GetTextFaceW() override { return ql::Utf8ToUtf16(font_.Family()); }
  UINT SetTextAlign(UINT align) override {
    const UINT previous = align_;
    align_ = align;
    return previous;
  }
  BOOL MoveToEx(int x, int y, POINT* previous) override {
    if (previous) *previous = position_;
    position_ = {x, y};
    return TRUE;
  }
  BOOL GetCurrentPositionEx(POINT* position) override {
    if (!position) return Refuse(ERROR_INVALID_PARAMETER);
    *position = position_;
    return TRUE;
  }
  BOOL TextOutW(int x, int y, LPCWSTR text, int count) override;
  int GetDeviceCaps(int index) override;
  int GetClipBox(RECT* rect) override {
    if (!rect) return Refuse(ERROR_INVALID_PARAMETER);
    *rect = {0, 0, mapping_.LogicalX(GetDeviceCaps(HORZRES)), mapping_.LogicalY(GetDeviceCaps(VERTRES))};
    return SIMPLEREGION;
  }
  int SetMapMode(int mode) override { return mapping_.Set(mode); }
  int GetMapMode() override { return mapping_.Mode(); }
  int SetAbortProc(ABORTPROC procedure) override {
    abortProc_ = procedure;
    return 1;
  }
  BOOL ResetDCW(const std::vector<uint8_t>& devMode) override;
  void SetSeparatorPages(bool print) override { separatorPages_ = print; }
  int SpoolerJobId() override { return spoolerJob_; }

 private:
  static BOOL Refuse(DWORD error) {
    SetLastError(error);
    return FALSE;
  }
  static cairo_status_t Take(void* closure, const unsigned char* data, unsigned int length);
  // A PDF surface counts in points of 1/72 inch; the scale turns them into device units. The
  // translation comes after it, so the margin counts in device units too and (0, 0) lands on the
  // printable area's corner. Without metric hinting, advances are not rounded to whole units.
  static void SetDeviceUnits(cairo_t* context) {
    cairo_scale(context, 72.0 / kDeviceDpi, 72.0 / kDeviceDpi);
    cairo_translate(context, kPageMargin, kPageMargin);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
  }
  void CloseDocument();
  // Asks the abort procedure whether the document goes on; a document it
  // cancels is dropped.
  bool Continue();
  // The output failed: the abort procedure hears of it and the document
  // is dropped.
  void OutputFailed();

  PrinterChoice printer_;
  PageSetup page_;
  // The file of a "FILE:" output (or the document's own output); empty
  // for a CUPS queue.
  std::string filePath_;
  cairo_surface_t* measureSurface_ = nullptr;
  cairo_t* measure_ = nullptr;
  PrinterFont font_;
  UINT align_ = TA_NOUPDATECP;
  LogicalMapping mapping_{kDeviceDpi};
  // In logical units.
  POINT position_{0, 0};

  // The document being drawn.
  cairo_surface_t* document_ = nullptr;
  cairo_t* context_ = nullptr;
  std::string documentName_;
  std::string documentPath_;
  // The file of a document that goes to one, put in place when it ends.
  ql::ReplacementFile output_;
  // The whole PDF of a queue document, kept in memory until EndDocW sends it.
  std::string pdf_;
  // Set by Take and kept until the next StartDocW, so a failure during the final flush is still
  // seen once context_ is gone.
  bool writeFailed_ = false;
  bool inPage_ = false;
  // Counts the documents started on this device and gives StartDocW its result; it is unrelated to
  // spoolerJob_.
  int jobs_ = 0;
  ABORTPROC abortProc_ = nullptr;
  bool separatorPages_ = true;
  int spoolerJob_ = 0;
};

bool CairoPrintDevice::Continue() {
  if (!abortProc_ || abortProc_(this, 0)) return true;
  if (document_) AbortDoc();
  SetLastError(ERROR_PRINT_CANCELLED);
  return false;
}

void CairoPrintDevice::OutputFailed() {
  // The error is kept aside because the abort procedure and AbortDoc may both change it.
  const DWORD error = GetLastError();
  if (abortProc_) abortProc_(this, SP_OUTOFDISK);
  if (document_) AbortDoc();
  SetLastError(error);
}

// The page size of a PDF surface may change only before anything is drawn on the page, hence the
// refusal inside one. The copies come from page_ as well, and EndDocW reads them once for the
// whole job.
BOOL CairoPrintDevice::ResetDCW(const std::vector<uint8_t>& devMode) {
  if (inPage_) return Refuse(ERROR_INVALID_HANDLE);
  printer_.devMode = devMode;
  page_ = PageSetupOf(devMode);
  if (document_) cairo_pdf_surface_set_size(document_, page_.widthPoints, page_.heightPoints);
  return TRUE;
}

cairo_status_t CairoPrintDevice::Take(void* closure, const unsigned char* data, unsigned int length) {
  auto* device = static_cast<CairoPrintDevice*>(closure);
  if (device->output_.Descriptor() >= 0) {
    // The error status stops cairo's output, and the flag lets EndPage and EndDocW report the
    // failure.
    if (!WriteAll(device->output_.Descriptor(), data, length)) {
      device->writeFailed_ = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
  } else {
    device->pdf_.append(reinterpret_cast<const char*>(data), length);
  }
  return CAIRO_STATUS_SUCCESS;
}

int CairoPrintDevice::StartDocW(const DOCINFOW& info) {
  if (document_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  documentName_ = info.lpszDocName ? ql::Utf16ToUtf8(info.lpszDocName) : std::string("Document");
  documentPath_ = filePath_;
  // An output given here replaces the device's own for this document only. Both "FILE:/tmp/a.pdf"
  // and "/tmp/a.pdf" lead to /tmp/a.pdf, while a relative "a.pdf" is refused.
  if (info.lpszOutput && *info.lpszOutput) {
    documentPath_ = OutputFilePath(info.lpszOutput);
    if (documentPath_.empty()) documentPath_ = ql::Utf16ToUtf8(info.lpszOutput);
    if (!documentPath_.starts_with('/')) {
      SetLastError(ERROR_BAD_PATHNAME);
      return 0;
    }
  }
  // Asked now so that an unknown queue fails before any page is drawn; the job itself is not
  // created until EndDocW.
  if (documentPath_.empty() && !CupsDestinationExists(ql::Utf16ToUtf8(printer_.device))) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return 0;
  }
  // The file must be open before the surface exists, since Take chooses between file and memory by
  // its descriptor.
  if (!documentPath_.empty() && !output_.Create(documentPath_)) return 0;
  pdf_.clear();
  writeFailed_ = false;
  document_ = cairo_pdf_surface_create_for_stream(&CairoPrintDevice::Take, this, page_.widthPoints,
                                                  page_.heightPoints);
  context_ = cairo_create(document_);
  SetDeviceUnits(context_);
  font_.Apply(context_);
  return ++jobs_;
}

// Cairo needs no call to begin a page, so only the flag changes, and only after the abort
// procedure has agreed.
int CairoPrintDevice::StartPage() {
  if (!document_ || inPage_) return Refuse(ERROR_INVALID_HANDLE);
  if (!Continue()) return 0;
  inPage_ = true;
  return 1;
}

int CairoPrintDevice::EndPage() {
  if (!inPage_) return Refuse(ERROR_INVALID_HANDLE);
  inPage_ = false;
  // Emits the page and leaves an empty one for the next. Cairo's errors stick to the context, so
  // the check below also catches those of earlier drawing.
  cairo_show_page(context_);
  if (cairo_status(context_) != CAIRO_STATUS_SUCCESS || writeFailed_) {
    SetLastError(ERROR_WRITE_FAULT);
    OutputFailed();
    return 0;
  }
  return Continue() ? 1 : 0;
}

void CairoPrintDevice::CloseDocument() {
  cairo_destroy(context_);
  context_ = nullptr;
  // Finishing writes the rest of the PDF through Take, so callers clear pdf_ and commit or discard
  // output_ only after this method.
  cairo_surface_finish(document_);
  cairo_surface_destroy(document_);
  document_ = nullptr;
  inPage_ = false;
}

int CairoPrintDevice::EndDocW() {
  if (!document_) return Refuse(ERROR_INVALID_HANDLE);
  spoolerJob_ = 0;
  // A page still open is emitted as if EndPage had been called.
  if (inPage_) cairo_show_page(context_);
  if (!Continue()) return 0;
  // Must come before the test of writeFailed_ and the commit, because the last bytes are written
  // here.
  CloseDocument();
  // A file that was there before is replaced only by a whole document.
  if (writeFailed_ || (!documentPath_.empty() && !output_.Commit())) {
    output_.Discard();
    if (abortProc_) abortProc_(this, SP_OUTOFDISK);
    return Refuse(ERROR_WRITE_FAULT);
  }
  if (!documentPath_.empty()) return 1;
  CupsJob job;
  const int id = job.Start(ql::Utf16ToUtf8(printer_.device), documentName_, CUPS_FORMAT_PDF, page_.copies,
                           separatorPages_);
  // If Write fails, Finish is skipped and the destructor of job cancels what was started.
  const bool sent = id > 0 && job.Write(pdf_.data(), pdf_.size()) && job.Finish();
  pdf_.clear();
  if (!sent) {
    const DWORD error = GetLastError();
    if (abortProc_) abortProc_(this, SP_OUTOFDISK);
    SetLastError(error);
    return 0;
  }
  spoolerJob_ = id;
  return 1;
}

int CairoPrintDevice::AbortDoc() {
  if (!document_) return Refuse(ERROR_INVALID_HANDLE);
  // Closing still produces PDF bytes, so the buffer and the file are dropped after it.
  CloseDocument();
  pdf_.clear();
  output_.Discard();
  return 1;
}

BOOL CairoPrintDevice::TextOutW(int x, int y, LPCWSTR text, int count) {
  if (!text || count < 0) return Refuse(ERROR_INVALID_PARAMETER);
  if (!inPage_) return Refuse(ERROR_INVALID_HANDLE);
  if (align_ & TA_UPDATECP) {
    x = position_.x;
    y = position_.y;
  }
  const std::string utf8 = ql::Utf16ToUtf8(std::u16string_view(text, static_cast<size_t>(count)));
  // The extents are in device units. In MM_TEXT with y = 100, an ascent of 29.6 puts the baseline
  // at 100 + 30 = 130; with TA_BOTTOM a descent of 7.3 puts it at 100 - 7 = 93.
  cairo_font_extents_t font{};
  cairo_font_extents(context_, &font);
  // The baseline: the ascent below a top, the descent above a bottom.
  const double baseline = (align_ & TA_BOTTOM) ? mapping_.DeviceY(y) - std::round(font.descent)
                                               : mapping_.DeviceY(y) + std::round(font.ascent);
  cairo_move_to(context_, mapping_.DeviceX(x), baseline);
  cairo_show_text(context_, utf8.c_str());
  // Selecting a font does not touch measure_, so it is applied here before measuring. An advance
  // of 50.4 units rounds to 50 and in MM_TEXT moves the position from x = 100 to 150; y stays.
  if (align_ & TA_UPDATECP) {
    cairo_text_extents_t extents{};
    font_.Apply(measure_);
    cairo_text_extents(measure_, utf8.c_str(), &extents);
    position_.x = x + mapping_.LogicalLength(static_cast<LONG>(std::lround(extents.x_advance)));
  }
  return TRUE;
}

// Computed from page_, so the answers follow ResetDCW. The margin is taken off on both sides: a
// printable width of 8 * kDeviceDpi units is 8 inches, and HORZSIZE gives 203 millimetres. An
// unknown index gives 0.
int CairoPrintDevice::GetDeviceCaps(int index) {
  switch (index) {
    case HORZSIZE: return static_cast<int>(std::lround(GetDeviceCaps(HORZRES) * 25.4 / kDeviceDpi));
    case VERTSIZE: return static_cast<int>(std::lround(GetDeviceCaps(VERTRES) * 25.4 / kDeviceDpi));
    case HORZRES: return DeviceUnits(page_.widthPoints) - 2 * kPageMargin;
    case VERTRES: return DeviceUnits(page_.heightPoints) - 2 * kPageMargin;
    case PHYSICALWIDTH: return DeviceUnits(page_.widthPoints);
    case PHYSICALHEIGHT: return DeviceUnits(page_.heightPoints);
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return kPageMargin;
    case LOGPIXELSX:
    case LOGPIXELSY: return kDeviceDpi;
    default: return 0;
  }
}

}  // namespace

// The queue is not looked up here; a wrong printer name shows only in StartDocW.
std::unique_ptr<PrintDevice> CreateCairoPrintDevice(const PrinterChoice& printer) {
  return std::make_unique<CairoPrintDevice>(printer);
}

}  // namespace ql::print
