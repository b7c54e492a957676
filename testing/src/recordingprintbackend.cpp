#include "testing/recordingprintbackend.h"

#include "platform/errors.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

class RecordingDevice final : public ql::print::PrintDevice {
 public:
  RecordingDevice(const ql::print::PrinterChoice& printer, const RecordingPrintBackEnd& backEnd,
                  const RecordingPrintBackEnd::Geometry& geometry, std::vector<RecordedDocument>& documents)
      : device_(printer.device),
        toFile_(!ql::print::OutputFilePath(printer.output).empty()),
        backEnd_(backEnd),
        mapping_(geometry.dpi),
        geometry_(geometry),
        documents_(documents) {}

  int StartDocW(const ql::print::DOCINFOW& info) override {
    documents_.push_back({device_, info.lpszDocName ? info.lpszDocName : u"", {}, false, false, separatorPages_, {}});
    document_ = documents_.size() - 1;
    return static_cast<int>(documents_.size());
  }
  int StartPage() override {
    if (document_ == kNone || !Continue()) return 0;
    documents_[document_].pages.emplace_back();
    return 1;
  }
  int EndPage() override { return document_ == kNone || !Continue() ? 0 : 1; }
  int EndDocW() override {
    if (document_ == kNone || !Continue()) return 0;
    spoolerJob_ = 0;
    if (backEnd_.OutputFails()) {
      if (abortProc_) abortProc_(this, ql::print::SP_OUTOFDISK);
      documents_[document_].aborted = true;
      document_ = kNone;
      SetLastError(ERROR_DISK_FULL);
      return 0;
    }
    documents_[document_].ended = true;
    if (!toFile_) spoolerJob_ = static_cast<int>(document_ + 1);
    document_ = kNone;
    return 1;
  }
  int GetClipBox(RECT* rect) override {
    *rect = {0, 0, mapping_.LogicalX(geometry_.horzRes), mapping_.LogicalY(geometry_.vertRes)};
    return ql::print::SIMPLEREGION;
  }
  int SetMapMode(int mode) override { return mapping_.Set(mode); }
  int GetMapMode() override { return mapping_.Mode(); }
  int SetAbortProc(ql::print::ABORTPROC procedure) override {
    abortProc_ = procedure;
    return 1;
  }
  BOOL ResetDCW(const std::vector<uint8_t>& devMode) override {
    if (document_ != kNone) documents_[document_].resetDevMode = devMode;
    return TRUE;
  }
  void SetSeparatorPages(bool print) override { separatorPages_ = print; }
  int SpoolerJobId() override { return spoolerJob_; }
  int AbortDoc() override {
    if (document_ == kNone) return 0;
    documents_[document_].aborted = true;
    document_ = kNone;
    return 1;
  }
  BOOL CreateFontIndirectW(const LOGFONTW& font) override {
    // The font as it was asked for, in logical units.
    face_ = ql::View(font.lfFaceName);
    height_ = font.lfHeight;
    weight_ = font.lfWeight;
    underline_ = font.lfUnderline != 0;
    return TRUE;
  }
  BOOL GetTextMetricsW(TEXTMETRICW* metrics) override {
    *metrics = {};
    metrics->tmHeight = geometry_.charHeight;
    metrics->tmAscent = geometry_.charHeight * 4 / 5;
    metrics->tmDescent = geometry_.charHeight - metrics->tmAscent;
    metrics->tmAveCharWidth = geometry_.charWidth;
    metrics->tmMaxCharWidth = geometry_.charWidth;
    *metrics = mapping_.LogicalMetrics(*metrics);
    return TRUE;
  }
  std::u16string GetTextFaceW() override { return face_; }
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
    *position = position_;
    return TRUE;
  }
  // Runs are recorded in device units at their top left corner.
  BOOL TextOutW(int x, int y, LPCWSTR text, int count) override {
    if (document_ == kNone || documents_[document_].pages.empty()) return FALSE;
    if (align_ & ql::print::TA_UPDATECP) {
      x = position_.x;
      y = position_.y;
      position_.x = x + mapping_.LogicalLength(count * geometry_.charWidth);
    }
    int top = mapping_.DeviceY(y);
    if (align_ & ql::print::TA_BOTTOM) top -= geometry_.charHeight;
    documents_[document_].pages.back().runs.push_back({mapping_.DeviceX(x), top,
                                                       std::u16string(text, static_cast<size_t>(count)), face_,
                                                       height_, weight_, underline_});
    return TRUE;
  }
  int GetDeviceCaps(int index) override {
    switch (index) {
      case ql::print::HORZSIZE: return geometry_.horzRes * 254 / geometry_.dpi / 10;
      case ql::print::VERTSIZE: return geometry_.vertRes * 254 / geometry_.dpi / 10;
      case ql::print::HORZRES: return geometry_.horzRes;
      case ql::print::VERTRES: return geometry_.vertRes;
      case ql::print::PHYSICALOFFSETX:
      case ql::print::PHYSICALOFFSETY: return geometry_.offset;
      case LOGPIXELSX:
      case LOGPIXELSY: return geometry_.dpi;
      default: return 0;
    }
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The abort procedure lets the document go on; one it cancels is dropped.
  bool Continue() {
    if (!abortProc_ || abortProc_(this, 0)) return true;
    documents_[document_].aborted = true;
    document_ = kNone;
    SetLastError(ERROR_PRINT_CANCELLED);
    return false;
  }

  std::u16string device_;
  bool toFile_ = false;
  const RecordingPrintBackEnd& backEnd_;
  ql::print::ABORTPROC abortProc_ = nullptr;
  ql::print::LogicalMapping mapping_;
  bool separatorPages_ = true;
  int spoolerJob_ = 0;
  const RecordingPrintBackEnd::Geometry& geometry_;
  std::vector<RecordedDocument>& documents_;
  size_t document_ = kNone;
  std::u16string face_;
  LONG height_ = 0;
  LONG weight_ = 0;
  bool underline_ = false;
  UINT align_ = 0;
  POINT position_{0, 0};
};

