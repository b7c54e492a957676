// The T27 block-mode terminal: T27Em holds the terminal's state over its
// store (one memory of pages, a display window and a host window over it),
// its settings and the page table, and brings them into line: the resets,
// the application of the settings with the screen format, the page count
// and the page height, and the module messages the kernel, the comms module
// and host programs send. T27EmEx (t27emex.h) adds the module's tables, its
// start and stop and what the host drives.
//
// The terminal has three personalities, run-time state of the one module:
// the T27, the TD830 with ASCII and the TD830 with NDL codes on the line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/keys.h"
#include "emulbase/sequencetable.h"
#include "framework/propertyeventsink.h"
#include "t27store/pagestate.h"
#include "t27store/screenbuffer.h"
#include "termu27/t27loads.h"
#include "termu27/t27properties.h"
#include "termu27/t27typeahead.h"

namespace ql::t27 {

class T27Em : public EmulWrapperBase, public T27Properties, public TPropertyEventSink {
 public:
  // What ResetTerminal does: the start, the emulation's reset (both with
  // the soft reset after them), a re-application alone, nothing, the soft
  // reset alone.
  static constexpr int32_t kResetStart = 0;
  static constexpr int32_t kResetEmulation = 1;
  static constexpr int32_t kResetApply = 2;
  static constexpr int32_t kResetNothing = 3;
  static constexpr int32_t kResetSoft = 4;
  // The store's window slots.
  static constexpr int32_t kDisplayWindow = 0;
  static constexpr int32_t kHostWindow = 1;
  // The marks the store keeps in its cells for a carriage return, a tab
  // and the end of the text, in the order SetDelimiters takes them.
  static constexpr char16_t kCarriageReturnMarker = u'\u02D5';
  static constexpr char16_t kTabMarker = u'\u02D0';
  static constexpr char16_t kEndOfTextMarker = u'\u0200';
  // The wrap kinds of the host's writes from Start on.
  static constexpr int32_t kHostWrapKind = 3;
  static constexpr size_t kStatusCells = 132;
  // The bounds of the page layout: a page's rows are a row offset of a
  // byte.
  static constexpr int32_t kFewestPages = 1;
  static constexpr int32_t kMostPages = 32;
  static constexpr int32_t kShortestPage = 1;
  static constexpr int32_t kTallestPage = 255;
  // Status rows below the screen: all four, the application line alone
  // (with the ruler line), none.
  static constexpr int32_t kAllStatusRows = 4;
  static constexpr int32_t kApplicationStatusRows = 2;
  // The kernel's answer to message 29 that keeps the default attribute.
  static constexpr int32_t kKeepDefaultAttribute = 510;

  // The size of a screen format; -1 by -1 for none.
  struct ScreenSize {
    int32_t format = -1;
    int32_t rows = -1;
    int32_t columns = -1;
  };
  static ScreenSize FormatSize(int32_t format);

  explicit T27Em(EmulSession& session);
  ~T27Em() override;

  // ---- EmulWrapperBase ------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The current page cleared with its form, and no resize refused.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The printer's notices: the job's queue empty, the job closed, the
  // printer released.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The settings are read in AfterLoad, after the base's character maps.
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  // Nothing sets the changed flag: the kernel hears of no unsaved change.
  bool HasChanged() override { return changed_; }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ----------------------------------------------------
  // The language, the debug value into the store, the settings applied.
  void GroupAfterSet() override;

  // ---- the settings ------------------------------------------------------------
  // Brings the terminal in line with the settings; during a terminal reset
  // of kinds 0 to 2 every setting counts as changed.
  void ApplyProperties();
  // The screen laid out for format f, p pages of h rows: false when the
  // memory's fields refused it (counted, rung and shown).
  bool SetScreenFormat(int32_t format, int32_t pages, int32_t pageHeight);

