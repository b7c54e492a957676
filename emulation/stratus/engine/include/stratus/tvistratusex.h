// The Stratus terminal as the base creates it: the character sets and the
// default key-string tables it owns, the session's host map it composes of
// the sets, its answers to the base's lifecycle operations, the identity it
// gives the host, and its screen: four display pages over one page memory,
// the cursor, tabs and the scrolling region, and the control functions the
// host's sequences reach.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "emulbase/controlparameters.h"
#include "emulbase/delimitedtext.h"
#include "emulbase/keys.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/steppedtransfer.h"
#include "stratus/functionkeyloader.h"
#include "stratus/graphicswindow.h"
#include "stratus/localinputqueue.h"
#include "stratus/stratuslines.h"
#include "stratus/stratuspage.h"
#include "stratus/stratuspagememory.h"
#include "stratus/tvistratus.h"

namespace ql::stratus {

// Which character sets make up the session's host map.
enum class HostMapMode : int32_t {
  // ASCII over codes 32 to 126, the High set over 128 to 255.
  kText,
  // The Graphics set over codes 32 to 126, every other code as itself.
  kGraphics,
  // The Monitor Mode set: every code visible.
  kMonitor,
};

// What a status refresh redraws: the cursor position, the modes, both.
enum : int32_t {
  kRefreshNothing = 0,
  kRefreshPosition = 1,
  kRefreshModes = 2,
  kRefreshBoth = 3,
};

// What the end of the screen does to a line feed at the region's bottom.
enum : int32_t {
  kEndScroll = 1,
  kEndWrap = 2,
  kEndNextPage = 3,
};

// What SkipToUnprotected must leave: protected rows, protected cells.
inline constexpr int32_t kSkipRows = 1;
inline constexpr int32_t kSkipCells = 2;

// Which way ScrollRows moves the text.
inline constexpr int32_t kScrollUp = 1;
inline constexpr int32_t kScrollDown = -1;

// What MoveUp does at the region's top: scroll back through the page's
// memory only, wrap to the bottom, scroll.
enum : int32_t { kUpInPage = 0, kUpWrap = 1, kUpScroll = 3 };
// What MoveDown does at the region's bottom: scroll on through the page's
// memory only, or what an end-of-screen mode does.
inline constexpr int32_t kDownInPage = 0;

// What a transmission sends: unprotected text only; all text, protected
// text bracketed; and to the printer, all text with CR LF NUL line ends, or
// without line ends.
enum : int32_t {
  kTransmitUnprotected = 0,
  kTransmitAll = 1,
  kTransmitPage = 2,
  kTransmitPageAlternate = 3,
};
inline constexpr int32_t kTargetHost = 1;
inline constexpr int32_t kTargetPrinter = 2;

// The print modes of a page's mode word.
enum : int32_t {
  kPrintModeNone = 0,
  kPrintModePage = 1,
  kPrintModePageAlternate = 2,
  kPrintModeCopy = 3,
  kPrintModeTransparent = 4,
};

// The five delimiter pairs of a transmission, by use; a zero character of a
// pair is not sent.
struct TransmitDelimiters {
  static constexpr size_t kFieldSeparator = 0;
  static constexpr size_t kLineSeparator = 1;
  static constexpr size_t kProtectedStart = 2;
  static constexpr size_t kProtectedEnd = 3;
  static constexpr size_t kEndOfBlock = 4;
  std::array<std::array<char16_t, 2>, 5> pairs{{{0x1C, 0}, {0x1F, 0}, {0x1B, u')'}, {0x1B, u'('}, {0x0D, 0}}};
};

// The status line's attribute after a start or a reset: underlined, dim.
inline constexpr CellAttr kResetStatusAttribute{kCellUnderline | kCellDim, 0, 15};

// The key feature bits the host switches (ESC [ = 11 to 14 h / l).
struct KeyFeatureBits {
  std::array<bool, 4> bits{};
};

class TviStratusEx : public TviStratus {
 public:
  TviStratusEx(EmulSession& session, const StratusProfile& profile);
  ~TviStratusEx() override;