class RecordingPrinter final : public ql::print::PrinterHandle {
 public:
  RecordingPrinter(std::u16string device, std::vector<RecordedRawJob>& jobs)
      : device_(std::move(device)), jobs_(jobs) {}

  DWORD StartDocPrinterW(DWORD level, const ql::print::DOC_INFO_1W& info) override {
    if (level != 1) return 0;
    jobs_.push_back({device_, info.pDocName ? info.pDocName : u"", info.pOutputFile ? info.pOutputFile : u"", {},
                     false});
    job_ = jobs_.size() - 1;
    return static_cast<DWORD>(jobs_.size());
  }
  BOOL WritePrinter(const void* bytes, DWORD count, DWORD* written) override {
    if (job_ == kNone) return FALSE;
    jobs_[job_].bytes.append(static_cast<const char*>(bytes), count);
    if (written) *written = count;
    return TRUE;
  }
  BOOL EndDocPrinter() override {
    if (job_ == kNone) return FALSE;
    jobs_[job_].ended = true;
    job_ = kNone;
    return TRUE;
  }
  BOOL ClosePrinter() override { return TRUE; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  std::u16string device_;
  std::vector<RecordedRawJob>& jobs_;
  size_t job_ = kNone;
};

}  // namespace

RecordingPrintBackEnd::RecordingPrintBackEnd() { ql::print::SetPrintBackEnd(this); }

RecordingPrintBackEnd::~RecordingPrintBackEnd() { ql::print::SetPrintBackEnd(nullptr); }

void RecordingPrintBackEnd::SetPrinters(std::set<std::u16string> printers, std::u16string defaultPrinter) {
  printers_ = std::move(printers);
  defaultPrinter_ = std::move(defaultPrinter);
}

bool RecordingPrintBackEnd::Exists(const ql::print::PrinterChoice& printer) const {
  if (!ql::print::OutputFilePath(printer.output).empty()) return true;
  if (!printer.device.empty() && (printers_.empty() || printers_.count(printer.device))) return true;
  SetLastError(ERROR_INVALID_PRINTER_NAME);
  return false;
}

std::unique_ptr<ql::print::PrinterHandle> RecordingPrintBackEnd::OpenPrinterW(const ql::print::PrinterChoice& printer) {
  if (!Exists(printer)) return nullptr;
  return std::make_unique<RecordingPrinter>(printer.device, rawJobs_);
}

std::unique_ptr<ql::print::PrintDevice> RecordingPrintBackEnd::CreateDCW(const ql::print::PrinterChoice& printer) {
  if (!Exists(printer)) return nullptr;
  return std::make_unique<RecordingDevice>(printer, *this, geometry_, documents_);
}

ql::print::SpoolerJobState RecordingPrintBackEnd::GetJobState(const std::u16string&, int jobId) {
  ++jobStateQueries_;
  if (jobId <= 0 || static_cast<size_t>(jobId) > documents_.size()) return ql::print::SpoolerJobState::Gone;
  const auto state = jobStates_.find(jobId);
  return state == jobStates_.end() ? ql::print::SpoolerJobState::Pending : state->second;
}

std::string RecordingPrintBackEnd::Describe() const {
  std::string text;
  for (const RecordedDocument& document : documents_) {
    text += "document " + ql::Utf16ToUtf8(document.name) + (document.ended ? " (ended)\n" : "\n");
    for (size_t page = 0; page < document.pages.size(); ++page) {
      text += " page " + std::to_string(page + 1) + "\n";
      for (const RecordedRun& run : document.pages[page].runs)
        text += "  (" + std::to_string(run.x) + "," + std::to_string(run.y) + ") \"" + ql::Utf16ToUtf8(run.text) +
                "\"\n";
    }
  }
  return text;
}

}  // namespace ql::testing
