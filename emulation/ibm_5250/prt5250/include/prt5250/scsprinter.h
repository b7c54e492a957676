// The print engine of one 5250 printer session: the SCS interpreter, the
// print position with its line buffer, the line records of the page and
// the page formats; pages go to a page sink (the session's printer, or a
// recorder in tests).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/printengine.h"
#include "emulbase/sessionservices.h"
#include "framework/propertyeventsink.h"
#include "printing/devicepageoutput.h"
#include "printing/linelink.h"
#include "printing/pageformat.h"
#include "printing/pageoutput.h"
#include "prt5250/printerstatuspanel.h"
#include "prt5250/prt5250properties.h"

namespace ql::ibm5250 {

struct PrintCallbacks {
  PrintTranslateCharFn translateChar = nullptr;
  PrintSendHostStatusFn sendHostStatus = nullptr;
  PrintNotifyFn notify = nullptr;
};

// Where the paper-position check prints its message: a zero-based row and
// column of the active format. Kept while the engine runs, not saved.
struct PaperPosition {
  int32_t row = 0;
  int32_t column = 0;
  std::u16string message;
};

// A print position attribute: the cell flags (kCellUnderline, kCellBold,
// kPrintCellTruncationMarker) and two colour bytes, which are not printed.
struct PrintAttribute {
  uint32_t flags = 0;
  uint8_t foreground = 15;
  uint8_t background = 0;
};

class SCSPrinter final : public TPrt5250Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kLineCells = 256;
  static constexpr int32_t kVerticalStops = 150;
  static constexpr int32_t kDefaultMpl = 65;
  static constexpr int32_t kDefaultMpp = 131;

  // Without services (a null key) the engine has no printer and no
  // kernel; tests give it a page sink.
  SCSPrinter(const EmSessionServices* services, uint32_t flags);
  ~SCSPrinter() override;
  SCSPrinter(const SCSPrinter&) = delete;
  SCSPrinter& operator=(const SCSPrinter&) = delete;

