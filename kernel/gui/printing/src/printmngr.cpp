// The print manager's jobs: opening on the printer, the raw spooler or the
// serial service, queuing, the poll's slices and idle close, and closing.
#include "printing/printmngr.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "api/events.h"
#include "framework/fontspec.h"
#include "framework/kernelerrors.h"
#include "platform/devmode.h"
#include "platform/errors.h"
#include "platform/ticks.h"
#include "printing/linetranslation.h"
#include "printing/printerdetails.h"
#include "printing/printoutputpath.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr char16_t kDocumentName[] = u"Quillon4";
constexpr char16_t kRawDataType[] = u"RAW";
// How long one poll prints at most.
constexpr auto kPollBudget = std::chrono::milliseconds(10);
constexpr int32_t kErrorLevel = 2;
// What a person can do when the session has no printer to print to.
constexpr char16_t kNoPrinterAdvice[] =
    u"No printer is set up.\n"
    u"Set one up in the system's printer settings, or have the session print to a PDF file: give its "
    u"configuration file the lines Printer.Device=PDF, Printer.Output=FILE:/path/to/file.pdf and Printer.Default=0 "
    u"in its section [Session].";

}  // namespace

TPrintMngr::TPrintMngr(PrintMngrOwner& owner) : TPrinterProperties(nullptr, nullptr), owner_(owner) {
  SetEventSink(this);
}

// A job still open is ended with its last page printed, but text still in the queue is dropped.
TPrintMngr::~TPrintMngr() {
  if (jobOpen_) CloseNow();
}

void TPrintMngr::Trace(const char16_t* text) { owner_.PrintTrace()->Print(3, kTracePrinter, u"%s", text); }

int32_t TPrintMngr::Open(bool forcedGdi) {
  Trace(u"TPrintMngr::Open()");
  if (jobOpen_) return TE_FAIL;
  forcedGdi_ = forcedGdi;
  pendingCrs_ = 0;
  closeMode_ = 0;
  closedWhenIdle_ = false;
  lineLength_ = 0;
  pageLines_.clear();
  pagePending_ = false;
  pageLineFeeds_ = 0;
  // A printer that could not be opened has said why; the job's start is
  // not reported as a second failure of the same print.
  bool printerReported = false;
  if (PrintToSerial) {
    serial_ = std::make_unique<gui::ApmService>(*this, owner_, notifiedPort_);
    jobOpen_ = serial_->StartService();
    // The sink is chosen by whether serial_ is set, so a service that did not start must not stay
    // behind.
    if (!jobOpen_) serial_.reset();
  } else if (CreatePrinterDC(printerReported)) {
    if (!RawJob()) {
      const ql::print::DOCINFOW info{sizeof(ql::print::DOCINFOW), kDocumentName, nullptr, nullptr, 0};
      jobOpen_ = device_->StartDocW(info) > 0;
    } else {
      // DOC_INFO_1W takes a writable pointer, hence a copy that lives until the call returns.
      std::u16string capture = captureFile_;
      const ql::print::DOC_INFO_1W info{const_cast<LPWSTR>(kDocumentName),
                                        rawOutputFile_ ? capture.data() : nullptr,
                                        const_cast<LPWSTR>(kRawDataType)};
      jobOpen_ = printer_->StartDocPrinterW(1, info) != 0;
    }
    if (!jobOpen_) DeletePrinterDC();
  }
  if (!jobOpen_) {
    if (!printerReported)
      owner_.PostPrintError(kErrorLevel, TE_PRINTING_START_FAILED, nullptr, static_cast<int32_t>(GetLastError()));
    return TE_FAIL;
  }
  lastPrintTime_ = GetTickCount();
  owner_.NotifyPrintEvent(NEV_PRINTCTRL, 0);
  // The start text goes out at once; what one slice does not take is
  // queued behind it.
  const size_t taken = PrintText(PrintStart.data(), PrintStart.size());
  // Of a laid-out start text of 300 characters, 256 are taken above and 44 wait here for Poll.
  if (taken < PrintStart.size()) queue_.Append(PrintStart.data() + taken, PrintStart.size() - taken);
  return TE_OK;
}