  // ---- the terminal --------------------------------------------------------------
  void ResetTerminal(int32_t kind);
  // The parser's first state, the default attribute asked of the kernel
  // and given to the store, the character set and marks off, the keyboard
  // free, the tab stops set again.
  void SoftReset();
  // The page erased and its write position home; with formsReset the page
  // leaves forms mode first, else a form keeps its protected cells.
  void ClearPage(bool formsReset);
  // The write position to the page's first field in forms mode, else to
  // row 0, column 0; the page's saved buffer address.
  void HomeWritePosition();
  // The delimiter cells of every field redrawn (with RevealDelimiters, the
  // mark of its kind, else a blank).
  void RedrawDelimiterMarks();
  // The rest of the write row, or of the page, erased (in a form its
  // unprotected cells).
  void EraseToLineEnd();
  void EraseToPageEnd();
  // The host page enters forms mode when it shows a field: its lead cells
  // protected, entry into attribute cells, block mode; or leaves it.
  void SetFormsMode();
  void ResetFormsMode();
  bool HostPageInForms() const;
  // The display window is repainted whole after the host's block: the host
  // writes to the page shown, with a block timeout, while the display is
  // synchronised.
  bool ShowsHostBlocks() const { return hostOnDisplayPage && BlockTimeout != 0 && SyncedDisplayUpdate; }
  // A field delimited by FS, GS, RS or US at the write position, or the
  // field starting there changed, with its delimiter's mark.
  void DefineDelimitedField(char16_t delimiter);
  // The page shown, with its saved state; the host's writes follow it when
  // it is the host page.
  void SelectDisplayPage(int32_t page);
  // The page the host writes to, through the display window when it is
  // shown, else through the host window.
  void SelectHostPage(int32_t page);
  // The cursor brought to the host's write position when the host page is
  // shown, the page shown when it is not.
  void HostCursorToHostPage();
  // The write position (page row and column) kept as the page's saved
  // buffer address.
  void SaveBufferAddress();
  // An attribute cell of the flags at the write position; flags 0 and 16
  // become the status attribute too.
  void PutAttributeCell(uint32_t flags);

  // ---- transmissions ---------------------------------------------------------------
  // A transmission of the text: sent at once over telnet, held in the
  // buffer for the next poll on a poll/select line (after its header).
  void Transmit(std::u16string_view text);
  // The terminal's buffer sent: over telnet without its trailing blanks
  // (a form sent to the cursor ends with CR), with the end-of-record
  // message; on a poll/select line framed with ETX and the block check and
  // kept until the host's ACK.
  void SendTransmission();
  // The terminal's buffer cleared, on a poll/select line with the header.
  void StartTransmission();
  // A load's parser state entered (every byte a sequence character there),
  // or the host's state again.
  void EnterLoad(T27Load::Kind kind, int32_t state);
  void EndLoad();
  // The host's strings of the keys 1 to 31 removed.
  void ForgetProgrammedKeys();

  // ---- the status lines (t27statuslines.cpp) ------------------------------------
  // The status rows blanked and each line drawn.
  void RedrawStatusLines();
  // The tab stops as "|" with TabsRuler, else the environment's name in
  // the last eight columns.
  void DrawRulerLine();
  void DrawApplicationStatusLine();
  // The operator message, the received page, the modes, the cursor's
  // column, row and page and, on a poll/select line, the poll indicator;
  // the advisory of a refused resize, once. DrawCursorStatus draws only
  // the last 23 columns (after a key).
  void DrawTerminalStatusLine();
  void DrawCursorStatus();
  // The terminal status line's text over the screen's columns, in a
  // buffer the next draw reuses.
  const std::u16string& TerminalStatusText();
  // "Tx" while the terminal's transmission waits, the printed count.
  void DrawTransmissionLine();
  // The poll state and its indicator, with the view brought up to date.
  void SetPollState(int32_t state);
  // The first status row (the ruler line); the application status line is
  // the next.
  int32_t StatusRow() const { return statusRow_; }
  int32_t StatusRowCount() const;

  // ---- module messages ---------------------------------------------------------------
  void RegisterMessageHandlers();
  int32_t FillTerminalType(WPARAM, void* record);
  int32_t TakeDefaultAttribute(WPARAM, void*);
  int32_t TakeCommsName(WPARAM, void* record);
  int32_t FoldHostCommand(WPARAM, void* record);
  int32_t SendBlock(WPARAM count, void* record);
  int32_t SetCursorFromKernel(WPARAM, void* record);
  int32_t ReadData(WPARAM, void* record);
  int32_t ReadFieldData(WPARAM, void* record);
  int32_t WriteFieldData(WPARAM, void* record);
  int32_t KeyboardState(WPARAM, void* record);
  int32_t GetStatusMessage(WPARAM, void* record);
  int32_t SetStatusMessage(WPARAM, void* record);
  int32_t GetCursor(WPARAM, void* record);

