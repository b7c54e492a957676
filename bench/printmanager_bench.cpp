// A host print stream through the print manager into a PDF file (queued,
// laid out in lines and pages, drawn through the print device), side by
// side with the same text drawn directly through the print device line by
// line: characters per second of each. The print manager is paced by the
// session's poll; here the polls run back to back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "api/monitor.h"
#include "framework/monitorclient.h"
#include "printing/printmngr.h"
#include "print/printdevice.h"

namespace ql::bench {

namespace {

class BenchOwner final : public PrintMngrOwner {
 public:
  void NotifyPrintEvent(int32_t, uint64_t) override {}
  void NotifyPrintData(const char16_t*, size_t) override {}
  void PostPrintError(int32_t, int32_t, const char16_t*, int32_t) override {}
  void RecordPrintJobClosed() override {}
  void PrinterSettingsChanged() override {}
  const TWideCharMap& PrinterConversion(int32_t) const override { return map_; }
  TDebugLog* PrintTrace() override { return &log_; }

 private:
  TWideCharMap map_;
  TDebugLog log_{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
};

// A report of 1000 lines of 80 characters, CR LF after each.
std::u16string Report() {
  std::u16string text;
  for (int line = 0; line < 1000; ++line) {
    for (int col = 0; col < 80; ++col) text += static_cast<char16_t>(u'!' + (line * 7 + col) % 90);
    text += u"\r\n";
  }
  return text;
}

// A PDF file in a directory of its own, removed afterwards.
class PdfOutput {
 public:
  PdfOutput() {
    char pattern[] = "/tmp/quillon-printbench-XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
  }
  ~PdfOutput() {
    if (dir_.empty()) return;
    unlink((dir_ + "/report.pdf").c_str());
    rmdir(dir_.c_str());
  }
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  std::u16string Output() const { return u"FILE:" + std::u16string(dir_.begin(), dir_.end()) + u"/report.pdf"; }

 private:
  std::string dir_;
};

void BM_PrintManagerToPdf(benchmark::State& state) {
  const std::u16string text = Report();
  BenchOwner owner;
  TPrintMngr manager(owner);
  TPrinterProperty printer;
  printer.useDefault = false;
  printer.device = u"PDF";
  const PdfOutput pdf;
  printer.output = pdf.Output();
  manager.Printer = printer;
  manager.PFFace = u"Courier New";
  manager.PFSize = 10;
  for (auto _ : state) {
    manager.Open(false);
    manager.QueueData(text.data(), text.size());
    while (!manager.QueueEmpty()) manager.Poll();
    manager.Close(TPrintMngr::kCloseNow);
  }
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.iterations() * text.size()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintManagerToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintDeviceDirect(benchmark::State& state) {
  const std::u16string text = Report();
  const PdfOutput pdf;
  const std::unique_ptr<ql::print::PrintDevice> device =
      ql::print::CurrentPrintBackEnd().CreateDCW({u"PDF", u"", pdf.Output(), {}});
  LOGFONTW font{};
  std::char_traits<char16_t>::copy(font.lfFaceName, u"Courier New", 12);
  font.lfHeight = -(10 * device->GetDeviceCaps(LOGPIXELSY) / 72);
  device->CreateFontIndirectW(font);
  TEXTMETRICW metrics{};
  device->GetTextMetricsW(&metrics);
  const int lines = device->GetDeviceCaps(ql::print::VERTRES) / metrics.tmHeight - 4;
  for (auto _ : state) {
    device->StartDocW({sizeof(ql::print::DOCINFOW), u"Quillon4", nullptr, nullptr, 0});
    int line = 0;
    device->StartPage();
    for (size_t at = 0; at < text.size(); at += 82) {
      if (line == lines) {
        device->EndPage();
        device->StartPage();
        line = 0;
      }
      device->TextOutW(0, line++ * metrics.tmHeight, text.data() + at, 80);
    }
    device->EndPage();
    device->EndDocW();
  }
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(state.iterations() * text.size()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintDeviceDirect)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace ql::bench
