// The 3287 printer's emulation object: the 3270 engine with the printer's
// profile, the packet entry that assembles the comms module's packets into
// records with their indicator headers, the SNA indicators and messages,
// the flush countdown that ends an idle job, and the periodic work (the
// activity mark of the status screen, the countdowns, the outbound queue).
//
// Em3287 carries the emulation; Em3287Ex is the class the module's
// descriptor creates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "framework/intervaltimer.h"
#include "framework/intervaltimersink.h"
#include "framework/propertyeventsink.h"
#include "emulbase/charmap.h"
#include "ibm3270/engine.h"
#include "prt3287/charmaps.h"
#include "printing/devicepageoutput.h"
#include "printing/linelink.h"
#include "prt3287/outboundqueue.h"
#include "printing/pageformat.h"
#include "printing/pageoutput.h"
#include "prt3287/prt3287properties.h"
#include "prt3287/scstabstops.h"

namespace ql::ibm3270 {

// The name of the printer's documents in the spooler.
inline constexpr const char16_t* kPrintJobName = u"Quillon IBM 3287 Emulation PrintOut";

// The configured values the printer's own code reads.
struct Prt3287Settings {
  // Seconds without data after which an open job ends; 0: never.
  int32_t timeOut = 0;
  // Start in SCS data.
  bool scsMode = false;
  bool doDebug = false;
  bool suppressTruncationMarker = false;
  bool inhibitSeparatorPage = true;
  bool spaceChars = false;
  bool spaceLines = false;
  // 0 ignore, 1 apply, 2 apply and save the host's page format.
  int32_t hostFormatting = 1;
  // A line longer than the page width continues on the next line; without
  // it the line is cut (with the truncation marker).
  bool continueLines = false;
  bool allCaps = false;
  // The page limit is the host's maximum print line, not the job's lines.
  bool continuePages = false;
  // The printable width in characters.
  int32_t platenWidth = 132;
};

// The SCS page format and character state the host sets with its controls.
struct ScsFormat {
  int32_t leftMargin = 0;
  int32_t maxPrintPosition = 131;
  int32_t topMargin = 0;
  int32_t maxPrintLine = 65;
  int32_t linesPerInch = 6;
  ScsTabStops<256> horizontalTabs;
  ScsTabStops<150> verticalTabs;
  CellAttr attribute{0, 15, 0};
  // 0 single-byte, 1 after SO, 2 between the two bytes of a character.
  int32_t shift = 0;
  uint16_t firstByte = 0;
  bool alternateCharSet = false;
  bool unsupported = false;
};

// Where the SCS parser stands within a control and its parameters.
struct ScsParser {
  uint8_t state = 0;
  int32_t parameters = 0;
  int32_t transparent = 0;
  int32_t lengthHigh = 0;
  int32_t fieldLength = 0;
  int32_t infoLength = 0;
  uint8_t fieldId = 0;
  int32_t infoSeen = 0;
  const uint16_t* info = nullptr;
};

class Em3287 : public Engine, public TPrt3287Properties, public TPropertyEventSink, public TIntervalTimerSink {
 public:
  // A record grows to this many elements; a longer one is dropped at its end.
  static constexpr size_t kMaxRecordElements = size_t{1} << 20;
  // Flag-3 packets are read up to this many elements.
  static constexpr size_t kMaxMessageElements = 128;
  // The indicator header: 0xFF, the indicator (16 bits, low byte first), one
  // byte.
  static constexpr uint16_t kHeaderMark = 0xFF;
  static constexpr size_t kHeaderElements = 4;
  // The status screen.
  static constexpr int32_t kStatusRows = 14;
  static constexpr int32_t kStatusColumns = 80;
  static constexpr int32_t kMarkRow = 12;
  static constexpr int32_t kMarkColumn = 19;
  static constexpr uint32_t kMarkIntervalMs = 250;
  static constexpr int32_t kCommsRow = 13;
  static constexpr int32_t kCommsColumn = 17;
  static constexpr int32_t kCommsCells = 30;
  static constexpr int32_t kFlushRow = 12;
  static constexpr int32_t kFlushColumn = 61;
  static constexpr int32_t kCountdownColumn = 70;
  // The print status and the spool counters.
  static constexpr int32_t kStatusRow = 2;
  static constexpr int32_t kStatusColumn = 37;
  static constexpr int32_t kStatusCells = 20;
  static constexpr int32_t kJobPagesRow = 3;
  static constexpr int32_t kTotalPagesRow = 5;
  static constexpr int32_t kTotalJobsRow = 6;
  static constexpr int32_t kCounterColumn = 50;
  static constexpr int32_t kCounterCells = 9;
  static constexpr int32_t kKeyBoxFirstRow = 9;
  // The operator message area.
  static constexpr int32_t kMessageRow = 12;
  static constexpr int32_t kMessageColumn = 21;
  static constexpr int32_t kMessageCells = 40;
  static constexpr int32_t kNotImplementedCells = 13;
  static constexpr int32_t kMessageSeconds = 3;
  // The operator keys.
  static constexpr int32_t kKeyHold = 1;
  static constexpr int32_t kKeyPa1 = 2;
  static constexpr int32_t kKeyPa2 = 3;
  static constexpr int32_t kKeyCancel = 4;
  static constexpr int32_t kKeyFormFeed = 5;
  static constexpr int32_t kKeyConfig = 6;
  // Host formatting.
  static constexpr int32_t kHostFormattingIgnore = 0;
  static constexpr int32_t kHostFormattingApply = 1;
  // A countdown that does not run.
  static constexpr int32_t kStopped = -1;

