// The engine of one printer session: construction, the data flags, the
// block loop of ProcessPrint, end-of-record processing, the print jobs on
// the page sink, the reset and the operator keys.
#include "prt5250/scsprinter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/tracefile.h"
#include "platform/files.h"
#include "printing/devicepageoutput.h"
#include "prt5250/instancelist.h"
#include "text/utf16.h"

namespace ql::ibm5250 {

namespace {

// Turns the host's data blocks into print jobs on a page sink. ProcessPrint hands the words one by
// one to Interpret and then closes the record; the page gathers in links_, and StartJob, PrintPage
// and EndJob carry it to the sink and keep the counters. The block path and the operator keys
// share printing_, held_ and flags_, so a key can hold, flush or end a job that the data started.
// The test page and the placed message use the same StartJob and EndJob but send their text past
// links_.
constexpr const char16_t* kDocumentName = u"Quillon IBM Printer Job";
constexpr uint16_t kKeyHold = 112;
constexpr uint16_t kKeyFormFeed = 113;
constexpr uint16_t kKeyCancel = 114;
constexpr uint16_t kKeyFlush = 115;
constexpr uint16_t kKeyConfig = 116;
constexpr const char16_t* kStatusActive = u"*** ACTIVE ***";
constexpr const char16_t* kStatusReady = u"INACTIVE - Ready";
constexpr const char16_t* kStatusHeld = u"ON HOLD";
constexpr int32_t kNarrowPlaten = 80;
constexpr int32_t kWidePlaten = 132;
// Inclusive limit: 220 mm still gets the narrow platen, 221 mm the wide one.
constexpr int32_t kNarrowPlatenMaxMm = 220;

// Right-aligns the number in nine places, so 12 becomes seven spaces and "12". A larger number
// widens the text instead of being cut, and the buffer holds the longest possible long.
std::u16string Count(int32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%9ld", static_cast<long>(value));
  return Latin1ToUtf16(text);
}

// Appends to the trace file: a relative name lives in the default log
// directory (made when missing); the file is made 0600, is never
// reached through a symbolic link and must be the user's own. A file that
// cannot be opened is skipped.
void AppendTrace(const std::u16string& name, const std::string& text) {
  std::string path = Utf16ToUtf8(name);
  if (path.empty()) return;
  if (path.front() != '/') {
    const std::u16string directory = DefaultLogDirectory();
    if (directory.empty()) return;
    // The result is ignored: an existing directory is the normal case, and one that could not be
    // made shows up as a failed open below.
    SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
    path = Utf16ToUtf8(directory) + "/" + path;
  }
  // O_APPEND puts each write at the file's current end. The mode counts only when the file is
  // created here; an existing file keeps its own.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  struct stat info {};
  // Tested on the open descriptor and not on the path, so the file that is checked is the file
  // that is written. Anything but a regular file of the effective user is closed with nothing
  // written.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
    [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
  }
  close(fd);
}

// The operator messages, translated at first use.
const std::u16string& OperatorMessage(const EmSessionServices* services, int index) {
  static std::u16string messages[2];
  static bool filled = false;
  // Only a call with services sets filled. A call without them stores the English texts below and
  // leaves it false, so a later call with services still translates. The two strings are shared by
  // all engines.
  if (!filled && services) {
    messages[0] = View(services->translateText(services, "prt5250_cpp_23", u"Only valid when printing active"));
    messages[1] = View(services->translateText(services, "prt5250_cpp_24", u"Only valid when Held"));
    filled = true;
  }
  if (!filled) {
    messages[0] = u"Only valid when printing active";
    messages[1] = u"Only valid when Held";
  }
  return messages[index];
}

}  // namespace

SCSPrinter::SCSPrinter(const EmSessionServices* services, uint32_t flags)
    : TPrt5250Properties(this, nullptr), services_(services) {
  SetEventSink(this);
  ApplyFlags(flags);
  InstanceList::Get().Add(services_, this);
  ClearLine();
  if (services_) {
    // The callback keeps the plain services pointer, so the services must outlive device_.
    device_ = std::make_unique<printing::DevicePageOutput>(
        [services]() -> HGLOBAL {
          HGLOBAL details = nullptr;
          if (services->kernelMessage(services, kKernelMsgPrinterDetails, 0, reinterpret_cast<LPARAM>(&details)) !=
              TE_OK) {
            return nullptr;
          }
          return details;
        },
        kDocumentName);
    pageOutput_ = device_.get();
    // Called only for its effect: both messages are translated now and not at the first refused
    // key.
    OperatorMessage(services_, 0);
  }
  panel_ = std::make_unique<PrinterStatusPanel>(services_, std::u16string(), std::u16string());
  // Comes after the panel is made, because the reset writes the status and the counters to it and
  // both calls return at once without a panel.
  ResetEngine();
}

// The job has to end in this body, while device_ and panel_ still exist; the members are destroyed
// after it.
SCSPrinter::~SCSPrinter() {
  // A job still printing is finished: its page printed, its document ended.
  if (printing_) EndJob();
  InstanceList::Get().Remove(services_, this);
}

void SCSPrinter::SetDefaults(int32_t group) { TPrt5250Properties::SetDefaults(group); }

// The engine does not own the output passed in. Null goes back to the engine's own device output,
// which is itself null when the engine was built without services.
void SCSPrinter::SetPageOutput(printing::PageOutput* output) { pageOutput_ = output ? output : device_.get(); }

// Puts the engine back into SCS mode whatever the flags hold, so each block starts interpreted
// even if the one before left that mode.
void SCSPrinter::ApplyFlags(uint32_t flags) {
  flags_ = flags;
  scsMode_ = true;
}

void SCSPrinter::Setup(const PrintCallbacks& callbacks) {
  callbacks_ = callbacks;
  // Setup only turns tracing off. With a file name set, the switch keeps its value here, and
  // ProcessPrint turns it on.
  if (values_.PrinterLogFile.empty()) tracing_ = false;
}

// A discard request wins over the data, which is then not read at all. Null data still reaches the
// record end, so flags alone can close a record or a job.
void SCSPrinter::ProcessPrint(uint32_t flags, const uint16_t* data, int32_t count) {
  ApplyFlags(flags);
  if (!values_.PrinterLogFile.empty()) tracing_ = true;
  if (flags_ & kPrintDiscardData) {
    DiscardPage();
  } else if (data) {
    for (currentIndex_ = 0; currentIndex_ < count; ++currentIndex_) {
      // scsMode_ is read again for each word: if it goes off inside the block, the remaining words
      // are passed over without being interpreted. Of the result only zero matters, which abandons
      // the rest of the block.
      const int taken = scsMode_ ? Interpret(data[currentIndex_]) : 1;
      if (taken == 0) {
        TraceText("\n\n[ SCSPrinter: Data Ignored ]\n");
        break;
      }
    }
  }
  currentIndex_ = -1;
  // Runs before the record end, so a job whose output failed is already closed when EndOfRecord
  // looks at printing_.
  EndJobOnOutputFailure();
  // Tests flags_ and not the argument: DiscardPage on an open job has already run EndOfRecord,
  // which cleared this bit, so the record is not ended twice.
  if (flags_ & kPrintRecordComplete) EndOfRecord(scsMode_);
}

void SCSPrinter::EndJobOnOutputFailure() {
  if (printing_ && pageOutput_ && pageOutput_->OutputFailed()) {
    EndJobAndRelease();
    UpdateStatus();
  }
}

void SCSPrinter::UpdateStatus() {
  if (held_ && printing_) {
    ShowStatus(kStatusHeld);
  } else {
    // Until an EndOfRecord has set recordSeen_, this shows the ready text even with a job open;
    // StartJob shows the active text directly.
    ShowStatus(printing_ && recordSeen_ ? kStatusActive : kStatusReady);
  }
}

void SCSPrinter::ShowStatus(const std::u16string& status) {
  if (!panel_) return;
  // The field is padded to the row's end so that a shorter status covers
  // a longer one.
  panel_->status = status;
  // The 14 characters of the active text get 27 spaces. A status longer than 41 keeps its full
  // length, since the maximum never cuts.
  panel_->status.resize(std::max<size_t>(status.size(), 41), u' ');
  panel_->Redraw();
}

void SCSPrinter::ShowCounters() {
  if (!panel_) return;
  panel_->pagesInJob = Count(pagesInJob_);
  panel_->totalPages = Count(totalPages_);
  panel_->totalJobs = Count(jobs_);
  panel_->Redraw();
}

void SCSPrinter::SetPrinterMessage(std::u16string message) {
  printerMessage_ = std::move(message);
  if (!panel_) return;
  panel_->printerMessage = printerMessage_;
  panel_->Redraw();
}

// A width of zero or less leaves platen and limit alone. 203 mm gives platen 80 and limit 79; 287
// mm gives 132 and 131.
void SCSPrinter::ApplyPlaten(int32_t printableWidthMm) {
  if (printableWidthMm <= 0) return;
  values_.PlatenWidth = printableWidthMm <= kNarrowPlatenMaxMm ? kNarrowPlaten : kWidePlaten;
  widthLimit_ = values_.PlatenWidth - 1;
}

// Calling this twice restores both pairs, so it must run once per turn of the printer;
// PrinterChanged compares with orientation_ for that reason.
void SCSPrinter::SwapOrientation() {
  std::swap(active_, alternate_);
  std::swap(values_.PlatenWidth, values_.PlatenWidthLandscape);
}

void SCSPrinter::EndOfRecord(bool scsMode) {
  scsMode_ = scsMode;
  if (scsMode_) mpl_ = kDefaultMpl;
  recordSeen_ = true;
  if (printing_ && (flags_ & kPrintEndOfJob)) EndJobAndRelease();
  UpdateStatus();
  // After a reset jobsShown_ is -1 and jobs_ is 0, so the first record writes the message; later
  // ones do so only when the job count has moved.
  if (jobs_ != jobsShown_) {
    SetPrinterMessage(scsMode_ ? u" SCS" : u" Non-SCS!");
    jobsShown_ = jobs_;
  }
  hostFormatPending_ = false;
  DropIndent();
  flags_ &= ~kPrintRecordComplete;
}

// Empties the page but not the print position: PrintPage and DiscardPage set line_ and column_
// right after it.
void SCSPrinter::FreePage() {
  links_.clear();
  attached_.clear();
  attachPending_ = false;
  linesAdvanced_ = 0;
  recordsOnPage_ = 0;
  charsOnPage_ = 0;
}

void SCSPrinter::DiscardPage() {
  if (printing_) EndOfRecord(scsMode_);
  FreePage();
  ClearLine();
  line_ = tm_;
  column_ = lm_;
  // Cleared last, because EndJob, reached through EndOfRecord above, reads this bit to leave the
  // page unprinted.
  flags_ &= ~kPrintDiscardData;
}

void SCSPrinter::StartJob() {
  printing_ = true;
  pagesInJob_ = 0;
  ShowCounters();
  ShowStatus(kStatusActive);
  ApplyPageFormat(true);
  printing::JobLayout layout;
  layout.format = active_;
  layout.continuePages = values_.ContinuePages;
  layout.suppressTruncationMarker = values_.SuppressTruncationMarker;
  layout.spaceLines = values_.SpaceLines;
  layout.spaceChars = values_.SpaceChars;
  layout.inhibitSeparatorPage = values_.InhibitSeparatorPage;
  layout.fitHostWidth = scsMode_ && values_.HostFormatting != 0;
  // Goes in with the format's own columns and lines, which stand when there is no output. The
  // values read below are those left after StartPrintJob.
  printing::PageCapacity capacity{active_.charactersPerLine, active_.linesPerPage};
  if (pageOutput_) pageOutput_->StartPrintJob(layout, capacity);
  // At least 1, so a format of 0 columns still leaves one position, and at most the size of the
  // engine's line.
  fitColumns_ = std::clamp(capacity.characters, 1, static_cast<int32_t>(kLineCells));
  fitLines_ = std::clamp(capacity.lines, 1, static_cast<int32_t>(kVerticalStops));
  ApplyPlaten(capacity.printableWidthMm);
}

void SCSPrinter::PrintPage() {
  // A page carried on takes further pages; a job without a printer counts
  // the page it built.
  const int32_t printed = pageOutput_ ? pageOutput_->PrintPages(links_, active_.charactersPerLine, pageLineLimit_) : 0;
  pagesInJob_ += std::max(printed, 1);
  totalPages_ += std::max(printed, 1);
  ShowCounters();
  // Only after PrintPages, which reads links_.
  FreePage();
  line_ = tm_;
  column_ = lm_;
}

void SCSPrinter::EndJob() {
  // A page being discarded is not printed.
  if (!(flags_ & kPrintDiscardData) && (!links_.empty() || !empty_)) {
    // The pending line is ended first, because PrintPage sends only what links_ holds.
    if (!empty_) EndLine(false, false, true);
    PrintPage();
  }
  if (pageOutput_) pageOutput_->EndPrintJob();
  printing_ = false;
  // A job cut short by ResetEngine does not count.
  if (!resetting_) ++jobs_;
  // The user's format comes back unless the host's is to be kept.
  if (scsMode_ && values_.HostFormatting == 1) active_ = saved_;
  ShowCounters();
  ShowStatus(kStatusReady);
}

// The hold key turns host input off and EndJobAndRelease turns it on again, so ending a job that
// way also lifts the stop.
void SCSPrinter::CommsInput(bool on) {
  if (services_) services_->eventEnable(services_, kEventFlagHostInput, on ? 1 : 0);
}

void SCSPrinter::EndJobAndRelease() {
  state_ = 0;
  if (printing_) EndJob();
  // Set by the cancel key: its message stays on the panel until this point.
  if (messageToClear_) {
    messageToClear_ = false;
    SetPrinterMessage(u"");
  }
  held_ = false;
  CommsInput(true);
}

void SCSPrinter::ResetEngine() {
  resetting_ = true;
  TraceText("\n\n< Reset >\n");
  if (printing_) {
    EndJobAndRelease();
    UpdateStatus();
    scsMode_ = false;
  }
  held_ = false;
  messageToClear_ = false;
  ResetFormatting();
  pagesInJob_ = 0;
  totalPages_ = 0;
  jobs_ = 0;
  // No job count equals -1, so the next record end shows its message again.
  jobsShown_ = -1;
  hostFormatPending_ = false;
  UpdateStatus();
  ShowCounters();
  resetting_ = false;
}

void SCSPrinter::PollEngine() {
  // The spooler is asked only between jobs; the panel gets its tick on every call.
  if (!printing_ && pageOutput_) pageOutput_->PollSpoolerJob();
  if (panel_) panel_->PollTick();
}

void SCSPrinter::PrinterChanged() {
  if (!pageOutput_) return;
  const int32_t orientation = pageOutput_->PrinterOrientation();
  // Orientation 0 changes nothing. Any other value swaps the formats only when it differs from the
  // last one seen.
  const bool turned = orientation != 0 && orientation != orientation_;
  if (turned) {
    SwapOrientation();
    orientation_ = orientation;
  }
  // A job prints on one printer: the next job opens the new one.
  if (printing_ && pageOutput_->PrinterReplaced()) EndJob();
  if (panel_) panel_->Redraw();
}

void SCSPrinter::PrintTestPage() {
  StartJob();
  std::vector<printing::PlacedText> lines;
  char16_t next = 0;
  for (int32_t k = 1; k <= active_.linesPerPage; ++k) {
    std::u16string text;
    for (int32_t c = 0; c < active_.charactersPerLine; ++c) {
      // Runs through the 94 characters 0x20 to 0x7D without restarting at a line end: with 80
      // columns the second line begins at 0x20 + 80 = 0x70, "p".
      text.push_back(static_cast<char16_t>(0x20 + next));
      next = static_cast<char16_t>((next + 1) % 94);
    }
    lines.push_back({1, k, std::move(text)});
  }
  const int32_t printed = pageOutput_ ? pageOutput_->PrintPlacedPage(lines) : 0;
  // Counted here because the page does not pass through PrintPage; EndJob then shows the new
  // numbers.
  pagesInJob_ += std::max(printed, 1);
  totalPages_ += std::max(printed, 1);
  EndJob();
}

void SCSPrinter::PrintMessage(const std::u16string& text, int32_t line, int32_t column) {
  StartJob();
  // The placed text takes the column first, the reverse of this method's parameters.
  const int32_t printed = pageOutput_ ? pageOutput_->PrintPlacedPage({{column, line, text}}) : 0;
  pagesInJob_ += std::max(printed, 1);
  totalPages_ += std::max(printed, 1);
  EndJob();
}

int32_t SCSPrinter::BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top, int32_t bottom) {
  if (!pageOutput_) return 0;
  // The margins go in as top, bottom, left, right, again not in parameter order; all are integers,
  // so the compiler would accept a mix-up.
  return pageOutput_->BestFittingPointSize({top, bottom, left, right, active_.pointSize, cpl, lpp});
}