  // ---- EmulWrapperBase, in the interface's order ------------------------
  // The power-on state, with the cursor of the last load.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The scrolling region made the whole screen and cleared.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel took the printer's job: printing ends without a close.
  void Notify(int32_t type) override;
  // The kernel's periodic notification: a graphics window whose close
  // delay has passed closes.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  // A reset; the settings stay as they are.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the configured settings, whatever the host and the resets made
  // of them since.
  void Save(const char16_t* configFile) override;
  // The kernel learns of setting changes through its own property paths.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  // The pages, the page memory and the screen; on failure an error box,
  // and the terminal does nothing from then on.
  void Start() override;
  // The pages and the page memory freed: nothing acts any more.
  void Stop() override;
  // Each host character before the parser: seven bits outside BitMode and
  // in graphics mode, and in copy print to the printer as well.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // Host text, to where the load state and the print mode send it.
  void WriteText(const char16_t* text, int32_t count) override;
  // The attribute of the last marker's extent, put off while the host
  // writes on (ApplyAttributeMarker), is on the display when its data end.
  void EndOfHostData() override;
  // Host data are being worked: the display cursor follows the cursor at
  // their end, and the status line is drawn then.
  void TakingHostData() { takingHostData_ = true; }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;
  // A key before the base sends its string: the lock, the terminal's own
  // keys, local edit and the keys the host programmed.
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  // Each character sent: the communication mode decides whether it goes,
  // is echoed, or both.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;

  // ---- the terminal -----------------------------------------------------
  // The power-on state. Properties it changes are live state: a save still
  // writes the configured ones.
  void FullReset();
  // The identity the terminal gives the host: the TeleVideo 950's with
  // compatibility index 1, the build's own otherwise.
  std::u16string_view TerminalId() const;
  // The character NAK c shows: the Multinational set's for 33 to 126, a
  // space for every other code.
  char16_t MultinationalCharacter(char16_t code) const;
  // The session's host map (EmulSession::TranslateChar) for the terminal's
  // mode, composed of the character sets.
  void ComposeHostMap(HostMapMode mode);
  const TEmCharMap& CharSet(size_t set) const { return charSets_[set]; }
  void SelectFunctionKeySet(int32_t set) override;
  // Message 8202: the terminal types by compatibility index and the
  // screen's size.
  int32_t FillTerminalInfo(void* record) const;
  // A parser mode with its sequence table, printable characters and the
  // base's sequence mode.
  void SelectParserMode(int32_t mode);
  const KeyFeatureBits& FeatureBits() const { return featureBits_; }
  // The key a host's function-key designator names in the identity in
  // force; 0 for none.
  int32_t KeyIdOfDesignator(char16_t designator) const;
  const FunctionKeyLoader& Loader() const { return loader_; }
  // Characters the keys queued for the parser, not yet taken.
  size_t LocalInputWaiting() const { return localInput_.Size(); }
  int32_t PrintMode() const { return Page().mode.printMode; }
  bool MonitorEscapePending() const { return monitorEscape_; }

  // ---- the screen, as the control functions leave it --------------------
  // Whether Start made the pages: without them nothing acts.
  bool Ready() const { return ready_; }
  int32_t ScreenRows() const { return rows_; }
  int32_t ScreenColumns() const { return columns_; }
  // 1 while the upper information line is display row 0, else 0: host row
  // r is display row r + InfoLineOffset().
  int32_t InfoLineOffset() const { return infoLineOffset_; }
  int32_t CurrentPage() const { return currentPage_; }
  const StratusPage& Page() const { return pages_[static_cast<size_t>(currentPage_)]; }
  const StratusPage& PageRecord(int32_t page) const { return pages_[static_cast<size_t>(page & 3)]; }
  const PageMemory& Memory() const { return memory_; }
  int32_t EndOfScreenMode() const { return endOfScreenMode_; }
  bool MultiPage() const { return multiPage_; }
  bool PendingWrap() const { return pendingWrap_; }
  bool PageCleared(int32_t page) const { return pageCleared_[static_cast<size_t>(page & 3)]; }
  bool ProtectMode() const { return protectMode_; }
  bool KeyLabelDisplay() const { return keyLabelDisplay_; }
  // Whether host input is off: for a local mode or a transmission.
  bool HostInputBlocked() const { return hostInputOff_; }

  // ---- screen geometry --------------------------------------------------
  // A new screen size: multi-page below 42 rows, page 0 when it ends.
  void SetScreenSize(int32_t rows, int32_t columns);
  // 80 or 132 columns; added columns blank on every display row.
  void SetScreenWidth(int32_t columns);