  explicit Em3287(EmulSession& session);
  ~Em3287() override;

  // ---- EmulWrapperBase ---------------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t, uint64_t, uint64_t) override { PaintStatusScreen(); }
  void Notify(int32_t) override {}
  // ---- settings (settings.cpp) --------------------------------------------------------
  // Clears the changed flag; the values loaded last stay.
  void SetDefaults(uint64_t, uint64_t, uint64_t) override { changed_ = false; }
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  // The configuration dialogs changed the settings.
  void MarkChanged() { changed_ = true; }
  // The page formats go into the properties before they are read, and come
  // back from them after they are set.
  void GroupBeforeGet() override;
  void GroupAfterSet() override;
  // The page format printed with and the other orientation's.
  printing::PageFormat& CurrentFormat() { return currentFormat_; }
  printing::PageFormat& AlternateFormat() { return alternateFormat_; }
  // 1 portrait, 2 landscape: the orientation the current format is for.
  int32_t Orientation() const { return orientation_; }
  // The current and the alternate format change places, and so do the
  // platen widths.
  void SwapOrientation();
  // The session's settings changed (module message 0x2014): a job open on
  // a printer the details no longer name ends, and between jobs the
  // formats follow the printer's orientation.
  void CheckPrinterChange();
  // The configuration dialogs' prints, each a job of one page: the test
  // pattern over the format's lines and columns, and a text at a line and
  // column of the page. False while a job is open (nothing is printed).
  bool PrintTestPage();
  // The configuration dialog's best fit: the point size whose font fills
  // the cells of cpl characters and lpp lines within the margins (twips).
  int32_t BestFittingPointSize(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top, int32_t bottom);
  bool PrintPositionCheck(std::u16string_view text, int32_t line, int32_t column);
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t, int32_t) override { return 0xFFFF; }
  int32_t TranslateOutChar(char16_t, int32_t) override { return 0xFFFF; }
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override { ProcessData(data, length, status); }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;

  // ---- module messages (modulemessages.cpp) ----------------------------------------
  // The module's handler table, entered into the session's at Start.
  void RegisterMessageHandlers();

  // ---- packet entry (packetentry.cpp) ------------------------------------------------
  void ProcessData(const uint16_t* elements, int32_t count, int32_t flag);
  // One whole record through the current receiver.
  void ProcessRecord(std::span<const uint16_t> record);
  void StartFlushTimer();
  // The one-second tick: the three countdowns go down.
  void OnTimer(TIntervalTimer* timer) override;
  void OnTimerTick();

  // ---- SNA indicators (snaindicators.cpp) --------------------------------------------
  // True lets the record's data be processed.
  bool SnaIndicator(uint16_t indicator);
  void CommsMessage(std::span<const uint16_t> elements);
  void BindIndicator(std::span<const uint16_t> elements);
  // The data mode the host announced: the receiver, the bound flag, the
  // job closed at a change inside a job.
  void SetDataMode(bool scs);
  void SelectReceiver(bool scs);
  void EndJob();
  void CloseJob();

  // ---- SCS data (scsreceiver.cpp) ---------------------------------------------------
  // One element and the number that remain; false ignores the rest of the record.
  bool ScsReceive(const uint16_t* element, int32_t remaining);
  void ScsControl(uint16_t code);
  void ScsCsp(uint16_t function);
  void ScsHorizontalTab();
  // Queues a sense pair for the host; the parser starts over.
  void RejectWithSense(uint8_t first, uint8_t second);
  void ShowNotImplemented(int32_t number);
  // Entering SCS data restores the full page of lines.
  void DataModeChanged(bool scs) {
    if (scs) format_.maxPrintLine = 65;
  }
  const ScsFormat& Format() const { return format_; }
  uint8_t ScsParserState() const { return parser_.state; }