// Success leaves printer_ alone for a raw job, and both printer_ and device_ for a laid-out one;
// CloseNow tells the two apart by device_. When it returns false with reported unset, Open posts
// the start failure with the last error, which is why a refused capture name sets one.
bool TPrintMngr::CreatePrinterDC(bool& reported) {
  Trace(u"TPrintMngr::CreatePrinterDC()");
  reported = false;
  ql::print::PrintBackEnd& backEnd = ql::print::CurrentPrintBackEnd();
  ql::print::PrinterChoice choice = ResolvePrinterChoice(Printer, backEnd);
  rawOutputFile_ = RawJob() && !PrnCaptureFile.empty();
  if (rawOutputFile_) {
    // The start of the job reports the refusal of the capture file's name.
    captureFile_ = PrintOutputPath(PrnCaptureFile, PrnCaptureFile == chosenCaptureFile_);
    if (captureFile_.empty()) {
      SetLastError(ERROR_BAD_PATHNAME);
      return false;
    }
    // A raw job into its capture file needs no printer.
    choice.output = u"FILE:" + captureFile_;
  }
  // A missing device is accepted when the output names a file, as it does for a raw job into its
  // capture file.
  if (choice.device.empty() && ql::print::OutputFilePath(choice.output).empty()) {
    // What to do, without a system error number that would tell nothing.
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    owner_.PostPrintError(kErrorLevel, TE_COULD_NOT_OPEN_PRINTER, kNoPrinterAdvice, 0);
    reported = true;
    return false;
  }
  printer_ = backEnd.OpenPrinterW(choice);
  if (!printer_) {
    owner_.PostPrintError(kErrorLevel, TE_COULD_NOT_OPEN_PRINTER, nullptr, static_cast<int32_t>(GetLastError()));
    reported = true;
    return false;
  }
  if (RawJob()) {
    columnsPerLine_ = 512;
    linesPerPage_ = 512;
    left_ = 0;
    top_ = 0;
    return true;
  }
  // The default orientation applies when no printer was picked by name. Bytes behind the DEVMODEW
  // structure are left as they were; a block too short to hold the structure is replaced by a
  // zeroed one that carries just the orientation.
  if ((Printer.useDefault || Printer.device.empty()) && PrnDfltOrientation != 0) {
    DEVMODEW mode{};
    if (choice.devMode.size() >= sizeof mode) std::memcpy(&mode, choice.devMode.data(), sizeof mode);
    if (choice.devMode.size() < sizeof mode) choice.devMode.resize(sizeof mode);
    mode.dmSize = sizeof mode;
    mode.dmFields |= ql::print::DM_ORIENTATION;
    mode.dmOrientation = static_cast<SHORT>(PrnDfltOrientation);
    std::memcpy(choice.devMode.data(), &mode, sizeof mode);
  }
  device_ = backEnd.CreateDCW(choice);
  if (!device_) {
    printer_.reset();
    return false;
  }
  if (!PFFace.empty()) {
    LOGFONTW font{};
    // One unit is left free so that the zeroed lfFaceName stays terminated.
    const size_t units = std::min<size_t>(PFFace.size(), LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, PFFace.data(), units * sizeof(char16_t));
    font.lfWeight = PFBold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = PFItalic ? 1 : 0;
    font.lfCharSet = static_cast<BYTE>(PFCharSet);
    // Points become device units, negative to ask for character height rather than cell height: 10
    // points at 600 dpi give -(6000 / 72) = -83.
    font.lfHeight = -(PFSize * device_->GetDeviceCaps(LOGPIXELSY) / 72);
    device_->CreateFontIndirectW(font);
  }
  device_->SetTextAlign(ql::print::TA_UPDATECP);
  device_->GetTextMetricsW(&metrics_);
  lineHeight_ = std::max<int32_t>(1, metrics_.tmHeight + metrics_.tmExternalLeading);
  pageHeight_ = device_->GetDeviceCaps(ql::print::VERTRES);
  const int32_t fitting = device_->GetDeviceCaps(ql::print::HORZRES) / std::max<LONG>(1, metrics_.tmAveCharWidth);
  // The larger count wins: 4800 units at an average width of 60 fit 80 columns, but a
  // MinColsToPrint of 132 makes it 132. For the lines below, a height of 6600 at 100 a line less a
  // margin of 2 gives 64.
  columnsPerLine_ = std::max<int32_t>({fitting, MinColsToPrint, 1});
  linesPerPage_ = std::max<int32_t>(1, pageHeight_ / lineHeight_ - PrnBottomMargin);
  left_ = device_->GetDeviceCaps(ql::print::PHYSICALOFFSETX);
  top_ = device_->GetDeviceCaps(ql::print::PHYSICALOFFSETY) + lineHeight_;
  return true;
}