  // ---- control functions: cursor, addressing, tabs and pages ------------
  void CursorUp();
  void CursorDown();
  void CursorLeft();
  void CursorRight();
  void CursorHome();
  void CarriageReturn();
  void LineFeed();
  void ReverseLineFeed();
  void NewLine();
  void CursorAddress(const ControlParameters& parameters);
  void CursorAddressWide(const ControlParameters& parameters);
  void PageCursorAddress(const ControlParameters& parameters);
  void PageCursorAddressWide(const ControlParameters& parameters);
  void CursorPositionDecimal(const ControlParameters& parameters);
  void CursorUpN(const ControlParameters& parameters);
  void CursorDownN(const ControlParameters& parameters);
  void CursorRightN(const ControlParameters& parameters);
  void CursorLeftN(const ControlParameters& parameters);
  void SetCursorStyle(const ControlParameters& parameters);
  void Tab();
  void FieldTab();
  void BackTab();
  void SetTabStop();
  void ClearTabStop();
  void ClearAllTabStops();
  void SetPageSize(const ControlParameters& parameters);
  void NextPreviousPage(const ControlParameters& parameters);
  void SelectPageByNumber(const ControlParameters& parameters);
  void AutoPageOn();
  void AutoPageOff();
  void SetScrollRegion(const ControlParameters& parameters);

  // ---- control functions: the bell and the display's messages -----------
  void Bell();
  void KernelMessage67Off();
  void KernelMessage67On();
  void KernelMessage66On();
  void KernelMessage66Off();
  void StatusRefresh();
  // A sequence the terminal recognises and does not carry out.
  void NotImplemented();
  // The extent of the last marker set put on the display: before any
  // control function but those that only set markers or address the
  // cursor.
  // With `cutAt`, a marker set there: the extent ends before it.
  void FlushMarkerExtent(int32_t cutAt = -1);

  // ---- control functions: options ----------------------------------------
  // ESC [ = Pn h and l: the option Pn on, or off.
  void SetModeSwitch(const ControlParameters& parameters);
  // ESC [ P1 ; P2 v: the status line's look, the lines shown, the F keys'
  // table and the identity.
  void SetOption(const ControlParameters& parameters);

  // ---- control functions: transmission and reports ------------------------
  void SetTransmitDelimiter(const ControlParameters& parameters);
  void SendLineUnprotected();
  void SendPageUnprotected();
  void SendLineAll();
  void SendPageAll();
  void SendMessageUnprotected();
  void SendMessageAll();
  void ReportCursor();
  // ESC / and ESC [ ? Pn n, told apart by their final character.
  void ReportPageCursor(const ControlParameters& parameters);
  void SendTerminalId();
  void SendAnswerback();
  void LoadAnswerback(const ControlParameters& parameters);
  // One poll of a running transmission: a chunk, the end, the cleanup.
  void TransmitPoll();
  bool Transmitting() const { return Page().mode.transmissionState != 0; }

  // ---- control functions: printing, monitor mode and resets -----------------
  // A print mode set (1 to 4) or ended (0): false when nothing changed. With
  // `notify` the printer's job is opened (a refusing printer leaves the mode
  // off) or closed.
  bool SetPrintMode(int32_t mode, int32_t printerArgument, bool notify);
  void TransparentPrintOn();
  void CopyPrintOn();
  void PrintOff();
  void PrintPage();
  void PrintPageAlternate();
  void TransparentPrintOff();
  void MonitorModeCharacter(const ControlParameters& parameters);
  void ResetCommand(const ControlParameters& parameters);
  // ESC e ( ) * +: 24, 25, 42 or 43 rows, with EnhMode.
  void SelectScreenRows(const ControlParameters& parameters);
  bool UserLineShown() const { return userLineShown_; }
  int32_t UserLineWriteIndex() const { return lines_.userLineColumn; }
  const LineBuffer& UserLine() const { return lines_.Buffer(kBufferB); }

  // ---- control functions: key programming -----------------------------------
  void ProgramFunctionKey(const ControlParameters& parameters);
  void DefineKeyString(const ControlParameters& parameters);
  void LoadKeyStrings(const ControlParameters& parameters);
  void ClearEditKeyStrings();
  void ClearFunctionKeyStrings();

