#include "testing/recordingprintbackend.h"

#include "platform/errors.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

class RecordingDevice final : public ql::print::PrintDevice {
 public:
  RecordingDevice(std::u16string device, const RecordingPrintBackEnd::Geometry& geometry,
                  std::vector<RecordedDocument>& documents)
      : device_(std::move(device)), geometry_(geometry), documents_(documents) {}

  int StartDocW(const ql::print::DOCINFOW& info) override {
    documents_.push_back({device_, info.lpszDocName ? info.lpszDocName : u"", {}, false, false});
    document_ = documents_.size() - 1;
    return static_cast<int>(documents_.size());
  }
  int StartPage() override {
    if (document_ == kNone) return 0;
    documents_[document_].pages.emplace_back();
    return 1;
  }
  int EndPage() override { return document_ == kNone ? 0 : 1; }
  int EndDocW() override {
    if (document_ == kNone) return 0;
    documents_[document_].ended = true;
    document_ = kNone;
    return 1;
  }
  int AbortDoc() override {
    if (document_ == kNone) return 0;
    documents_[document_].aborted = true;
    document_ = kNone;
    return 1;
  }
  BOOL CreateFontIndirectW(const LOGFONTW& font) override {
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
  BOOL TextOutW(int x, int y, LPCWSTR text, int count) override {
    if (document_ == kNone || documents_[document_].pages.empty()) return FALSE;
    if (align_ & ql::print::TA_UPDATECP) {
      x = position_.x;
      y = position_.y;
      position_.x = x + count * geometry_.charWidth;
    }
    documents_[document_].pages.back().runs.push_back(
        {x, y, std::u16string(text, static_cast<size_t>(count)), face_, height_, weight_, underline_});
    return TRUE;
  }
  int GetDeviceCaps(int index) override {
    switch (index) {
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

  std::u16string device_;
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
  return std::make_unique<RecordingDevice>(printer.device, geometry_, documents_);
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