void TPrintMngr::DeletePrinterDC() {
  Trace(u"TPrintMngr::DeletePrinterDC()");
  device_.reset();
  if (printer_) printer_->ClosePrinter();
  printer_.reset();
}

int32_t TPrintMngr::QueueData(const char16_t* text, size_t count) {
  if (count == 0) return TE_OK;
  bool appended;
  // Laid-out jobs queue the text untouched because EmitLine applies ProcessCR and ProcessLF
  // itself; translating here as well would apply them twice.
  if (SerialJob() || RawJob()) {
    const std::u16string translated = TranslateCrLf(std::u16string_view(text, count), ProcessCR, ProcessLF);
    appended = queue_.Append(translated.data(), translated.size());
  } else {
    appended = queue_.Append(text, count);
  }
  // Raised even when the append failed, so TE_FAIL does not mean that the event was withheld.
  owner_.NotifyPrintData(text, count);
  return appended ? TE_OK : TE_FAIL;
}

std::string TPrintMngr::Bytes(const char16_t* text, size_t count) {
  return ql::Utf16ToLatin1Lossy(std::u16string_view(text, count));
}

// The result is what the sink accepted, and Poll removes exactly that many from the queue. The
// conversion works on a copy, so a slice that a busy port refuses is still unconverted when it is
// offered again.
size_t TPrintMngr::PrintText(const char16_t* text, size_t count) {
  Trace(u"TPrintMngr::PrintText()");
  if (count == 0 || !jobOpen_) return 0;
  const size_t m = std::min(count, kSliceCharacters);
  std::array<char16_t, kSliceCharacters> slice{};
  std::copy_n(text, m, slice.data());
  owner_.PrinterConversion(mapSelector_).Translate(slice.data(), m);
  if (SerialJob() || RawJob()) {
    lineLength_ = 0;
    const std::string bytes = Bytes(slice.data(), m);
    // A serial block is taken whole or not at all: pending and failed both count as 0, and the
    // text stays queued.
    if (SerialJob()) return serial_->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) == 1 ? m : 0;
    // The bytes written are returned as characters, which holds as long as Bytes gives one byte
    // per character.
    DWORD written = 0;
    printer_->WritePrinter(bytes.data(), static_cast<DWORD>(bytes.size()), &written);
    return written;
  }
  // CRs are held back until the next character shows what they belong to. "AB", CR, LF emits one
  // line with both flags; "AB", CR, "CD" emits "AB" with CR alone when the C arrives, so "CD"
  // overprints it. The count is a member, so a CR LF split between two slices still joins.
  for (size_t i = 0; i < m; ++i) {
    const char16_t character = slice[i];
    if (character == u'\n') {
      EmitLine(pendingCrs_, true);
      pendingCrs_ = 0;
    } else if (character == u'\f') {
      // EmitLine adds a record even for an empty line, so a form feed straight after another still
      // prints a page.
      EmitLine(pendingCrs_, false);
      pendingCrs_ = 0;
      PrintPage();
    } else if (character == u'\r') {
      ++pendingCrs_;
    } else {
      if (pendingCrs_ > 0) {
        EmitLine(pendingCrs_, false);
        pendingCrs_ = 0;
      }
      // A full buffer is ended as if CR LF had come, so the 257th character starts a new line
      // instead of running past the array.
      if (lineLength_ == kSliceCharacters) EmitLine(1, true);
      lineBuffers_[currentBuffer_][lineLength_++] = character;
    }
  }
  return m;
}