  // ---- control functions: the status, user and label lines ----------------
  void SendStatusLine();
  void SendUserLine();
  void LoadUserLineFromHost();
  void LoadStatusLine0(const ControlParameters& parameters);
  void LoadStatusLine1(const ControlParameters& parameters);
  void LoadStatusLine2(const ControlParameters& parameters);
  void LoadKeyLabel(const ControlParameters& parameters);
  void ShowUserLine();
  void ShowStatusLine();
  // Parser mode 7: ESC G c, HT c and CR of a line or label load.
  void LabelAttribute(const ControlParameters& parameters);
  void LabelColumn(const ControlParameters& parameters);
  void EndLabelLoad();
  // Parser modes 2, 4 and 5, which another build of the family selects.
  void UserLineAttribute(const ControlParameters& parameters);
  void UserLineColumn(const ControlParameters& parameters);
  void EndLineLoad();
  void EndMonitorLine();

  // ---- control functions: editing, erasing and boxes ------------------------
  void InsertCharacter();
  void InsertCharacters(const ControlParameters& parameters);
  void DeleteCharacter();
  void DeleteCharacters(const ControlParameters& parameters);
  void InsertLine();
  void InsertLines(const ControlParameters& parameters);
  void DeleteLine();
  void DeleteLines(const ControlParameters& parameters);
  void InsertModeOn();
  void InsertModeOff();
  void PageModeOn();
  void PageModeOff();
  void SetInsertCharacter(const ControlParameters& parameters);
  void EraseLineToInsertChar();
  void EraseLineToSpace();
  void ErasePageToInsertChar();
  void ErasePageToSpace();
  void EraseInLine(const ControlParameters& parameters);
  void EraseInPage(const ControlParameters& parameters);
  void ClearUnprotected();
  void ClearToProtected();
  void ClearAll();
  void ClearAllOrUnprotected();
  void DrawBox(const ControlParameters& parameters);
  void DrawWideBox(const ControlParameters& parameters);

  // ---- control functions: attributes and text --------------------------------
  void SetAttribute(const ControlParameters& parameters);
  void SetHideMarkers(const ControlParameters& parameters);
  void SetEnhancementMode(const ControlParameters& parameters);
  void WriteEscapeCharacter();
  void WriteMultinational(const ControlParameters& parameters);
  // ESC [ ? 38 h: with a terminal window, host text goes to the graphics
  // window's vector parser (parser mode 6) until ESC [ ? 38 l, which
  // repaints the window and closes it after the GraphicsPersist delay.
  void GraphicsWindowOn(const ControlParameters& parameters);
  void GraphicsWindowOff(const ControlParameters& parameters);
  const GraphicsWindow* Graphics() const { return graphicsWindow_.get(); }
  bool GraphicsText() const { return graphicsText_; }
  void GraphicsModeOn();
  void GraphicsModeOff();

  // ---- control functions: protection -----------------------------------------
  void ProtectModeOn();
  void ProtectModeOff();
  void WriteProtectOn();
  void WriteProtectOff();
  void ProtectCursorRow();
  void UnprotectAllRows();

  // ---- control functions: communication modes ---------------------------
  void SetHalfDuplex();
  void SetFullDuplex();
  void LocalModeOn();
  void BlockModeOn();
  void ConversationModeOn();
  void LocalEditOn();
  void DuplexEditOn();
  void KeyboardLock();
  void KeyboardUnlock();
  void MonitorModeOn();
  // The Local Escape key: from a duplex mode the keys typed next form one
  // command the terminal runs itself.
  void EnterLocalEscape() { EnterLocal(kCommLocalEscape); }
  // While the keyboard is locked only the keys of the lock's own kinds
  // pass, and every key in a local escape.
  bool KeyPassesLock(int32_t key) const;

  // ---- what the modes are -----------------------------------------------
  bool WriteProtectMode() const { return writeProtect_; }
  bool GraphicsMode() const { return graphicsMode_; }
  bool DimSwap() const { return dimSwap_; }

 protected:
  // The settings put into force on the screen and in the parser.
  void ApplySettings() override;

 private:
  StratusPage& CurrentPageRecord() { return pages_[static_cast<size_t>(currentPage_)]; }

  // ---- start-up and geometry (stratusstartup.cpp) -------------------------
  bool AllocatePages();
  // The pages' share of the page memory; with `clear` the scrolling region
  // made the whole screen and the page cleared.
  void SetPageLayout(int32_t lines, bool clear);
  void SetupScreen(int32_t rows, int32_t columns);
  void KeepTransmissionsOnScreen();
  int32_t InfoLineOffsetOfSetting() const { return profile_.behaviour.upperInfoLine && UpperInfoLine ? 1 : 0; }
  void SetScrollRegionRows(int32_t top, int32_t bottom);
  void UpdateEndOfScreenMode();
  // Every other page takes the current page's record, each with its
  // markers emptied.
  void CopyCurrentPageToOthers();
  void ShowEmulationError(const char16_t* caption, const char16_t* text);
  void RegisterMessageHandlers();
  HostMapMode HostMapOfModes() const;

