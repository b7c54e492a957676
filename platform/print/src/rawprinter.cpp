/*
 * Carries one raw document at a time to either a file or a CUPS job. StartDocPrinterW picks the
 * target, and the later calls recognise a file job by output_ having a descriptor. inDoc_ enforces
 * the order of start, writes and end. Closing the printer before the end throws the unfinished
 * document away.
 */
#include "rawprinter.h"

#include <cups/cups.h>

#include <string>

#include "cupsjob.h"
#include "platform/errors.h"
#include "platform/replacementfile.h"
#include "text/utf16.h"

namespace ql::print {

namespace {

class RawPrinter final : public PrinterHandle {
 public:
  explicit RawPrinter(const PrinterChoice& printer)
      : queue_(ql::Utf16ToUtf8(printer.device)), filePath_(OutputFilePath(printer.output)) {}
  ~RawPrinter() override { ClosePrinter(); }
  RawPrinter(const RawPrinter&) = delete;
  RawPrinter& operator=(const RawPrinter&) = delete;

  DWORD StartDocPrinterW(DWORD level, const DOC_INFO_1W& info) override;
  BOOL WritePrinter(const void* bytes, DWORD count, DWORD* written) override;
  BOOL EndDocPrinter() override;
  BOOL ClosePrinter() override {
    // Runs with or without an open document, and again from the destructor after an explicit
    // close, so both calls must do nothing when nothing is in progress.
    output_.Discard();
    job_.Cancel();
    inDoc_ = false;
    return TRUE;
  }

 private:
  std::string queue_;
  std::string filePath_;
  CupsJob job_;
  // The file of a job that goes to one, put in place when the job ends.
  ql::ReplacementFile output_;
  bool inDoc_ = false;
  DWORD jobs_ = 0;
};

DWORD RawPrinter::StartDocPrinterW(DWORD level, const DOC_INFO_1W& info) {
  if (level != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (inDoc_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  std::string path = filePath_;
  // The job's own file wins over the handle's output; an empty name counts as none.
  if (info.pOutputFile && *info.pOutputFile) path = ql::Utf16ToUtf8(info.pOutputFile);
  if (!path.empty()) {
    if (!path.starts_with('/')) {
      SetLastError(ERROR_BAD_PATHNAME);
      return 0;
    }
    if (!output_.Create(path)) return 0;
    // Set only once the target is open, so a failed start leaves the handle ready for another try.
    inDoc_ = true;
    // A file job has no number from the scheduler, so the handle counts its own from 1; 0 would
    // mean failure.
    return ++jobs_;
  }
  const std::string title = info.pDocName ? ql::Utf16ToUtf8(info.pDocName) : std::string("Document");
  const int job = job_.Start(queue_, title, CUPS_FORMAT_RAW, 1);
  if (job <= 0) return 0;
  inDoc_ = true;
  return static_cast<DWORD>(job);
}

BOOL RawPrinter::WritePrinter(const void* bytes, DWORD count, DWORD* written) {
  if (written) *written = 0;
  if (!inDoc_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!bytes && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int fd = output_.Descriptor();
  const bool put = fd >= 0 ? WriteAll(fd, bytes, count) : job_.Write(bytes, count);
  if (!put) return FALSE;
  // The count is all or nothing: after a failed write it stays at the 0 set above.
  if (written) *written = count;
  return TRUE;
}

BOOL RawPrinter::EndDocPrinter() {
  if (!inDoc_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Cleared before the outcome is known, so a failed end also closes the document and a second
  // call gets ERROR_INVALID_HANDLE.
  inDoc_ = false;
  if (output_.Descriptor() >= 0) return output_.Commit() ? TRUE : FALSE;
  return job_.Finish() ? TRUE : FALSE;
}

}  // namespace

std::unique_ptr<PrinterHandle> CreateRawPrinter(const PrinterChoice& printer) {
  return std::make_unique<RawPrinter>(printer);
}

}  // namespace ql::print
