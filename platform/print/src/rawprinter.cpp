#include "rawprinter.h"

#include <cups/cups.h>
#include <unistd.h>

#include <string>

#include "cupsjob.h"
#include "platform/errors.h"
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
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    job_.Cancel();
    inDoc_ = false;
    return TRUE;
  }

 private:
  std::string queue_;
  std::string filePath_;
  CupsJob job_;
  int fd_ = -1;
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
  if (info.pOutputFile && *info.pOutputFile) path = ql::Utf16ToUtf8(info.pOutputFile);
  if (!path.empty()) {
    if (!path.starts_with('/')) {
      SetLastError(ERROR_BAD_PATHNAME);
      return 0;
    }
    fd_ = CreateOutputFile(path);
    if (fd_ < 0) return 0;
    inDoc_ = true;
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
  const bool put = fd_ >= 0 ? WriteAll(fd_, bytes, count) : job_.Write(bytes, count);
  if (!put) return FALSE;
  if (written) *written = count;
  return TRUE;
}

BOOL RawPrinter::EndDocPrinter() {
  if (!inDoc_) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  inDoc_ = false;
  if (fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) == 0) return TRUE;
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return job_.Finish() ? TRUE : FALSE;
}

}  // namespace

std::unique_ptr<PrinterHandle> CreateRawPrinter(const PrinterChoice& printer) {
  return std::make_unique<RawPrinter>(printer);
}

}  // namespace ql::print