  // ---- the screen model (stratusscreen.cpp) -------------------------------
  // Display rows: host row r and the row of the kernel's screen.
  int32_t DisplayRow(int32_t row) const { return row + infoLineOffset_; }
  int32_t Position(int32_t row, int32_t column) const { return row * columns_ + column; }
  int32_t CursorPosition() const { return Position(Page().cursorRow, Page().cursorColumn); }
  int32_t RegionStart() const { return Position(Page().effectiveTop, 0); }
  int32_t RegionEnd() const { return Position(Page().effectiveBottom, columns_ - 1); }
  // Rows counted without the protected rows above them, and the screen
  // row of such a count (-1 when there is none): the screen's own rows
  // until a row of the page was protected.
  int32_t ToLogicalRow(int32_t row) const { return RowsCountedLogically() ? CountLogicalRow(row) : row; }
  int32_t ToScreenRow(int32_t logicalRow) const;
  bool RowsCountedLogically() const { return Page().rowsProtected && profile_.behaviour.logicalRows; }
  int32_t CountLogicalRow(int32_t row) const;
  int32_t LogicalEffectiveTop() const { return ToLogicalRow(Page().effectiveTop); }
  int32_t LogicalEffectiveBottom() const { return ToLogicalRow(Page().effectiveBottom); }
  // The effective region and the unprotected rows, from the row marks and
  // the scrolling region.
  void RecomputeRegion();
  void ClearRowProtection();
  // A page's positions after a change of the screen's width.
  static void RestridePage(StratusPage& page, int32_t oldColumns, int32_t newColumns);
  // The cursor to a logical row and a column, clamped into the scrolling
  // region and the screen; pending wrap cleared unless kept.
  void MoveCursor(int32_t logicalRow, int32_t column, bool keepPendingWrap);
  // The cursor to a screen row and column, or a position.
  void PlaceCursor(int32_t row, int32_t column, bool keepPendingWrap);
  void PlaceCursorAt(int32_t position, bool keepPendingWrap);
  // The display cursor onto the cursor: while host data are worked, once
  // at their end.
  void ShowCursor() {
    if (takingHostData_)
      cursorMoved_ = true;
    else
      MoveDisplayCursor();
  }
  void MoveDisplayCursor();
  // After a move onto a protected place: to the nearest allowed cell, what
  // kSkipRows and kSkipCells say is not allowed.
  void SkipToUnprotected(int32_t direction, int32_t what);
  // "then skip": forward over protected cells and rows when the cursor is
  // on one.
  void SkipIfProtected();
  // After a line move or an address: past a protected row where rows are
  // logical, past a protected cell in protect mode where they are the
  // screen's.
  void SkipAfterMove();
  bool Allowed(int32_t position, int32_t what) const;
  // The row of an address character; any other code keeps the cursor's.
  int32_t DecodeRow(int32_t code) const;
  void MoveUp(int32_t kind);
  void MoveDown(int32_t kind);
  void MoveRight(int32_t n) {
    const StratusPage& page = Page();
    const int32_t target = page.cursorColumn + n;
    if (!page.rowsProtected && !protectMode_ && target < columns_)
      MoveAlongRow(target);
    else
      MoveRightAcross(target);
  }
  // The move along a row of a page without protection: logical rows are
  // the screen's, and no cell is to be skipped. The row is held to the
  // scrolling region as MoveCursor holds it.
  void MoveAlongRow(int32_t column) {
    StratusPage& page = CurrentPageRecord();
    const int32_t top = page.scrollTop;
    const int32_t row = std::clamp(page.logicalCursorRow, top, std::max(page.scrollBottom, top));
    page.cursorRow = std::clamp(std::clamp(row, top, page.scrollBottom), 0, rows_ - 1);
    page.cursorColumn = std::clamp(column, 0, columns_ - 1);
    page.logicalCursorRow = page.cursorRow;
    ShowCursor();
    pendingWrap_ = false;
  }
  // MoveRight to the target column otherwise: past the row's end, skipping
  // protected places.
  void MoveRightAcross(int32_t target);
  void MoveLeft();
  void ReturnToColumn0();
  // At the region's bottom, what the end-of-screen mode does: the logical
  // row the cursor goes to.
  int32_t EndOfScreenRow(int32_t mode);

