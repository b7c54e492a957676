// The engine of one printer session: construction, the data flags, the
// block loop of ProcessPrint, end-of-record processing, the print jobs on
// the page sink, the reset and the operator keys.
#include "prt5250/scsprinter.h"

#include <cstdio>

#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "printing/devicepageoutput.h"
#include "prt5250/instancelist.h"
#include "text/utf16.h"

namespace ql::ibm5250 {

namespace {

constexpr const char16_t* kDocumentName = u"Quillon 5250 Printer";
constexpr uint16_t kKeyHold = 112;
constexpr uint16_t kKeyFormFeed = 113;
constexpr uint16_t kKeyCancel = 114;
constexpr uint16_t kKeyFlush = 115;
constexpr uint16_t kKeyConfig = 116;

// The operator messages, translated at first use.
const std::u16string& OperatorMessage(const EmSessionServices* services, int index) {
  static std::u16string messages[2];
  static bool filled = false;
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
    OperatorMessage(services_, 0);
  }
  ResetEngine();
}

SCSPrinter::~SCSPrinter() {
  // A job still printing is finished: its page printed, its document ended.
  if (printing_) EndJob();
  InstanceList::Get().Remove(services_, this);
}

void SCSPrinter::SetDefaults(int32_t group) { TPrt5250Properties::SetDefaults(group); }

void SCSPrinter::SetPageOutput(printing::PageOutput* output) { pageOutput_ = output ? output : device_.get(); }

void SCSPrinter::ApplyFlags(uint32_t flags) {
  flags_ = flags;
  scsMode_ = true;
}

void SCSPrinter::Setup(const PrintCallbacks& callbacks) {
  callbacks_ = callbacks;
  if (values_.PrinterLogFile.empty()) tracing_ = false;
}

void SCSPrinter::ProcessPrint(uint32_t flags, const uint16_t* data, int32_t count) {
  ApplyFlags(flags);
  if (!values_.PrinterLogFile.empty()) tracing_ = true;
  if (flags_ & kPrintDiscardData) {
    DiscardPage();
  } else if (data) {
    for (currentIndex_ = 0; currentIndex_ < count; ++currentIndex_) {
      const int taken = scsMode_ ? Interpret(data[currentIndex_]) : 1;
      if (taken == 0) {
        TraceText("\n\n[ SCSPrinter: Data Ignored ]\n");
        break;
      }
    }
  }
  currentIndex_ = -1;
  if (flags_ & kPrintRecordComplete) EndOfRecord(scsMode_);
}

void SCSPrinter::EndOfRecord(bool scsMode) {
  scsMode_ = scsMode;
  if (scsMode_) mpl_ = kDefaultMpl;
  recordSeen_ = true;
  if (printing_ && (flags_ & kPrintEndOfJob)) EndJobAndRelease();
  if (jobs_ != jobsShown_) {
    printerMessage_ = scsMode_ ? u" SCS" : u" Non-SCS!";
    jobsShown_ = jobs_;
  }
  hostFormatPending_ = false;
  indent_ = 0;
  flags_ &= ~kPrintRecordComplete;
}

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
  flags_ &= ~kPrintDiscardData;
}

void SCSPrinter::StartJob() {
  printing_ = true;
  pagesInJob_ = 0;
  ApplyPageFormat(true);
  printing::JobLayout layout;
  layout.format = active_;
  layout.continuePages = values_.ContinuePages;
  layout.suppressTruncationMarker = values_.SuppressTruncationMarker;
  layout.spaceLines = values_.SpaceLines;
  layout.spaceChars = values_.SpaceChars;
  printing::PageCapacity capacity{active_.charactersPerLine, active_.linesPerPage};
  if (pageOutput_) pageOutput_->StartPrintJob(layout, capacity);
  fitColumns_ = std::clamp(capacity.characters, 1, static_cast<int32_t>(kLineCells));
  fitLines_ = std::clamp(capacity.lines, 1, static_cast<int32_t>(kVerticalStops));
}