  // ---- print line (printline.cpp) ---------------------------------------------------
  static constexpr int32_t kLinePositions = 256;
  void PutChar(uint16_t code, int32_t column, CellAttr attribute);
  // Records the line buffer as line links; length -1: up to the first NUL.
  void CopyData(bool cr, bool lf, bool nl, int32_t length);
  void NewLine();
  void VerticalTab();
  void FormFeed();
  void SetPrintPosition(int32_t line, int32_t column);
  void SetWccLineLength(int32_t length);
  void PrintIfRequested();
  void PrintBuffer();
  void PrintRowData(std::span<const uint16_t> characters, std::span<const CellAttr> attributes);
  void ClearLineBuffer();
  int32_t CurrentLine() const { return curLine_; }
  int32_t CurrentColumn() const { return curColumn_; }
  const printing::LineLinks& Links() const { return links_; }
  int32_t PageLines() const { return pageLines_; }
  // The job's characters a line (a longer line is cut or continued) and
  // lines a page.
  void SetJobGeometry(int32_t cpl, int32_t lpp) {
    cpl_ = cpl;
    lpp_ = lpp;
  }
  void SetPageOutput(printing::PageOutput* output) { pageOutput_ = output; }
  const TEmCharMap& CharMap(PrinterCharMap map) const { return *charMaps_[static_cast<size_t>(map)]; }
  std::span<TEmCharMap* const> CharMaps() override { return charMapPointers_; }

  // ---- status screen (statusscreen.cpp) ----------------------------------------------
  // 30 cells of the comms line, blank-padded.
  void PaintStatusScreen();
  void ShowPrintStatus(std::u16string_view text);
  void ShowCounter(int32_t row, uint32_t value);
  void ShowCommsMessage(std::u16string_view text);
  void ShowReadyState();
  void ShowOnHold();
  void ShowHeld();
  void ShowCancelled();
  // The operator message of the index, for 3 ticks.
  void ShowOperatorMessage(int32_t index);
  // A printer message in the job message area, for 3 ticks.
  void ShowPrinterMessage(std::u16string_view text);
  void ShowNewJob();
  void ExpireMessage();
  void ShowFlushCountdown();
  void ShowCountdown();
  void ClearCountdownArea();
  void ClearMessageArea();
  void AdvanceActivityMark();

  // ---- operator keys (operatorkeys.cpp) ------------------------------------------------
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  void ToggleHold();
  void CancelPrint();
  void ConfigurePrinter();
  bool Held() const { return held_; }
  uint32_t PagesInJob() const { return pagesInJob_; }
  uint32_t TotalPages() const { return totalPages_; }
  int32_t TotalJobs() const { return jobCount_; }
  // False while the job prints into nothing (no printer).
  bool PrinterAvailable() const { return printerAvailable_; }
  printing::DevicePageOutput& Device() { return *device_; }

  // ---- debug log (debuglog.cpp) --------------------------------------------------------
  // With "DoDebug" on, each formats into logText and appends it to
  // fLogFileName as UTF-8: "%s\n"; "%30.30s - %02x | %02x %2.2s\n" with the
  // host code, its ASCII translation and its picture; "%30.30s %d\n".
  void TraceLine(std::u16string_view text);
  void TraceCodeByte(std::string_view name, uint8_t code);
  void TraceParameter(std::string_view name, int32_t value);
  // Appends length characters as bytes (above 255 as '?'); an empty name or
  // a file that cannot be opened asks the user and loses the text.
  void AppendToLogFile(std::u16string_view fileName, const char16_t* text, size_t length);
  // Appends the text as UTF-8; failures are silent.
  static void AppendTextToFile(std::u16string_view fileName, std::u16string_view text);
  size_t LogTextCapacity() const { return logText.size(); }

  // ---- state ---------------------------------------------------------------------------
  Prt3287Settings& PrinterSettings() { return printer_; }
  OutboundQueue& Outbound() { return outbound_; }
  bool Connected() const { return connected_; }
  bool BoundToHost() const { return bound_; }
  bool JobOpen() const { return jobOpen_; }
  // A job begins when printable data reaches the page.
  void MarkJobOpen() {
    if (!jobOpen_) StartPrintJob();
  }
  int32_t FlushCountdown() const { return flushCountdown_; }
  int32_t AlarmCountdown() const { return alarmCountdown_; }
  void SetAlarmCountdown(int32_t seconds) { alarmCountdown_ = seconds; }
  bool HeaderSeen() const { return headerSeen_; }
  size_t BufferedElements() const { return buffer_.size(); }
  const CellAttr& MessageAttr() const { return messageAttr_; }
  CursorDetailsRecord CursorDetails() const {
    CursorDetailsRecord details{};
    Screen().ReadCursorDetails(details);
    return details;
  }