// Returns true for each key it knows, even when the key is refused, and false for the others.
bool SCSPrinter::TakeKey(uint16_t keyCode) {
  const auto refuse = [this](int message) {
    if (callbacks_.notify) callbacks_.notify(const_cast<EmSessionServices*>(services_));
    SetPrinterMessage(OperatorMessage(services_, message));
  };
  switch (keyCode) {
    case kKeyHold:
      if (!printing_) {
        refuse(0);
      } else if (!held_) {
        held_ = true;
        CommsInput(false);
        ShowStatus(kStatusHeld);
        SetPrinterMessage(u"The print job is Held");
      } else {
        held_ = false;
        CommsInput(true);
        UpdateStatus();
        SetPrinterMessage(u"");
      }
      return true;
    case kKeyFormFeed:
      if (held_ && printing_) {
        held_ = false;
        EndJobAndRelease();
        UpdateStatus();
        scsMode_ = false;
        SetPrinterMessage(u"");
      } else if (printing_) {
        refuse(1);
      } else {
        // With no job open the key prints a page as a job of its own, and it is counted as one.
        StartJob();
        EndLine(false, false, true);
        PrintPage();
        EndJob();
      }
      return true;
    case kKeyCancel:
      if (held_ && scsMode_) {
        // The message set below stays until EndJobAndRelease sees this flag. Neither printing_ nor
        // held_ changes here.
        messageToClear_ = true;
        if (pageOutput_) pageOutput_->Abort();
        CommsInput(true);
        SetPrinterMessage(u"");
        SetPrinterMessage(u"Printing Cancelled");
      } else {
        refuse(1);
      }
      return true;
    case kKeyFlush:
      // Goes through the hold key first. With no job open that refuses with the operator message,
      // and the block below is skipped.
      if (!held_) TakeKey(kKeyHold);
      if (printing_) {
        // Set before the job ends, so EndJob closes the document without printing the page;
        // DiscardPage then empties the page and clears the bit.
        flags_ |= kPrintDiscardData;
        EndJobAndRelease();
        DiscardPage();
      }
      return true;
    case kKeyConfig:
      // As the configuration export with no window: refused while a job
      // prints.
      if (!RefuseConfiguration()) ShowConfigDialog(nullptr);
      return true;
    default:
      return false;
  }
}