void TPrintMngr::Poll() {
  if (!jobOpen_) return;
  const uint32_t now = GetTickCount();
  const auto start = std::chrono::steady_clock::now();
  std::array<char16_t, kPollCharacters> slice{};
  while (!queue_.Empty() && jobOpen_) {
    // A slice ends at a block's edge at the latest. The length is above 0 while the queue holds
    // text, because Consume drops spent blocks; 300 characters in one block go as 128, 128 and 44,
    // time permitting.
    const size_t peeked = queue_.Peek(slice.data(), std::min(kPollCharacters, queue_.FirstBlockUnread()));
    const size_t printed = PrintText(slice.data(), peeked);
    queue_.Consume(printed);
    lastPrintTime_ = now;
    // A sink that took nothing (a busy serial service) is offered the
    // slice again at the next poll.
    if (printed == 0 || std::chrono::steady_clock::now() - start >= kPollBudget) return;
  }
  // The close mode is looked at once the queue has drained, which puts the end text on paper
  // before the job ends.
  if (!queue_.Empty()) return;
  // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms. A
  // period of 0 or less counts as idle at once.
  const bool idle = now - lastPrintTime_ >= static_cast<uint32_t>(std::max(PrnPktPeriod, 0));
  const bool close = (closeMode_ == kCloseAfterText && !KeepPrintJobOpen) ||
                     (closeMode_ == kCloseWhenIdle && idle && !KeepPrintJobOpen) ||
                     (closeMode_ == kCloseWhenIdleAlways && idle);
  if (close) {
    CloseNow();
    // Set after a close in any of the polled modes, so it is also true for kCloseAfterText if the
    // idle time had passed by then.
    closedWhenIdle_ = idle;
  }
}

int32_t TPrintMngr::Close(int32_t mode) {
  owner_.PrintTrace()->Print(3, kTracePrinter, u"TPrintMngr::Close(%d)", mode);
  // Comes before the test, so a close with no job open is recorded too.
  owner_.RecordPrintJobClosed();
  if (!jobOpen_) return TE_FAIL;
  if (mode == kCloseNow) {
    CloseNow();
    return TE_OK;
  }
  closeMode_ = mode;
  // Through QueueData the end text gets the line-end rewriting of raw and serial jobs and raises
  // NEV_PRINTDATA; the start text in Open gets neither.
  QueueData(PrintEnd.data(), PrintEnd.size());
  return TE_OK;
}

// The order matters: Flush draws the last page while device_ still exists, then the document ends,
// then the printer is released. A serial job's pending block is still written, as Stop is told not
// to clear. Whatever remains queued is discarded unprinted.
void TPrintMngr::CloseNow() {
  jobOpen_ = false;
  Flush();
  if (serial_) {
    serial_->Stop(false);
    serial_.reset();
  } else {
    if (device_)
      device_->EndDocW();
    else if (printer_)
      printer_->EndDocPrinter();
    DeletePrinterDC();
  }
  queue_.Clear();
  closeMode_ = 0;
  owner_.NotifyPrintEvent(NEV_PRINTCTRL, 1);
}

HGLOBAL TPrintMngr::GetPrnDetails() {
  Trace(u"TPrintMngr::GetPrnDetails()");
  return BuildPrinterDetails(*this, ql::print::CurrentPrintBackEnd());
}

// PrinterDescription and PrinterFont are built afresh for each read from the printer choice and
// the PF fields, which are the values the jobs use.
void TPrintMngr::PropertyBeforeGet(int32_t id) {
  if (id == kIdPrinterDescription) {
    PrinterDescription = Printer.GetDescription();
  } else if (id == kIdPrinterFont) {
    TFontSpec font(PFFace.substr(0, LF_FACESIZE - 1));
    font.logFont.lfWeight = PFBold ? FW_BOLD : FW_NORMAL;
    font.logFont.lfItalic = PFItalic ? 1 : 0;
    font.logFont.lfHeight = PointsToPixels(PFSize);
    PrinterFont = font;
  }
}

// A capture file named by a value set through the property calls (by a
// dialog, a script) is the user's own choice; one loaded from a file is held
// to a bare name.
void TPrintMngr::PropertyAfterSet(int32_t id) {
  // CreatePrinterDC compares this copy with the current name; a name that changed without passing
  // through here differs and is held to the stricter rule.
  if (id == kIdPrnCaptureFile) chosenCaptureFile_ = PrnCaptureFile;
  if (id == kIdPrinterFont) {
    // The font is split back into the PF fields that CreatePrinterDC reads, so an open job keeps
    // its font and the next one gets the new.
    PFFace = ql::View(PrinterFont.logFont.lfFaceName);
    PFBold = PrinterFont.logFont.lfWeight >= FW_BOLD;
    PFItalic = PrinterFont.logFont.lfItalic != 0;
    PFSize = PixelsToPoints(PrinterFont.logFont.lfHeight);
  }
  if (id == kIdPrinterFont || id == kIdPrinter) owner_.PrinterSettingsChanged();
}

}  // namespace ql