  // ---- state other parts read -----------------------------------------------------------
  int32_t PersonalityInForce() const { return personality_; }
  const T27Load& HostLoad() const { return load_; }
  const ScreenSize& SizeInForce() const { return size_; }
  int32_t PagesInForce() const { return pagesInForce_; }
  int32_t PageHeightInForce() const { return pageHeightInForce_; }
  const PageTable& Pages() const { return pages; }
  bool KeyboardUnlocked() const { return keyboardUnlocked; }
  void LockKeyboard() { SetKeyboardUnlocked(false); }
  // The keyboard's state, the kernel told of a change.
  void SetKeyboardUnlocked(bool unlocked);
  // Where the host's plain characters need no filter (a started terminal,
  // T27 over telnet: no line, LINC or NDL step sees them), the parser is
  // told to take them as runs without it; the filter's steps for a host
  // character are then made once for each piece of text written.
  void RefreshFilterPasses();
  // The keys typed while locked fed back (with TypeAhead in force), or
  // all of them.
  void ReplayTypeAhead();
  void FlushTypeAhead();
  int32_t ResizeDenied() const { return resizeDenied; }
  const std::array<char, 2>& TerminalAddressPair() const { return terminalAddress_; }
  const std::array<char, 2>& PrinterAddressPair() const { return printerAddress_; }
  const std::u16string& CommsName() const { return commsName_; }
  bool Overtype() const { return overtype_; }
  uint8_t BlockCheck() const { return blockCheck_; }
  const CellAttr& DefaultAttribute() const { return defaultAttribute_; }
  std::span<const char16_t> ApplicationStatusText() const { return applicationStatus_; }

  // ---- the screen ------------------------------------------------------------------------
  BlockScreenBuffer screen;
  int32_t displayPage = 1;
  int32_t hostPage = 1;
  // The host's writes go to the displayed page, through the display window.
  bool hostOnDisplayPage = true;
  // The page last written by the host while it was not on view; -1 none.
  int32_t receivedPage = 0;
  PageTable pages;
  // ---- the keyboard -----------------------------------------------------------------------
  bool keyboardUnlocked = true;
  bool keystrokeLost = false;
  T27TypeAhead typeAhead;
  // The mobile-home position (page row and column).
  CellPosition mobileHome;
  // Resizes refused since the last clear of the screen.
  int32_t resizeDenied = 0;
  // ---- the host's text ---------------------------------------------------------------------
  // The host's characters come from the alternate set (ESC SO).
  bool alternateCharacterSet = false;
  // ESC ( and ESC 6 were received in this message.
  bool transmitMark = false;
  bool handler33Mark = false;
  // The wrap kinds of the host's writes: columns and rows.
  int32_t columnWrapMode = kHostWrapKind;
  int32_t rowWrapMode = kHostWrapKind;
  // ---- the line ---------------------------------------------------------------------------------
  // -1 no poll seen; 0 another station, 1 this terminal, 2 its printer polled.
  int32_t pollState = -1;
  // 0 none; 1 the terminal's, 2 the printer's transmission awaits its ACK.
  int32_t outputPending = 0;
  // A received block is being fed to the parser.
  bool replayActive = false;
  // A block of the host's text is arriving.
  bool receiving = false;
  // The line's state outside a block's text: the last block's check
  // failed, the host polled before a selection ended, the receive buffer
  // overflowed, no station has been polled for a while.
  bool receiveError = false;
  bool hostTimeout = false;
  bool bufferOverflow = false;
  bool lineIdle = false;
  // The attribute the host loads the application status line with.
  CellAttr statusAttribute = kBlankAttr;
  // ---- the passthrough printer ------------------------------------------------------------
  bool printerReady = true;
  bool printerDisabled = false;
  int32_t printedSinceNotify = 0;

 protected:
  // The page's state kept for when it is selected again, and brought back.
  void SavePageState(int32_t page);
  void RestorePageState(int32_t page);
  // The table holds entries 0 to p: new entries start at row 0, column 0.
  void ResizePageTable(int32_t pages);
  // Both windows on page 1 with flags 0, the host writing on view.
  void SelectFirstPage();
  BlockWindow* CurrentWindow() const { return screen.CurrentWindow(); }
  // The page the host's writes go to: the display page while the host is
  // on view, else the host page.
  int32_t CurrentPage() const { return hostOnDisplayPage ? displayPage : hostPage; }
  T27PageState* PageState(int32_t page);
  void SetOvertype(bool on) { overtype_ = on; }

