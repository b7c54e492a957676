// The Wyse terminal in one of three personalities (Wyse 50+, Wyse 60,
// Wyse 350): the screen geometry with its status and function-key label
// rows, the page memory the control functions work on before the kernel's
// screen shows it, the two character writers, the font banks and the
// settings. WyseEx (wyseex.h) adds the control functions the dispatch table
// calls.
//
// The kernel's screen is a view of the active window: every change is made
// in page memory first and then drawn cell by cell or row by row.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "wyse/wysecharsets.h"
#include "wyse/wysekeys.h"
#include "wyse/wysememory.h"
#include "wyse/wyseproperties.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace wyse {

// The visual attribute a parameter character of ESC G, ESC ! and ESC A
// names.
uint32_t AttributeCode(char16_t c);

class Wyse : public EmulWrapperBase, public TWyseProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kStandardRows = 24;
  static constexpr int32_t kStandardColumns = 80;
  static constexpr int32_t kMaxPages = 4;
  // Wrap types of the cursor moves: stop at the edge, around within the
  // line or page, on to the next line (horizontal), scroll (vertical).
  static constexpr int32_t kWrapStop = 0;
  static constexpr int32_t kWrapAround = 1;
  static constexpr int32_t kWrapNextLine = 2;
  static constexpr int32_t kWrapScroll = 3;
  // writeProtect values and the "nothing saved" mark of its saved copy.
  static constexpr int32_t kWriteProtectOn = 128;
  static constexpr int32_t kNothingSaved = 255;

  explicit Wyse(EmulSession& session);
  ~Wyse() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The terminal reset: the loaded settings back, the screen cleared.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel ended the print job: it is not closed again here, and
  // transparent print ends.
  void Notify(int32_t type) override;
  // The property defaults.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  // This session's copies of the module's key-string tables: switching one
  // affects no other session.
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  bool KeySetEnabled(size_t set) const { return keyStrings_[set].enabled != 0; }
  void Start() override;
  void Stop() override;
  // Dropped while input is suspended; bit 7 cleared with Strip8thBit.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  void EndOfHostData() override { PlaceCursor(); }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // The size before the change is kept, so that applying it can compare.
  void GroupBeforeSet() override;
  void GroupAfterSet() override;

  // ---- geometry --------------------------------------------------------
  int32_t ScreenRows() const { return screenRows_; }
  int32_t ScreenCols() const { return screenCols_; }
  int32_t KernelRows() const { return kernelRows_; }
  int32_t StatusRow() const { return statusRow_; }
  int32_t LabelRow() const { return labelRow_; }
  bool LabelLineShown() const { return labelLineShown_; }
  // Kernel row of screen row 0: 1 with the status line at the top.
  int32_t DataRowOffset() const;
  int32_t DataTop() const { return dataTop_; }
  int32_t DataBottom() const { return dataBottom_; }

  // ---- pages and cursor -----------------------------------------------
  int32_t PageCount() const { return memory_.PageCount(); }
  int32_t PageLayout() const { return pageLayout_; }
  int32_t PageLines(int32_t page) const { return pages_[page].lines; }
  int32_t CurrentPage() const { return currentPage_; }
  int32_t WindowTop() const { return windowTop_; }
  int32_t WindowRows() const { return windowRows_; }
  int32_t TopRow() const { return topRow_; }
  int32_t CursorRow() const { return cursorRow_; }
  int32_t CursorCol() const { return cursorCol_; }
  int32_t CursorLine() const { return topRow_ + cursorRow_ - windowTop_; }
  const PageMemory& Memory() const { return memory_; }
  bool InputSuspended() const { return inputSuspended_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  int32_t PageLinesInUse() const { return pageLines_; }
  int32_t ActiveWindow() const { return activeWindow_; }
  bool SplitScreen() const { return splitScreen_; }
  int32_t WindowPage(int32_t window) const { return windows_[window].page; }
  int32_t WindowTopOf(int32_t window) const { return windows_[window].top; }
  int32_t WindowRowsOf(int32_t window) const { return windows_[window].rows; }
  bool ProtectMode() const { return protectMode_; }
  bool InsertMode() const { return insertMode_; }
  int32_t ConversationMode() const { return conversationMode_; }
  bool MonitorMode() const { return monitorMode_; }
  bool TransparentPrint() const { return transparentPrint_; }
  bool CopyPrint() const { return copyPrint_; }
  bool AuxMode() const { return auxMode_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  int32_t PrintSelection() const { return printSelection_; }
  bool EditToPageEnd() const { return editToPageEnd_; }
  bool AutoPage() const { return autoPage_; }
  bool ReverseScreen() const { return reverseScreen_; }
  uint32_t CharAttr() const { return charAttr_; }
  uint32_t EmbedAttr() const { return embedAttr_; }
  int32_t WriteProtectAttr() const { return writeProtectAttr_; }
  int32_t ScrollModeInUse() const { return scrollMode_; }
  int32_t LockedLineCount() const { return lockedLineCount_; }
  bool IsLineLocked(int32_t line) const { return LineLocked(line); }
  uint32_t LabelAttr(int32_t which) const { return labelAttrs_[which]; }
  uint32_t StatusFieldAttr() const { return statusFieldAttr_; }
  uint32_t HostMessageAttr() const { return hostMessageAttr_; }
  int32_t PageStartOf(int32_t page) const { return PageStart(page); }
  // The live code of a cell of the current page.
  uint32_t CodeAt(int32_t line, int32_t column) const { return CellCode(line, column); }

  // ---- character sets and identity ---------------------------------------
  // The character a host code shows under the sets in force; 0 shows nothing.
  char16_t Translate(uint16_t code) const { return Session().TranslateChar(code); }
  int32_t CharSetShift() const { return charSetShift_; }
  bool GraphicsMode() const { return graphicsMode_; }
  const std::u16string& IdString() const { return idString_; }
  int32_t WriteProtect() const { return writeProtect_; }

  // Shows `windowRows` page lines from page line `top` in the active window
  // (and the other window when it shows the same page). Page memory holds
  // every cell as it is shown, so nothing is read back from the kernel. A
  // row beyond the screen or the page memory rings instead.
  void RefreshWindow(int32_t top);
  // The active window's place on the screen (split screen chooses it).
  void SetActiveWindow(int32_t top, int32_t rows);

 protected:
  // ---- pages (page records, layouts) -----------------------------------
  static constexpr int32_t kLockableLines = 204;
  using LineLocks = std::array<uint16_t, kLockableLines>;
  // What a page keeps while another page is current.
  struct PageRecord {
    int32_t lines = 0;
    int32_t top = 0;
    int32_t cursorLine = 0;
    int32_t cursorColumn = 0;
    int32_t protectMode = 0;
    int32_t reverseScreen = 0;
    int32_t lockedLineCount = 0;
    int32_t writeProtect = 0;
    int32_t writeProtectAttr = 0;
    int32_t embedAttr = 0;
    LineLocks lineLocks{};
  };
  // A window of the screen: its first screen row, its rows, its page and
  // the page line shown in its first row (kept for the window that is not
  // active; the active one shows `topRow_`).
  struct WindowRecord {
    int32_t top = 0;
    int32_t rows = kStandardRows;
    int32_t page = 0;
    int32_t shownLine = 0;
  };
  void SetPageLayout(int32_t layout, int32_t lines);
  // Page memory and line locks cleared, modes off, the layout given with the
  // lines of the last layout.
  void ResetPages(int32_t layout);
  int32_t PageStart(int32_t page) const;
  // The page a page number names under the layout in force.
  int32_t PageIndex(int32_t number) const;
  // The current page's state into its record (`save`), or the page made
  // current from its record.
  void SwapPageState(int32_t page, bool save);
  void SelectPage(int32_t number);
  void PageBack();
  void PageForward();
  void SelectWindow(int32_t window);
  bool BothWindowsOnOnePage() const { return splitScreen_ && windows_[0].page == windows_[1].page; }
  // The window that is not active redrawn when it shows the current page.
  void RefreshOtherWindow(int32_t top);
  // The page lines of the range that the view shows drawn again.
  void RefreshLines(int32_t line1, int32_t line2);
  // Page rows from `pageLine` drawn on the screen rows of a window.
  void DrawRows(int32_t firstScreenRow, int32_t rows, int32_t pageLine);

  // ---- cells -----------------------------------------------------------
  char16_t Blank() const { return DisplayNulls ? u' ' : u'\0'; }
  static CellAttr DisplayAttribute(uint32_t code) { return ShownAttribute(code); }
  uint32_t CellCode(int32_t line, int32_t column) const { return memory_.Code(line * screenCols_ + column); }
  // The cell's visual attribute (the whole code with `keepFlags`); a Wyse
  // 50+ attribute start reads as 0 unless `keepFlags`.
  uint32_t AttributeAt(int32_t line, int32_t column, bool keepFlags) const;
  // The cell takes the character and the code built from `code`, the old
  // code's bits under `keepMask` and `orValue` under `orMask`; answers the
  // display attribute for the kernel's write.
  CellAttr StoreCell(int32_t line, int32_t column, char16_t character, uint32_t code, uint32_t keepMask,
                     uint32_t orValue, uint32_t orMask);
  // Every cell of the current page blank with attribute 0, and the
  // window's kernel rows cleared.
  void BlankCurrentPage();
  // The live code's bits under `mask` replaced by those of `value`.
  void SetCodeBits(int32_t line, int32_t column, uint32_t value, uint32_t mask);
  bool IsProtected(int32_t line, int32_t column) const { return (CellCode(line, column) & kCodeProtected) != 0; }
  bool LineLocked(int32_t line) const {
    return lockedLineCount_ > 0 && line >= 0 && line < kLockableLines && lineLocks_[line] != 0;
  }
  // Whether a line of the stream between the two lines is locked.
  bool AnyLineLocked(int32_t line1, int32_t line2) const;
  // Forward (backward) through the first `screenRows` lines of the page,
  // wrapping at its ends, to the first cell whose code under `mask` is
  // `value`, or once around; whether the cell reached matches.
  bool NextCodeMatch(int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const;
  bool PrevCodeMatch(int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const;
  bool CodeMatch(int32_t direction, int32_t& line, int32_t& column, uint32_t value, uint32_t mask) const;

  // ---- editing -----------------------------------------------------------
  // Directions of a shift: cells move toward the start (deleting) or the
  // end (inserting).
  static constexpr int32_t kShiftDelete = 2;
  static constexpr int32_t kShiftInsert = 3;
  // The cells of a stream range move by `count`; the vacated cells take the
  // character and the fill code. 1 done, 0 nothing to do, -1 out of memory.
  int32_t ShiftCells(int32_t line1, int32_t column1, int32_t line2, int32_t column2, int32_t direction,
                     int32_t count, char16_t character, uint32_t orBits, uint32_t keepMask, uint32_t setBits,
                     uint32_t setMask, bool lineOnly, bool scroll);
  // The cells of a stream range take the character and a code built from
  // the bits given; locked lines are skipped, and protected cells when
  // `protectAware` (the fill ends at the first one with `stopAtProtected`).
  // Answers whether every row of the active window now shows its line as
  // page memory holds it, with no other window to bring up to date: the
  // fill cleared those rows whole, as a redraw would draw them.
  bool FillCells(int32_t line1, int32_t column1, int32_t line2, int32_t column2, char16_t character,
                 uint32_t orBits, uint32_t keepMask, uint32_t setBits, uint32_t setMask, bool protectAware,
                 bool stopAtProtected);
  void FillColumn(int32_t column, int32_t line1, int32_t line2, char16_t character, uint32_t orBits,
                  uint32_t keepMask, uint32_t setBits, uint32_t setMask, bool protectAware);
  void InsertChars(int32_t count, char16_t character, uint32_t orBits, uint32_t setBits, uint32_t setMask);
  void DeleteChars(int32_t count, char16_t character, uint32_t orBits);
  void InsertLines(int32_t count, char16_t character, uint32_t orBits);
  void DeleteLines(int32_t count, char16_t character, uint32_t orBits);
  void InsertColumnCell(char16_t character, uint32_t orBits);
  void DeleteColumnCell(char16_t character, uint32_t orBits);
  // A box of line-drawing cells between two corners given in any order.
  void DrawBox(int32_t line1, int32_t column1, int32_t line2, int32_t column2);
  void ClearScreenAndModes();
  // The write-protect attribute of a cleared screen.
  int32_t DefaultWriteProtectAttr() const { return LockWPAttr ? 3 : 8; }

  // ---- cursor ------------------------------------------------------------
  int32_t KernelRow(int32_t screenRow) const { return screenRow + DataRowOffset(); }
  void MoveCursorTo(int32_t line, int32_t column);
  void CursorRight(int32_t count, int32_t type, int32_t verticalType);
  void CursorLeft(int32_t count, int32_t type, int32_t verticalType);
  void CursorDown(int32_t count, int32_t type, bool fromWriter = false);
  void CursorUp(int32_t count, int32_t type, bool fromWriter = false);
  void CarriageReturn();
  void TabForward(int32_t count, bool wrap, int32_t verticalType);
  void TabBackward(int32_t count, bool wrap, int32_t verticalType);
  void NextField();
  void PreviousField();
  // From a protected cursor cell to the nearest unprotected cell forward
  // (1) or backward (-1).
  void SkipProtected(int32_t direction);
  // The cursor on a page line, the view moved to show it.
  void ShowCursorLine(int32_t line);
  void PlaceCursor() const;

  // ---- writers -------------------------------------------------------------
  using WriteCharFunction = void (Wyse::*)(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte);
  void WriteChar(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte) {
    (this->*writeChar_)(character, setBits, mask, doubleByte);
  }
  void WriteCharEmbedded(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte);
  void WriteCharDirect(char16_t character, uint32_t setBits, uint32_t mask, bool doubleByte);
  // The pair through the code page, drawn double width at the cursor.
  char16_t WriteDoubleByte(char16_t pair, uint32_t code);
  // A run of single characters through the character-attribute writer
  // outside insert and protect mode.
  void WriteDirectRun(const char16_t* text, int32_t count);
  // The characters of a run after the double-byte pairing of InputMode DBCS.
  void WriteDbcsRun(const char16_t* text, int32_t count);
  // The last cell of the attribute extent that starts after the position.
  std::pair<int32_t, int32_t> ExtentEnd(int32_t line, int32_t column) const;
  // The visual bits of a stream of cells (mode -2: the bits toggled as a
  // group; -1: protected cells also take the write-protect attribute; 0:
  // protected cells unchanged).
  void ApplyAttribute(int32_t line1, int32_t column1, int32_t line2, int32_t column2, uint32_t attribute,
                      int32_t mode);
  static constexpr int32_t kToggleAttribute = -2;
  static constexpr int32_t kAttributeAll = -1;
  static constexpr int32_t kAttributeUnprotected = 0;
  // The attribute a host sets for the characters that follow (and, with an
  // extent, for the cells up to its end).
  void SetCharAttribute(uint32_t attribute);
  bool Wyse60Or350() const { return personality == kWyse60 || personality == kWyse350; }

  // ---- character sets and personalities ------------------------------------
  void ApplyCharSets();
  // One map installed for host codes 0x00-0x7E (lower) or 0x80-0xFE.
  void InstallMap(int32_t map, bool upper);
  void InstallGraphicsOverlay() { InstallMap(kGraphicsOverlayMap, false); }
  int32_t& Bank(int32_t bank);
  void SetIdString(int32_t personality);
  void RequestPersonality(int32_t requested);
  // The character written at the cursor under the write-protect bit.
  void WriteProtected(char16_t character);

  // ---- settings ----------------------------------------------------------------
  bool AllocatePageMemory();
  void ResetState(bool refreshOnly);
  void ApplySettings(int32_t newHeight, int32_t newWidth);
  void SetScreenSize(int32_t rows, int32_t columns);
  void ChangeWidth(int32_t columns);
  bool ResizePageMemory(int32_t oldColumns, int32_t newColumns);
  void ChangeHeight(int32_t rows);
  void ReportMemoryFailure(const char16_t* text, const char16_t* title);
  // Host input dropped (or not) while page memory is missing.
  void SuspendInput(bool suspended);
  // The characters FilterChar passes unchanged, which the parser then
  // need not hand to it.
  void RefreshCharacterFilter();
  // Typed characters above the byte range in the bytes the input mode names.
  void SendTypedCharacter(char16_t character);

  int32_t charSetShift_ = 0;
  bool graphicsMode_ = false;
  bool protectMode_ = false;
  bool insertMode_ = false;
  // Conversation modes: what typed characters do (see TranslateOutChar).
  static constexpr int32_t kFullDuplex = 0;
  static constexpr int32_t kHalfDuplex = 1;
  static constexpr int32_t kBlockMode = 2;
  int32_t conversationMode_ = kFullDuplex;
  // The mode ESC C returns to from block mode.
  int32_t savedConversationMode_ = kFullDuplex;
  bool monitorMode_ = false;
  // Set by the host (ESC #, SI): typed keys ring instead of being sent.
  bool keyboardLocked_ = false;
  std::array<DefaultKeyStringTable, kKeySetCount> keyStrings_{{{1, CommonKeyStrings()},
                                                               {1, CharacterCodeKeyStrings()},
                                                               {0, EightBitKeyStrings()},
                                                               {0, {}}}};
  int32_t writeProtect_ = 0;
  int32_t savedWriteProtect_ = kNothingSaved;
  int32_t writeProtectAttr_ = 8;
  uint32_t charAttr_ = 0;
  uint32_t embedAttr_ = 0;
  uint32_t cachedAttr_ = 0;
  int32_t scrollMode_ = kScrollScroll;
  bool statusDirty_ = true;
  bool reverseScreen_ = false;
  bool autoPage_ = false;
  bool editToPageEnd_ = false;
  // embedAttr_ as it was when write protect came on.
  uint32_t savedEmbedAttr_ = 0;
  LineLocks lineLocks_{};
  int32_t lockedLineCount_ = 0;
  // The attributes of the status field, the host-message field and the two
  // label lines (unshifted, shifted).
  uint32_t statusFieldAttr_ = 24;
  uint32_t hostMessageAttr_ = 24;
  std::array<uint32_t, 2> labelAttrs_{};
  bool splitScreen_ = false;
  int32_t activeWindow_ = 0;
  std::array<WindowRecord, 2> windows_{};

  static constexpr int32_t kGraphicsOverlayMap = 1;

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  // The session's printer as this module opened it: only a job it opened
  // is closed.
  PrinterJob printer_{kernel_};
  // Print modes: host data to the printer instead of the screen, the
  // printer kept running beside the screen, the auxiliary indicator, and
  // where a page print starts (0 the current page, 1 the lines shown).
  bool transparentPrint_ = false;
  bool copyPrint_ = false;
  bool auxMode_ = false;
  bool pagePrinting_ = false;
  int32_t printSelection_ = 0;
  // Print modes off and the printer closed (the terminal reset, Stop).
  void EndPrinting();
  // Transparent print off: the normal set back, the printer closed unless
  // copy print keeps it.
  void EndTransparentPrint();
  ModuleCharSets charSets_{CharSets()};
  PageMemory memory_;

  int32_t screenRows_ = kStandardRows;
  int32_t screenCols_ = kStandardColumns;
  int32_t kernelRows_ = kStandardRows + 2;
  int32_t statusRow_ = 0;
  int32_t labelRow_ = kStandardRows + 1;
  bool labelLineShown_ = true;
  int32_t dataTop_ = 0;
  int32_t dataBottom_ = kStandardRows - 1;

  std::array<PageRecord, kMaxPages> pages_{};
  int32_t pageLayout_ = 1;
  int32_t layoutLines_ = kStandardRows;
  int32_t currentPage_ = 0;
  int32_t pageLines_ = kStandardRows;
  int32_t windowTop_ = 0;
  int32_t windowRows_ = kStandardRows;
  int32_t topRow_ = 0;
  int32_t cursorRow_ = 0;
  int32_t cursorCol_ = 0;

  WriteCharFunction writeChar_ = &Wyse::WriteCharDirect;
  std::u16string idString_ = u"50\r";
  // A lead byte of InputMode DBCS waiting for its trail in the next run.
  char16_t pendingLead_ = 0;
  // The characters of a run written at once.
  std::array<char16_t, PageMemory::kPageColumns> runCharacters_{};
  // The attributes of a row drawn from page memory.
  std::array<CellAttr, PageMemory::kPageColumns> rowAttributes_{};

  bool inputSuspended_ = false;
  bool started_ = false;
  PrintableTable filterPasses_{};
  CursorDetailsRecord cursorDetails_{1, 1, 0, 0, 0};
  // Reset values kept at load; -1 until then.
  int32_t savedPageCount_ = -1;
  int32_t savedStatus_ = -1;
  int32_t savedAttrExtent_ = -1;
  int32_t statusCopy_ = kStatusNone;
  int32_t appliedStatusPosition_ = kStatusTop;
  int32_t oldHeight_ = kStandardRows;
  int32_t oldWidth_ = kStandardColumns;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's and the resets' changes stay live.
  TPropertySnapshot configured_{*this};

};

}  // namespace wyse

}  // namespace ql