  // ---- the exports' bodies (scsprinter.cpp) ----
  void ApplyFlags(uint32_t flags);
  void ProcessPrint(uint32_t flags, const uint16_t* data, int32_t count);
  void Setup(const PrintCallbacks& callbacks);
  void ResetEngine();
  // Nonzero when the key was taken.
  bool TakeKey(uint16_t keyCode);
  // While a job prints the configuration waits: the alert and a warning
  // box, and true.
  bool RefuseConfiguration();
  // The page set-up dialog, modal over the window or, for none, the
  // session's terminal window; false when there is no window to show it
  // over (a headless kernel).
  bool ShowConfigDialog(HWND parent);
  // The spooler's job of the last document, then the panel's poll count.
  void PollEngine();
  // The session's printer was changed: a printer of another name ends the
  // printing job (the next one opens it), a new orientation swaps the
  // formats.
  void PrinterChanged();
  // One page of the active format's lines of the printable characters in
  // turn, as a job of its own.
  void PrintTestPage();
  // The text at a line (1: the first below the top margin) and a
  // zero-based column of the active format, as a job of its own.
  void PrintMessage(const std::u16string& text, int32_t line, int32_t column);
  // The point size that fills the printable area with the characters and
  // lines within the margins; 0 without a printer.
  int32_t BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top, int32_t bottom);
  bool CloseOnRequest() const { return (flags_ & kPrintCloseOnRequest) != 0; }
  void SetDefaults(int32_t group) override;
  // ---- settings (settings.cpp) ----
  void LoadSettings(const char16_t* configuration);
  void SaveSettings(const char16_t* configuration);

  // The sink pages go to; null gives back the session's printer.
  void SetPageOutput(printing::PageOutput* output);

  // ---- what tests and the status read ----
  bool Printing() const { return printing_; }
  bool Held() const { return held_; }
  int32_t PagesInJob() const { return pagesInJob_; }
  int32_t WidthLimit() const { return widthLimit_; }
  int32_t Orientation() const { return orientation_; }
  // The session's printer; null without services.
  const printing::DevicePageOutput* Device() const { return device_.get(); }
  printing::DevicePageOutput* Device() { return device_.get(); }
  // The format the next job prints with, as the configuration dialogs
  // edit it.
  printing::PageFormat& ActiveFormat() { return active_; }
  // The trace switch: on while "PrinterLogFile" names a file, switched
  // directly by the advanced configuration dialog.
  bool Tracing() const { return tracing_; }
  void SetTracing(bool on) { tracing_ = on; }
  PaperPosition& Position() { return position_; }
  // Null when the panel could not be made.
  PrinterStatusPanel* Panel() { return panel_.get(); }
  int32_t Jobs() const { return jobs_; }
  int32_t TotalPages() const { return totalPages_; }
  const std::u16string& PrinterMessage() const { return printerMessage_; }
  int32_t LinesPerInch() const { return linesPerInch_; }
  int32_t Mpl() const { return mpl_; }
  int32_t Mpp() const { return mpp_; }
  int32_t Lm() const { return lm_; }
  int32_t Tm() const { return tm_; }
  int32_t Indent() const { return indent_; }
  int32_t Line() const { return line_; }
  int32_t Column() const { return column_; }
  int32_t State() const { return state_; }
  bool HorizontalStop(int32_t column) const { return hStops_[static_cast<size_t>(column)]; }
  bool VerticalStop(int32_t line) const { return vStops_[static_cast<size_t>(line)]; }
  const PrintAttribute& CurrentAttribute() const { return attribute_; }
  const printing::PageFormat& ActiveFormat() const { return active_; }
  const printing::PageFormat& AlternateFormat() const { return alternate_; }
  const printing::PageFormat& HostFormat() const { return host_; }
  const printing::LineLinks& PageRecords() const { return links_; }
  // The format attached to the page's n-th record, if any.
  const std::optional<printing::PageFormat>& AttachedFormat(size_t record) const { return attached_[record]; }

 private:
  // ---- the interpreter (scsinterpreter.cpp) ----
  int Interpret(uint16_t word);
  int BaseState(uint16_t v);
  int ReportError(uint8_t b0, uint8_t b1);
  void NotImplemented(int32_t n);
  void SkipParameters(int32_t n);
  void LineFeed();
  void RequiredNewLine();
  int IndentTab();
  void RequiredFormFeed();
  int CspClass(uint16_t v);
  int CspD2Function(uint16_t v);
  void ShiftIndent(int32_t newIndent);
  // Takes the indent off the left margin: it lasts to the next required
  // new line or the end of its record.
  void DropIndent();
  void Trace(const char* label, int32_t value);
  void TraceText(const std::string& text);

  // ---- the line buffer (linebuffer.cpp) ----
  void PutChar(uint16_t code, int32_t column, const PrintAttribute& attribute);
  void PutSpaces(int32_t count);
  void SetPosition(int32_t line, int32_t column);
  void NextLine();
  void FormFeed();
  // The stop, or -1; look-up mode only answers it.
  int32_t HorizontalTab(bool lookUpOnly);
  void VerticalTab();
  void EndLine(bool carriageReturn, bool lineFeed, bool newLine, int32_t length = -1);
  void ApplyPageFormat(bool atJobStart);
  void BuildHostFormat();
  void AttachFormat();
  void ClearLine();
  void ResetFormatting();
  void AppendRecord(printing::LineLink link);
  int32_t CharacterWidth() const;
  int32_t LineHeight() const;

  // ---- jobs and pages (scsprinter.cpp) ----
  void StartJob();
  void PrintPage();
  void EndJob();
  void EndOfRecord(bool scsMode);
  void DiscardPage();
  void EndJobAndRelease();
  void FreePage();
  void CommsInput(bool on);
  // The print status by the rule: active while printing once a record
  // ended, else ready; held shows as such.
  void UpdateStatus();
  void ShowStatus(const std::u16string& status);
  void ShowCounters();
  void SetPrinterMessage(std::u16string message);
  // The printable width decides the platen: 80 columns up to 220 mm.
  void ApplyPlaten(int32_t printableWidthMm);
  // The formats and platen widths of the two orientations trade places.
  void SwapOrientation();
  // A job whose output cannot be written ends.
  void EndJobOnOutputFailure();

  const EmSessionServices* services_;
  PrintCallbacks callbacks_;
  uint32_t flags_ = 0;
  std::unique_ptr<printing::DevicePageOutput> device_;
  printing::PageOutput* pageOutput_ = nullptr;
  int32_t currentIndex_ = -1;

  // Interpreter state.
  uint8_t state_ = 0;
  int32_t transparentType_ = 0;
  int32_t transparentCount_ = 0;
  int32_t svfCount_ = 0;
  int32_t shfCount_ = 0;
  uint16_t cspType_ = 0;
  int32_t cspCount_ = 0;
  int32_t cspIndex_ = 0;
  int32_t boldRequest_ = 0;
  int32_t underlineRequest_ = 0;
  int32_t skipCount_ = 0;
  PrintAttribute attribute_;
  PrintAttribute defaultAttribute_;

  // Position and formatting.
  std::array<uint8_t, kLineCells> cells_{};
  std::array<uint32_t, kLineCells> cellFlags_{};
  bool empty_ = true;
  bool flushed_ = false;
  bool truncationPending_ = false;
  int32_t line_ = 0;
  int32_t column_ = 0;
  int32_t mpp_ = kDefaultMpp;
  int32_t lm_ = 0;
  int32_t indent_ = 0;
  int32_t tm_ = 0;
  int32_t mpl_ = kDefaultMpl;
  int32_t linesPerInch_ = 6;
  std::array<bool, kLineCells> hStops_{};
  std::array<bool, kVerticalStops> vStops_{};
  bool hostFormatPending_ = false;
  int32_t linesAdvanced_ = 0;
  int32_t recordsOnPage_ = 0;
  int32_t charsOnPage_ = 0;
  int32_t pageLineLimit_ = 149;
  int32_t widthLimit_ = kDefaultMpp;
  int32_t fitColumns_ = kLineCells;
  int32_t fitLines_ = kVerticalStops;
  int32_t leftX_ = 0;
  int32_t topY_ = 0;
  printing::PageFormat active_;
  printing::PageFormat alternate_;
  printing::PageFormat saved_;
  printing::PageFormat host_;
  printing::LineLinks links_;
  std::vector<std::optional<printing::PageFormat>> attached_;
  // A format change made before the page had a record: it goes with the
  // next record.
  bool attachPending_ = false;

  // Jobs.
  bool printing_ = false;
  bool held_ = false;
  bool messageToClear_ = false;
  bool scsMode_ = false;
  bool recordSeen_ = false;
  int32_t pagesInJob_ = 0;
  int32_t totalPages_ = 0;
  int32_t jobs_ = 0;
  int32_t jobsShown_ = -1;
  std::u16string printerMessage_;
  bool resetting_ = false;
  // 1 portrait, 2 landscape, as the printer's device mode last said.
  int32_t orientation_ = 1;
  std::unique_ptr<PrinterStatusPanel> panel_;
  bool tracing_ = false;
  PaperPosition position_;
};

}  // namespace ql::ibm5250