  bool started_ = false;
  // The characters the filter passes unchanged while plain text takes no
  // filter, and whether the parser holds the table.
  ql::PrintableTable filterPasses_{};
  bool filterPassesInstalled_ = false;
  // A character the filter passed came from the host and was noted
  // (T27EmEx::NotePassedHostCharacter) with nothing but such characters
  // since: every other host character (met by the filter first) and the
  // end of each piece of host data clear it.
  bool passedHostCharacterNoted_ = false;
  // An ESC the filter's pass table let by began a sequence still collected
  // at the end of a piece of host data, and the filter's steps for the ESC
  // were taken there (T27EmEx::NotePassedEscape does not take them again).
  bool escapeNotedEarly_ = false;
  T27Load load_;
  // The XOR of a block's characters from the address on.
  uint8_t blockCheck_ = 0;
  // The LINC skip of the TD830 personalities: the characters still
  // skipped (-1 none), the character before, the header's end seen.
  int32_t lincSkip_ = -1;
  char16_t lincPrevious_ = 0;
  bool lincEnd_ = false;
  // Inside a terminal reset of kinds 0 to 2.
  bool starting_ = false;
  // The search character and whether search mode is on.
  char16_t searchCharacter_ = 0;
  bool searchMode_ = false;
  // The application status line and its attribute cells.
  std::array<char16_t, kStatusCells> applicationStatus_{};
  std::array<CellAttr, kStatusCells> applicationStatusAttributes_{};

 private:
  // The cell before a field's first data cell: its mark by the field's
  // kind.
  char16_t DelimiterMark(const BlockField& field) const;
  void BlankApplicationStatusLine();
  void DrawTerminalStatus(bool partial);
  // The status rows' cells their lines leave unwritten, blanked: the
  // ruler's row when the ruler is not drawn, the application status
  // line's beyond its cells, the terminal status line's beyond its first
  // columns while the host writes elsewhere.
  void FillUnwrittenStatusCells(int32_t count);
  // The display for the status rows' writes.
  const ScreenOperations& StatusDisplay() const;
  // While the host writes to another page the terminal status line shows
  // only its first columns.
  bool TerminalStatusShowsReceivingOnly() const;
  // The status rows the settings ask for.
  int32_t StatusRowsWanted() const;
  // The memory resized to p pages of h rows and the format's columns:
  // false, counted, rung and shown, when its fields refused it.
  bool ResizeMemory(int32_t pages, int32_t pageHeight, int32_t columns, bool refuse);

  // Every tab stop cleared; without variable tabs a stop every 8 columns
  // from 0 to 128.
  void ResetTabStops(bool variableTabs);
  // The rules of personalities 1 and 2 (TD830) or 0.
  void ApplyPersonality();

  std::array<DefaultKeyStringTable, 8> keyStrings_{};
  bool changed_ = false;
  std::u16string commsName_;
  std::u16string languageList_;
  std::u16string charMapList_;
  // The display's cursor as the last load or save found it.
  CursorDetailsRecord savedCursorDetails_{};
  bool cursorDetailsSaved_ = false;
  CellAttr defaultAttribute_ = kBlankAttr;
  // The values in force: the settings are the user's wish.
  int32_t personality_ = -1;
  ScreenSize size_;
  int32_t pagesInForce_ = -1;
  int32_t pageHeightInForce_ = -1;
  bool statusLinesShown_ = true;
  bool applicationLineOnly_ = false;
  bool typeAheadOn_ = true;
  bool variableTabs_ = true;
  bool revealDelimiters_ = true;
  bool overtype_ = false;
  std::array<char, 2> terminalAddress_{};
  std::array<char, 2> printerAddress_{};
  int32_t statusRow_ = 0;
  int32_t drawnPollState_ = -2;
  // The status rows' text as each draw makes it: kept, so that a draw at
  // the end of every message allocates nothing once the width is known.
  std::u16string statusLine_;
  std::u16string statusPiece_;
};

}  // namespace ql::t27