void SCSPrinter::PrintPage() {
  if (pageOutput_) pageOutput_->PrintPages(links_, active_.charactersPerLine, pageLineLimit_);
  ++pagesInJob_;
  ++totalPages_;
  FreePage();
  line_ = tm_;
  column_ = lm_;
}

void SCSPrinter::EndJob() {
  if (!links_.empty() || !empty_) {
    if (!empty_) EndLine(false, false, true);
    PrintPage();
  }
  if (pageOutput_) pageOutput_->EndPrintJob();
  printing_ = false;
  ++jobs_;
  // The user's format comes back unless the host's is to be kept.
  if (values_.HostFormatting == 1) active_ = saved_;
}

void SCSPrinter::CommsInput(bool on) {
  if (services_) services_->eventEnable(services_, kEventFlagHostInput, on ? 1 : 0);
}

void SCSPrinter::EndJobAndRelease() {
  state_ = 0;
  if (printing_) EndJob();
  if (messageToClear_) {
    messageToClear_ = false;
    printerMessage_.clear();
  }
  held_ = false;
  CommsInput(true);
}

void SCSPrinter::ResetEngine() {
  TraceText("\n\n< Reset >\n");
  if (printing_) {
    EndJobAndRelease();
    scsMode_ = false;
  }
  held_ = false;
  messageToClear_ = false;
  ResetFormatting();
  pagesInJob_ = 0;
  totalPages_ = 0;
  jobs_ = 0;
  jobsShown_ = -1;
  hostFormatPending_ = false;
}

bool SCSPrinter::TakeKey(uint16_t keyCode) {
  const auto refuse = [this](int message) {
    if (callbacks_.notify) callbacks_.notify(const_cast<EmSessionServices*>(services_));
    printerMessage_ = OperatorMessage(services_, message);
  };
  switch (keyCode) {
    case kKeyHold:
      if (!printing_) {
        refuse(0);
      } else if (!held_) {
        held_ = true;
        CommsInput(false);
        printerMessage_ = u"The print job is Held";
      } else {
        held_ = false;
        CommsInput(true);
        printerMessage_.clear();
      }
      return true;
    case kKeyFormFeed:
      if (held_ && printing_) {
        held_ = false;
        EndJobAndRelease();
        scsMode_ = false;
        printerMessage_.clear();
      } else if (printing_) {
        refuse(1);
      } else {
        StartJob();
        EndLine(false, false, true);
        PrintPage();
        EndJob();
      }
      return true;
    case kKeyCancel:
      if (held_ && scsMode_) {
        messageToClear_ = true;
        if (pageOutput_) pageOutput_->Abort();
        CommsInput(true);
        printerMessage_ = u"Printing Cancelled";
      } else {
        refuse(1);
      }
      return true;
    case kKeyFlush:
      if (!held_) TakeKey(kKeyHold);
      if (printing_) {
        EndJobAndRelease();
        DiscardPage();
      }
      return true;
    case kKeyConfig:
      // The configuration dialog belongs to the printer dialogs; the key
      // is the printer session's all the same.
      return true;
    default:
      return false;
  }
}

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
  if (!tracing_ || values_.PrinterLogFile.empty()) return;
  FILE* file = std::fopen(Utf16ToUtf8(values_.PrinterLogFile).c_str(), "ab");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void SCSPrinter::Trace(const char* label, int32_t value) {
  if (!tracing_) return;
  const uint16_t shown = callbacks_.translateChar && value >= 0 && value <= 0xFFFF
                             ? callbacks_.translateChar(const_cast<EmSessionServices*>(services_),
                                                        static_cast<uint16_t>(value))
                             : 0xFFFF;
  const auto low = static_cast<uint8_t>(shown & 0xFF);
  const char printable[3] = {' ', static_cast<char>(low >= 0x20 && low < 0x7F ? low : '.'), 0};
  char line[96];
  std::snprintf(line, sizeof line, "%30.30s - %02x | %02x %2.2s\n", label, static_cast<unsigned>(value & 0xFF), low,
                printable);
  TraceText(line);
}

}  // namespace ql::ibm5250
