// The print manager on arbitrary print data and settings, into the
// recording print back end: the first four bytes choose wrapping, raw
// printing, keeping the job open, the close mode, the CR and LF settings
// and the page's size; the rest is the text (UnitsOf), queued in pieces
// with polls between them, then closed. A drawn job with wrapping prints
// every character but the line ends and form feeds, in order; a raw job's
// bytes are the text with its line ends rewritten; nothing is left open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "api/monitor.h"
#include "framework/monitorclient.h"
#include "fuzzfail.h"
#include "fuzzunits.h"
#include "printing/linetranslation.h"
#include "printing/printmngr.h"
#include "testing/recordingprintbackend.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

class QuietOwner final : public PrintMngrOwner {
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

constexpr size_t kPiece = 100;

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql;
  if (size < 4) return 0;
  ql::testing::RecordingPrintBackEnd recorder;
  recorder.PageGeometry().horzRes = 100 + data[2] * 20;
  recorder.PageGeometry().vertRes = 300 + data[3] * 10;
  fuzz::QuietOwner owner;
  TPrintMngr manager(owner);
  const bool raw = data[0] & 0x02;
  manager.PrnWrapLines = data[0] & 0x01;
  manager.HPrintRawData = raw;
  manager.KeepPrintJobOpen = data[0] & 0x04;
  manager.MinColsToPrint = 1;
  manager.ProcessCR = data[1] & 0x03;
  manager.ProcessLF = (data[1] >> 2) & 0x03;
  const int32_t closeMode = 1 + ((data[0] >> 3) & 0x03);
  const std::u16string text = fuzz::UnitsOf(data + 4, size - 4);

  if (manager.Open(false) != 0) fuzz::Fail("the job did not open");
  for (size_t at = 0; at < text.size(); at += fuzz::kPiece) {
    const size_t count = std::min(fuzz::kPiece, text.size() - at);
    if (manager.QueueData(text.data() + at, count) != 0) fuzz::Fail("queuing failed");
    manager.Poll();
  }
  // Mode 1 drops what is queued: the queue is printed first.
  if (closeMode == TPrintMngr::kCloseNow) {
    for (int poll = 0; poll < 100000 && !manager.QueueEmpty(); ++poll) manager.Poll();
  }
  manager.Close(closeMode);
  for (int poll = 0; poll < 100000 && manager.JobOpen(); ++poll) manager.Poll();
  if (manager.JobOpen()) {
    if (!manager.KeepPrintJobOpen || closeMode == TPrintMngr::kCloseWhenIdleAlways) fuzz::Fail("the job stayed open");
    manager.Close(TPrintMngr::kCloseNow);
  }

  if (raw) {
    if (recorder.RawJobs().size() != 1 || !recorder.RawJobs()[0].ended) fuzz::Fail("not one ended raw job");
    const std::string expected = ql::Utf16ToLatin1Lossy(TranslateCrLf(text, manager.ProcessCR, manager.ProcessLF));
    if (recorder.RawJobs()[0].bytes != expected) fuzz::Fail("raw bytes differ from the text");
    return 0;
  }
  if (recorder.Documents().size() != 1 || !recorder.Documents()[0].ended) fuzz::Fail("not one ended document");
  if (!manager.PrnWrapLines) return 0;
  std::u16string drawn;
  for (const ql::testing::RecordedPage& page : recorder.Documents()[0].pages) {
    for (const ql::testing::RecordedRun& run : page.runs) drawn += run.text;
  }
  std::u16string printable;
  for (const char16_t c : text) {
    if (c != u'\r' && c != u'\n' && c != u'\f') printable += c;
  }
  if (drawn != printable) fuzz::Fail("the drawn text differs from the text");
  return 0;
}