 private:
  void ResetState();
  void StartPrintJob();
  void EndPrintJob();
  // Output of the recorded links as pages.
  void PrintPages();
  void EnableHostInput(bool on);
  void Refuse(int32_t message);
  void Write(int32_t row, int32_t column, std::u16string_view text, const CellAttr& attribute);
  CellAttr StatusTextAttr() const;
  void ResetPrintLine();
  // The host's page format gives the job's geometry.
  void ApplyHostFormat();
  // The characters of an SCS line, from the left margin to the maximum
  // print position, no more than the platen takes.
  int32_t ScsLineCharacters() const;
  uint16_t TranslateScs(uint16_t code);
  bool ScsParameter(uint16_t value);
  bool ScsStructuredField(const uint16_t* element, int32_t remaining);
  void ScsExecuteStructuredField(int32_t remaining);
  void AppendToRecord(std::span<const uint16_t> elements);
  void EndRecord();
  void SendQueuedValue();
  void AssertOwningThread() const;

  // The properties' values as the printer reads them.
  void ApplyProperties();
  // Formats into logText (grown to the text's length + 100 when it is
  // longer) and appends it with AppendTextToFile.
  void LogFormatted(std::u16string_view text);

  static constexpr size_t kLogTextSize = 512;
  std::vector<char16_t> logText = std::vector<char16_t>(kLogTextSize, 0);

  Prt3287Settings printer_;
  printing::PageFormat currentFormat_;
  printing::PageFormat alternateFormat_;
  bool changed_ = false;
  OutboundQueue outbound_;
  std::vector<uint16_t> buffer_;
  bool overflow_ = false;
  bool headerSeen_ = false;
  // The last type marker of the comms module announced SCS data.
  bool announcedScs_ = false;
  bool ignoreNextRecord_ = false;
  bool cancelPrint_ = false;
  bool held_ = false;
  bool jobOpen_ = false;
  bool bound_ = false;
  bool connected_ = false;
  int32_t sessionMode_ = 0;
  int32_t jobCount_ = 0;
  int32_t announcedJobCount_ = -1;
  int32_t flushCountdown_ = kStopped;
  bool flushBlocked_ = false;
  int32_t alarmCountdown_ = kStopped;
  int32_t messageCountdown_ = kStopped;
  uint32_t lastMarkTick_ = 0;
  size_t nextMark_ = 0;
  CellAttr statusAttr_{0, 0, 15};
  CellAttr messageAttr_{0, 12, 0};
  CellAttr messageLineAttr_{0, 1, 15};
  CellAttr keyAttr_{4, 15, 0};
  uint32_t pagesInJob_ = 0;
  uint32_t totalPages_ = 0;
  bool resetting_ = false;
  bool printerAvailable_ = false;
  // The page format of before a job that applies the host's.
  printing::PageFormat savedFormat_;
  bool restoreFormat_ = false;
  int32_t orientation_ = 1;
  CursorDetailsRecord cursor_{};
  std::unique_ptr<TIntervalTimer> timer_;
  std::thread::id owner_;

  // SCS format and parser.
  ScsFormat format_;
  ScsParser parser_;
  bool hostFormatReceived_ = false;
  // The line buffer.
  std::array<char16_t, kLinePositions> lineText_{};
  std::array<CellAttr, kLinePositions> lineAttrs_{};
  bool lineClean_ = true;
  bool lineCopied_ = false;
  int32_t rowCount_ = 0;
  bool crPending_ = false;
  bool printablePending_ = false;
  int32_t charsOnPage_ = 0;
  int32_t curLine_ = 0;
  int32_t curColumn_ = 0;
  int32_t cpl_ = 132;
  int32_t lpp_ = 65;
  int32_t wccLineLength_ = 132;
  int32_t fixedLineLength_ = 0;
  bool printRequested_ = false;
  int32_t printedChunks_ = 0;
  printing::LineLinks links_;
  int32_t pageLines_ = 0;
  std::unique_ptr<printing::DevicePageOutput> device_;
  printing::PageOutput* pageOutput_ = nullptr;
  std::vector<std::unique_ptr<TEmCharMap>> charMaps_;
  std::vector<TEmCharMap*> charMapPointers_;
};

class Em3287Ex final : public Em3287 {
 public:
  explicit Em3287Ex(EmulSession& session) : Em3287(session) {}
};

}  // namespace ql::ibm3270