  // ---- scrolling (stratusscrolling.cpp) -------------------------------------
  // The rows first to last scroll one line (kScrollUp or kScrollDown),
  // through the page memory when the page has more lines than the screen
  // has rows, across protected rows.
  void ScrollRows(int32_t first, int32_t last, int32_t direction);
  void ScrollPageMemory(int32_t first, int32_t last, int32_t direction);
  void ScrollRun(int32_t first, int32_t last, int32_t direction);
  // One row's cells copied onto another, the protect map with them.
  void CopyRow(int32_t from, int32_t to);
  // A screen row into a line of the page's memory, and a row from the line
  // its window shows there (blank when the page has no such line).
  void SaveRow(int32_t row, int32_t line);
  void RestoreRow(int32_t row);
  bool PageScrollsThroughMemory() const { return memory_.PageLines() > rows_; }

  // ---- cursor controls (stratuscursor.cpp) ----------------------------------
  void AddressCursor(int32_t logicalRow, int32_t column);
  void PageCursorAddressOn(const ControlParameters& parameters, int32_t columnBase);
  int32_t RepeatCount(const ControlParameters& parameters) const;
  // Fields in protect mode.
  bool EndsField(int32_t position) const;
  void FieldForward();
  void FieldBackward();

  // ---- pages (stratuspages.cpp) -------------------------------------------
  void SelectPage(int32_t page);
  void SavePageRows();

  // ---- erasing (stratuserasing.cpp) ---------------------------------------
  // Every unprotected run of rows first to last cleared to `fill`, the
  // markers removed and the attributes they leave kept, their cells
  // protected or not, dim in write-protect mode when `dim` asks.
  void ClearRows(int32_t first, int32_t last, char16_t fill, bool protect, bool dim);
  void ClearAllPage();
  char16_t BackgroundFill() const { return BackGround == kBackgroundSpace ? u' ' : u'\0'; }
  char16_t InsertFill() const { return static_cast<char16_t>(InsertChar); }
  // The characters of positions first to last replaced, the attributes
  // kept.
  void FillCharacters(int32_t first, int32_t last, char16_t fill);
  // The cells' protect values.
  void SetCellProtect(int32_t first, int32_t last, bool protect);
  // The protect value the erase routines give the cells they erase.
  bool ErasedCellsProtected() const;
  void EraseToEndOfLine(char16_t fill);
  void EraseLineStart(char16_t fill);
  void ErasePageStart(char16_t fill);
  void EraseToEndOfPage(char16_t fill);
  void EraseUnprotected(char16_t fill);
  // The runs of unprotected cells of positions first to last, each given
  // to `run` (first, last).
  template <typename Run>
  void ForUnprotectedRuns(int32_t first, int32_t last, Run run) const;
  // Positions first to last marked dim.
  void MarkDim(int32_t first, int32_t last);
  void CursorToRegionStart();

  // ---- editing (stratusediting.cpp) ---------------------------------------
  // Where an insert or delete at the cursor ends: the line's end, the
  // region's in page mode, before the next protected cell in protect mode.
  int32_t EditEnd() const;
  void InsertCharAt(char16_t c);
  void DeleteCharAt();
  // Rows from the cursor's to the scroll bottom, one line down or up.
  void ShiftLinesFromCursor(int32_t direction);

  // ---- boxes (stratusboxes.cpp) -------------------------------------------
  void DrawBoxAt(int32_t width, int32_t height);
  void PutLineChar(int32_t row, int32_t column, char16_t glyph);

