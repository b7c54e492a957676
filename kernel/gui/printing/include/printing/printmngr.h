// The print manager of a GUI session: it takes the text of screen prints
// and host print streams, queues it, and prints it a slice at a time from
// the session's poll on one of three sinks: a printer through the print
// device, laid out in lines and pages in the printer font; a printer in
// raw mode, the bytes passed unchanged; or a serial port through the
// serial print service. A job the host leaves open closes once it has
// been idle for the configured time. It is also the session's printer
// property set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/globalmemory.h"
#include "print/printdevice.h"
#include "printing/apmservice.h"
#include "printing/printdataqueue.h"
#include "printing/printerproperties.h"
#include "printing/printmngrowner.h"

namespace ql {

class TPrintMngr final : public TPrinterProperties, private TPropertyEventSink {
 public:
  // Close modes: now; after the queued text (the end text printed first)
  // unless the job is kept open; and, with the end text, once idle unless
  // kept open; once idle in any case.
  enum : int32_t {
    kCloseNow = 1,
    kCloseAfterText = 2,
    kCloseWhenIdle = 3,
    kCloseWhenIdleAlways = 4,
  };
  // One laid-out line of the current page: its text, and whether the pen
  // returns to the left margin (CR) and advances a line (LF) after it.
  struct PrintLine {
    std::u16string text;
    bool cr = false;
    bool lf = false;
  };
  // Characters a slice prints at most, and the line buffer's size.
  static constexpr size_t kSliceCharacters = 256;
  // Characters that leave the queue in one slice of a poll at most.
  static constexpr size_t kPollCharacters = 128;

  explicit TPrintMngr(PrintMngrOwner& owner);
  ~TPrintMngr() override;
  TPrintMngr(const TPrintMngr&) = delete;
  TPrintMngr& operator=(const TPrintMngr&) = delete;

  void SetMapSelector(int32_t selector) { mapSelector_ = selector; }
  // Opens a job: TE_OK, or TE_FAIL when one is open or it cannot open
  // (errors 660 and 690 reported).
  int32_t Open(bool forcedGdi);
  // A job the poll closed for idleness opened again, without forced GDI.
  int32_t Reopen() { return Open(false); }
  // Queues the characters (line ends rewritten for raw and serial jobs)
  // and raises NEV_PRINTDATA with them as given: TE_OK, or TE_FAIL when
  // memory ran out.
  int32_t QueueData(const char16_t* text, size_t count);
  // Mode 1 closes now; 2, 3 and 4 queue the end text and close from the
  // poll. TE_FAIL when no job is open.
  int32_t Close(int32_t mode);
  // Prints slices from the queue (until it is empty or 10 ms have gone)
  // and closes the job as its close mode says.
  void Poll();
  // Prints one slice of at most 256 characters at once: the characters
  // taken.
  size_t PrintText(const char16_t* text, size_t count);
  // The printer-details block of kernel message 4; null for a serial
  // printer.
  HGLOBAL GetPrnDetails();

  bool JobOpen() const { return jobOpen_; }
  bool ClosedWhenIdle() const { return closedWhenIdle_; }
  bool QueueEmpty() const { return queue_.Empty(); }
  int32_t ColumnsPerLine() const { return columnsPerLine_; }
  int32_t LinesPerPage() const { return linesPerPage_; }

 private:
  // ---- property notifications ----
  void PropertyBeforeGet(int32_t id) override;
  void PropertyAfterSet(int32_t id) override;

  bool SerialJob() const { return static_cast<bool>(serial_); }
  bool RawJob() const { return !serial_ && !forcedGdi_ && HPrintRawData; }
  // The printer's device context for the job; false when there is none,
  // with `reported` set when the printer's failure has been posted.
  bool CreatePrinterDC(bool& reported);
  void DeletePrinterDC();
  // The characters as the printer's bytes (Latin-1; "?" for others).
  static std::string Bytes(const char16_t* text, size_t count);
  void EmitLine(int32_t crCount, bool lf);
  void PrintPage();
  void Flush();
  void CloseNow();
  void Trace(const char16_t* text);

  PrintMngrOwner& owner_;
  std::unique_ptr<gui::ApmService> serial_;
  // The serial port whose open failure has been reported.
  std::u16string notifiedPort_;
  bool jobOpen_ = false;
  bool forcedGdi_ = false;
  int32_t mapSelector_ = 0;
  std::unique_ptr<ql::print::PrintDevice> device_;
  std::unique_ptr<ql::print::PrinterHandle> printer_;
  TEXTMETRICW metrics_{};
  int32_t lineHeight_ = 0;
  int32_t pageHeight_ = 0;
  int32_t left_ = 0;
  int32_t top_ = 0;
  std::array<std::array<char16_t, kSliceCharacters>, 2> lineBuffers_{};
  size_t currentBuffer_ = 0;
  size_t lineLength_ = 0;
  uint32_t lastPrintTime_ = 0;
  int32_t linesPerPage_ = 0;
  int32_t columnsPerLine_ = 0;
  std::vector<PrintLine> pageLines_;
  bool pagePending_ = false;
  int32_t pageLineFeeds_ = 0;
  bool rawOutputFile_ = false;
  // The file of a raw job into the capture file, as the job opens it.
  std::u16string captureFile_;
  // The capture file as last set through the property calls rather than
  // loaded from a file.
  std::u16string chosenCaptureFile_;
  bool closedWhenIdle_ = false;
  PrinterDataQueue queue_;
  int32_t pendingCrs_ = 0;
  int32_t closeMode_ = 0;
};

}  // namespace ql