// The notification is given even without services; only the message box needs them. True means
// refused in both cases.
bool SCSPrinter::RefuseConfiguration() {
  if (!printing_) return false;
  if (callbacks_.notify) callbacks_.notify(const_cast<EmSessionServices*>(services_));
  if (services_) {
    QueryUserRecord box{};
    box.Size = sizeof box;
    box.flags = kQueryIconWarning;
    box.text = u"Please configure the\nprinter when it is idle";
    box.caption = u"Print Error";
    services_->kernelMessage(services_, kKernelMsgQueryUser, 0, reinterpret_cast<LPARAM>(&box));
  }
  return true;
}

void SCSPrinter::TraceText(const std::string& text) {
  // The name is tested too, since it can be emptied while tracing_ is still on.
  if (!tracing_ || values_.PrinterLogFile.empty()) return;
  AppendTrace(values_.PrinterLogFile, text);
}

void SCSPrinter::Trace(const char* label, int32_t value) {
  if (!tracing_) return;
  // A value outside 16 bits, or a missing translation callback, gives 0xFFFF, which is traced as
  // "ff" and a dot.
  const uint16_t shown = callbacks_.translateChar && value >= 0 && value <= 0xFFFF
                             ? callbacks_.translateChar(const_cast<EmSessionServices*>(services_),
                                                        static_cast<uint16_t>(value))
                             : 0xFFFF;
  const auto low = static_cast<uint8_t>(shown & 0xFF);
  const char printable[3] = {' ', static_cast<char>(low >= 0x20 && low < 0x7F ? low : '.'), 0};
  char line[96];
  // The label is cut or padded to 30 places, so a line has 44 characters and fits the buffer. 0xC1
  // translated to 0x41 ends in "- c1 | 41  A".
  std::snprintf(line, sizeof line, "%30.30s - %02x | %02x %2.2s\n", label, static_cast<unsigned>(value & 0xFF), low,
                printable);
  TraceText(line);
}

}  // namespace ql::ibm5250