  // ---- attributes (stratusattributes.cpp) ---------------------------------
  // The last cell a marker at the position colours, by AttrExtent.
  int32_t ExtentEnd(int32_t position) const;
  // The first position after `position` that holds a marker; kMaxCells
  // when none does.
  int32_t NextMarkerAfter(int32_t position) const;
  CellAttr AttributeAt(int32_t position) const;
  void ReapplyExtent(int32_t position);
  void RemoveMarker(size_t index);
  void RemoveMarkersInRange(int32_t first, int32_t last);
  // The same but for positions first to last themselves: the attribute
  // they are to take (in force before them), which the caller puts on
  // them with what it writes there.
  CellAttr RemoveMarkersLeaving(int32_t first, int32_t last);
  void ApplyAttributeMarker(uint16_t code);
  // The attribute on positions first to last, each cell keeping its flags
  // of `keep`.
  void ApplyAttribute(int32_t first, int32_t last, const CellAttr& attribute, uint32_t keep);
  // Positions first to last, to take the attribute keeping their dim flag
  // (a marker's extent): a marker set after its start cuts it short. Text
  // written from its first cell on takes the attribute at once, and the
  // extent then begins after it (WritePlainRun).
  // Set a member at a time: a whole assigned from a temporary is stored in
  // pieces and read back at once, which waits for the stores.
  struct PendingExtent {
    int32_t start = 0;
    int32_t first = 0;
    int32_t last = -1;
    CellAttr attribute{};
    void Set(int32_t from, int32_t to, const CellAttr& value) {
      start = from;
      first = from;
      last = to;
      attribute = value;
    }
    void Clear() { Set(0, -1, CellAttr{}); }
  };

  // ---- host text routing (stratusprinting.cpp) --------------------------------
  // By the load state: onto the screen or the printer, into a line or a
  // label, or dropped.
  void WriteHostText(const char16_t* text, int32_t count);
  void DisplayHostText(const char16_t* text, int32_t count);
  void DropCountedText(const char16_t* text, int32_t count);
  // What FilterChar does not change passes the parser's runs unfiltered.
  void RefreshFilterPasses();
  void LeaveMonitorMode();
  void ShowMonitorCharacter(char16_t c);
  void ResetPrinting();

  // ---- the keyboard (stratuskeyboard.cpp) -----------------------------------
  bool LocalEditKey(int32_t key);
  bool LocalFunctionKey(int32_t key);
  void SendClearStatus();
  bool ProgrammedKey(int32_t key);
  KeyClass ClassOfKey(int32_t key) const;
  // The key's string, or nothing when it has none.
  std::u16string_view KeyText(int32_t key);
  // The text for the parser before host data; a text that does not fit is
  // dropped.
  void QueueLocalInput(std::u16string_view text);
  static uint16_t NextLocalInput(EmulSession& session);
  static int32_t KeyOfDesignator(const EmulSession& session, char16_t designator);
  static void FeedLoaderHook(EmulSession& session, uint8_t character);
  void FeedLoader(char16_t character);
  void KeyStringsLoaded(std::u16string_view text, char16_t delimiter);
  const CodePairTable& FunctionDesignators() const;
  void ResetKeyboard();
  // The echo of a character the host does not get at once.
  int32_t Echo(char16_t character, bool send);

  // ---- text (stratuswriting.cpp) ------------------------------------------
  void DisplayCharacter(char16_t c);
  void PlainWrite(char16_t c);
  void ProtectedWrite(char16_t c);
  // As many characters as PlainWrite would write one by one, written as
  // one run: outside insert, protect and hide-markers mode, up to the row's
  // end or the next marker. The count of the text taken; 0 when none could
  // be.
  int32_t WritePlainRun(const char16_t* text, int32_t count);
  // The character at the cursor, its protect value and dim flag by the
  // modes.
  void WriteAtCursor(char16_t c);
  // Whether written text is dim.
  bool DimRule() const;
  bool OnVisibleMarker() const;

  // ---- communication modes (stratuscommmodes.cpp) -------------------------
  // 3 or 4 a duplex mode, kCommRestore the saved one.
  void SetCommMode(int32_t kind);
  void EnterLocal(int32_t kind);
  void SetHostInputBlocked(bool blocked);

  // ---- the status line (stratusstatus.cpp) --------------------------------
  // A local escape lasts for one command: the next refresh ends it.
  void UpdateStatusLine(int32_t kind) {
    if (Page().mode.commMode == kCommLocalEscape) SetCommMode(kCommRestore);
    if (kind != kRefreshNothing) DrawStatusLine(kind);
  }
  // Bit 0 the position, bit 1 the modes or the key labels. While host data
  // are worked, once at their end.
  void DrawStatusLine(int32_t kind) {
    if (!ready_ || !StatusLine) return;
    if (takingHostData_)
      pendingStatus_ |= kind;
    else
      PaintStatusLine(kind);
  }
  void PaintStatusLine(int32_t kind);
  PositionText StatusPosition() const;
  ModeIndicators Indicators() const;

