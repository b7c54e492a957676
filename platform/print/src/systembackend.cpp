// The system's printing: the CUPS scheduler's destinations, raw jobs and
// PDF documents; "FILE:" outputs need no scheduler at all.
#include <atomic>

#include "cairodevice.h"
#include "cupsjob.h"
#include "platform/errors.h"
#include "print/printdevice.h"
#include "rawprinter.h"
#include "text/utf16.h"

namespace ql::print {

namespace {

constexpr std::u16string_view kFilePrefix = u"FILE:";

// Whether the choice names something to print on.
bool Reachable(const PrinterChoice& printer) {
  // The file output is tried first, so the name of the device is not looked up for it and need not
  // exist.
  if (!OutputFilePath(printer.output).empty()) return true;
  if (CupsDestinationExists(ql::Utf16ToUtf8(printer.device))) return true;
  SetLastError(ERROR_INVALID_PRINTER_NAME);
  return false;
}

class SystemPrintBackEnd final : public PrintBackEnd {
 public:
  std::u16string DefaultPrinter() override { return ql::Utf8ToUtf16(CupsDefaultDestination()); }
  std::unique_ptr<PrinterHandle> OpenPrinterW(const PrinterChoice& printer) override {
    return Reachable(printer) ? CreateRawPrinter(printer) : nullptr;
  }
  std::unique_ptr<PrintDevice> CreateDCW(const PrinterChoice& printer) override {
    return Reachable(printer) ? CreateCairoPrintDevice(printer) : nullptr;
  }
  // CUPS numbers jobs across the whole scheduler, so the printer's name is not needed to find one.
  SpoolerJobState GetJobState(const std::u16string&, int jobId) override { return CupsJobState(jobId); }
};

SystemPrintBackEnd g_system;
// Points to the back end without owning it, so one that is set here must live for as long as it is
// current.
std::atomic<PrintBackEnd*> g_current{&g_system};

}  // namespace

std::string OutputFilePath(const std::u16string& output) {
  // "FILE:/tmp/a" in any letter case gives "/tmp/a". A bare "FILE:" and a relative "FILE:a" both
  // give an empty string, which callers take as no file output.
  if (output.size() <= kFilePrefix.size() || !ql::StartsWithNoCase(output, kFilePrefix)) return {};
  const std::u16string path = output.substr(kFilePrefix.size());
  return path.starts_with(u'/') ? ql::Utf16ToUtf8(path) : std::string();
}

PrintBackEnd& CurrentPrintBackEnd() { return *g_current.load(); }

// Null brings the system's back end back. A reference fetched earlier still leads to the previous
// one.
void SetPrintBackEnd(PrintBackEnd* backEnd) { g_current.store(backEnd ? backEnd : &g_system); }

}  // namespace ql::print