  // ---- the user and label lines (stratuslines.cpp) ------------------------
  void StartLineLoad(int32_t buffer, bool clear, int32_t loadState);
  void LoadLineText(const char16_t* text, int32_t count, int32_t& taken);
  void LoadLabelText(const char16_t* text, int32_t count);
  void FinishLineLoad();
  // Back to normal host data after a load: parser mode 0, the modes' map.
  void EndLoadMode();
  void DrawUpperInfoLine();
  void DrawBottomUserLine();
  void DrawUserLine(int32_t displayRow, int32_t selection);

  // ---- the user line shown as it loads (stratususerline.cpp) ---------------
  int32_t UserLineRow() const { return DisplayRow(rows_); }
  void StartUserLine();
  void StartUserLineLoad(int32_t parserMode);
  void FillUserLine(int32_t start, const CellAttr& attribute, bool keepCharacters);
  void DirectUserLineColumn(char16_t code);
  // The text the line takes at its write index: the count taken.
  int32_t AppendUserLineText(const char16_t* text, int32_t count);
  void ShowDirectUserLine();
  void HideDirectUserLine();
  void LoadDirectUserLine(char16_t mode);
  void DropCountedLine();

  // ---- transmission (stratustransmit.cpp) ---------------------------------
  // False when another transmission runs or the area is empty.
  bool StartTransfer(int32_t fromPosition, int32_t toPosition, int32_t target, int32_t kind);
  void AppendLineEnd(std::u16string& chunk) const;
  void DeliverChunk(const std::u16string& chunk);
  void SendArea(int32_t fromPosition, int32_t toPosition, int32_t kind);
  void SendMessage(int32_t kind);
  int32_t TransmitChunk();
  void TransmitEnd();
  void TransmitCell(std::u16string& chunk);
  void AppendDelimiter(std::u16string& chunk, size_t pair) const;
  // A reset or Stop: a running transmission ends where it stands.
  void CancelTransfer();
  void AbandonTransmission();
  // Host input off while a mode or a transmission wants it so.
  void ApplyHostInput();
  // ESC ^ c: the loaded answerback.
  void AnswerbackLoaded(std::u16string_view text, char16_t delimiter);

  ModuleCharSets charSets_;
  // The session's copies of the build's tables: only their enabled flags
  // change.
  std::vector<DefaultKeyStringTable> keyStrings_;

  bool ready_ = false;
  std::array<StratusPage, kPageCount> pages_;
  PageMemory memory_;
  int32_t currentPage_ = 0;
  std::array<bool, kPageCount> pageCleared_{true, false, false, false};
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t infoLineOffset_ = 0;
  int32_t endOfScreenMode_ = kEndScroll;
  bool pendingWrap_ = false;
  bool multiPage_ = true;
  // The BackGround value last put into force.
  int32_t appliedBackground_ = kBackgroundSpace;
  // Modes of the terminal.
  bool protectMode_ = false;
  bool writeProtect_ = false;
  bool graphicsMode_ = false;
  bool dimSwap_ = false;
  bool autoLineFeed_ = false;
  bool keyLabelDisplay_ = false;
  // The mode's wish, and what the kernel was last told.
  bool hostInputBlocked_ = false;
  bool hostInputOff_ = false;
  SteppedTransfer transfer_;
  // The page a running transmission reads.
  int32_t transmitPage_ = 0;
  TransmitDelimiters delimiters_;
  std::u16string answerback_;
  DelimitedText answerbackLoad_;
  UserLineBuffers lines_;
  KeyLabelLine labels_;
  CellAttr statusAttribute_{0, 0, 15};
  KeyFeatureBits featureBits_;
  PendingExtent pendingExtent_;
  FunctionKeyLoader loader_;
  std::unique_ptr<GraphicsWindow> graphicsWindow_;
  // Host text goes to the graphics window.
  bool graphicsText_ = false;
  LocalInputQueue localInput_;
  bool localInputDraining_ = false;
  DelimitedText keyStringLoad_;
  char16_t keyStringBank_ = 0;
  PrinterJob printer_;
  bool userLineLoaded_ = false;
  bool userLineShown_ = false;
  bool copyPrintEscape_ = false;
  bool monitorEscape_ = false;
  int32_t droppedText_ = 0;
  bool takingHostData_ = false;
  bool cursorMoved_ = false;
  // What of the status line waits for the end of the host data.
  int32_t pendingStatus_ = kRefreshNothing;
};

}  // namespace ql::stratus
