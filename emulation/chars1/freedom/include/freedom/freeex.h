// The Freedom terminal's operations and control functions. The operations
// are grouped by file: lifecycle and settings (freeex.cpp), modes and the
// local escape (freedommodes.cpp), the 25th row (freedomstatus.cpp),
// writing and attributes (freedomwriting.cpp), cursor addressing and the
// advance after text (freedomcursor.cpp), protected cells, fields and tabs
// (freedomfields.cpp), erasing, insertion, deletion and scrolling
// (freedomediting.cpp), the row controls, line sizes, line locks and
// the answerback load (freedomlines.cpp), the replies to the host
// (freedomreports.cpp), the send and print transfers
// (freedomtransfer.cpp) and the keyboard (freedomkeyboard.cpp).
//
// Control functions end with the handler epilogue (Epilogue) unless their
// comment says otherwise; the kernel's cursor and the status line follow
// the state at the next poll notification.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/controlparameters.h"
#include "emulbase/delimitedtext.h"
#include "emulbase/emulsession.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/steppedtransfer.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "framework/propertysnapshot.h"
#include "freedom/free.h"

namespace ql {
class TEmCharMap;
class TKernelInterface;
}  // namespace ql

namespace ql::freedom {

class FreeEx : public Free {
 public:
  // Transfer destinations, which are also the deferred hooks that run
  // them.
  static constexpr int32_t kToHost = 1;
  static constexpr int32_t kToPrinter = 2;
  // Send formats.
  static constexpr uint32_t kSendUnprotected = 0;
  static constexpr uint32_t kSendAll = 1;
  static constexpr uint32_t kPrintRows = 2;
  static constexpr uint32_t kPrintPlain = 3;
  // Characters a transfer step encodes before it hands them on.
  static constexpr int32_t kChunkLimit = 125;
  // Bytes a key definition holds.
  static constexpr size_t kKeyDefinitionSize = 100;
  // Every write keeps the colours of the cells.
  static constexpr CellAttr kWriteMask{0, 0, 15};
  // The directions of the cell walks.
  enum class Direction : uint8_t { kBackward, kForward };
  // The directions of ScrollArea.
  static constexpr int32_t kScrollUp = 2;
  static constexpr int32_t kScrollDown = 3;

  explicit FreeEx(EmulSession& session);
  ~FreeEx() override;

  // ---- EmulWrapperBase -------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // ESC *: the page cleared to NUL, protection off, home.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The settings of the last load or configuration change; what resets and
  // host controls changed stays live state and is not written.
  void Save(const char16_t* configFile) override;
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // Type 4, the poll: the kernel's cursor follows the terminal's, and the
  // status line is redrawn when it changed.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupAfterSet() override;

  // ---- operations --------------------------------------------------------
  // Every property back to its default and the terminal to its initial
  // state.
  void TerminalInitialise();
  void TerminalReset();
  // The terminal in the state the properties describe.
  void ApplySettings();
  // 3 or 4 that line mode, 5 the saved one; anything else keeps it.
  void SetDuplex(uint32_t mode);
  // 80 or 132 columns; the same width again does nothing.
  int32_t SetScreenWidth(int32_t width);
  void DrawStatusLine();
  void AppendUserLine(const char16_t* characters, int32_t count);
  void WriteRun(const char16_t* text, int32_t count);
  void WriteProtectedRun(const char16_t* text, int32_t count);
  void WriteChar(char16_t character);
  void RepaintAttributes(int32_t start);
  void PaintAttributeRun(int32_t start, int32_t length, uint8_t code);

  // ---- the cursor, protected cells, fields and tabs ----------------------
  // The advance after `count` written cells: wrapping, scrolling or
  // truncating at the right margin, then off protected cells.
  void AdvanceCursor(int32_t count);
  // One row down, or on the last host row by the AutoScroll `mode`.
  void LineFeed(int32_t mode);
  // In protect mode off a protected cursor cell; false, with the cursor
  // home, when no unprotected cell exists.
  bool SkipProtected(Direction direction = Direction::kForward);
  // The shadow byte of a host position.
  uint8_t CellAttrAt(CellPosition at) const { return CellFlag(DisplayRow(at.row), at.column); }
  // Whether the 24 host rows hold both protected and unprotected cells.
  bool HasUnprotected() const;
  void NextField();
  void BackTab();
  void Tab();
  // The tab stop after the cursor (direction 1) or before it (-1) round
  // the row; -1 when there is none.
  int32_t StopRound(int32_t direction) const;
  void SetTabOrColumn();
  // Walks from `at` (not tested itself) to a boundary of the cells whose
  // shadow bytes under `mask` are non-zero exactly when `value`; see the
  // definition for where it stops.
  bool FindBoundary(CellPosition& at, Direction direction, bool stopAfter, uint8_t mask, bool value) const;
  // The cells from the cursor that insert and delete character act on, to
  // `to`: how many (0 for none).
  int32_t EditExtent(CellPosition& to) const;
  CellPosition NextCell(CellPosition at) const;
  CellPosition PreviousCell(CellPosition at) const;
  // The last cell of the host rows; a position past them (the status row)
  // counts as the end too.
  bool IsLastCell(CellPosition at) const {
    return at.row > LastRow() || (at.row == LastRow() && at.column == Width - 1);
  }

  // ---- erasing, insertion, deletion and scrolling -----------------------
  // From and to are display cells.
  void ClearRegion(CellPosition from, CellPosition to, char16_t fill, uint8_t code);
  void ClearUnprotected(CellPosition from, CellPosition to, char16_t fill, uint8_t code);
  // Opens up to `count` positions at the cursor: how many it opened.
  int32_t InsertChars(int32_t count);
  void DeleteChar();
  void InsertLine();
  void DeleteLine();
  // kScrollUp or kScrollDown: the rows scrollTop to the last host row by
  // one.
  void ScrollArea(int32_t direction);
  // Host rows, through the line map.
  void CopyRow(int32_t destination, int32_t source);
  void ClearLine(int32_t row, char16_t fill, uint8_t code);
  // Cells of a display row as values: the character in the low 16 bits,
  // the attribute code in bits 16 to 19.
  void ReadCells(int32_t displayRow, int32_t column, int32_t count, uint32_t* values);
  void WriteCells(int32_t displayRow, int32_t column, int32_t count, const uint32_t* values);
  // Starts the local execution of a key's bytes, with host input paused
  // until the last of them was read; false when another one runs or the
  // string is empty.
  bool PlayKeyString(const uint8_t* bytes, uint64_t count);
  // The cell attribute of an attribute code, and the code of a cell
  // attribute read back from the display.
  static CellAttr AttributeEntry(uint8_t code);
  static uint8_t AttributeCode(const CellAttr& attribute);
  // The character a host code shows under the display map in force.
  char16_t Translate(char16_t code) const { return Session().TranslateChar(code); }
  const ScreenOperations& Screen() const { return screen_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }

  // ---- transfers -----------------------------------------------------------
  // A send (kToHost) or print (kToPrinter) of the cells from `from` to `to`
  // in a format: false, and nothing started, while another one runs or
  // when the area ends before it starts.
  bool StartTransfer(CellPosition from, CellPosition to, int32_t destination, uint32_t format);
  // One step of the running transfer, as the deferred hook calls it.
  void SendStep();
  // Encodes and hands on the next chunk: how many characters it produced,
  // 0 when the area is done.
  int32_t EncodeChunk();
  void SendTerminator();
  void FinishSend();
  // Stops a running transfer where it stands (reset, stop).
  void CancelTransfer();

  // ---- the keyboard ----------------------------------------------------------
  // The key whose ESC | letter is `letter`, 0 when none.
  static int32_t KeyOfLetter(uint8_t letter);

  // ---- control functions --------------------------------------------------
  void SendTerminalId();
  void SendStatusReport();
  void SendUserStatusLine();
  void SendAnswerback();
  void ReportCursor();
  void ReportPageCursor();
  void ProgramSendKey(const ControlParameters& parameters);
  void ProgramKey(const ControlParameters& parameters);
  void SetDelimiter(const ControlParameters& parameters);
  void SendLineUnprotected() { StartSend({cursor_.row, 0}, cursor_, kSendUnprotected); }
  void SendPageUnprotected() { StartSend(pageStart_, cursor_, kSendUnprotected); }
  void SendLineAll() { StartSend({cursor_.row, 0}, cursor_, kSendAll); }
  void SendPageAll() { StartSend(pageStart_, cursor_, kSendAll); }
  void SendMessageUnprotected() { SendMessage(kSendUnprotected); }
  void SendMessageAll() { SendMessage(kSendAll); }
  void PrintPage() { StartPrint(ModeFlags::kPagePrint, kPrintRows); }
  void PrintPageNoLineEnds() { StartPrint(ModeFlags::kPrint, kPrintPlain); }
  void MonitorOn();
  void LoadStatusLine();
  void SetHalfDuplexAndApply();
  void ToggleAutoScroll();
  void TransparentPrintOn();
  void CopyPrintOn();
  void CopyPrintOff();
  void ShowUserStatusLine();
  void ShowTerminalStatusLine();
  void DrawLineGraphic(const ControlParameters& parameters);
  void BlankStatusLine();
  void BellOn() { bellEnabled_ = 1; }
  void BellOff() { bellEnabled_ = 0; }
  void SetWidth(const ControlParameters& parameters);
  void HalfDuplex();
  void FullDuplex();
  void ProtectModeOn();
  void ProtectModeOff();
  void AddressCursor(const ControlParameters& parameters);
  void AddressCursorPage(const ControlParameters& parameters);
  void AddressCursorDecimal(const ControlParameters& parameters);
  void SetCursorRow(const ControlParameters& parameters);
  void SetCursorColumn(const ControlParameters& parameters);
  void SetScrollTop(const ControlParameters& parameters);
  void SaveCursor() { savedCursor_ = cursor_; }
  void RestoreCursor();
  void SetCursorStyle(const ControlParameters& parameters);
  void FieldTab();
  void BackTabControl();
  void ClearTab();
  void ClearAllTabs();
  void TabControl();
  void SetTab();
  void Backspace();
  void CarriageReturn();
  void LineFeedControl();
  void NewLine();
  void CursorHome();
  void CursorRight();
  void CursorUp();
  void CursorDown();
  void ReverseLineFeed();
  void ClearLineToEnd() { EraseToEnd(false, static_cast<char16_t>(InsertChar)); }
  void ClearLineToEndNulls() { EraseToEnd(false, u'\0'); }
  void ClearPageToEnd() { EraseToEnd(true, static_cast<char16_t>(InsertChar)); }
  void ClearPageToEndNulls() { EraseToEnd(true, u'\0'); }
  void ClearUnprotectedToNulls() { ClearPage(u'\0'); }
  void ClearUnprotectedControl() { ClearPage(static_cast<char16_t>(InsertChar)); }
  void InsertCharacter();
  void DeleteCharacter();
  void SetInsertChar(const ControlParameters& parameters);
  void InsertLineControl();
  void DeleteLineControl();
  void SetLineSize(const ControlParameters& parameters);
  void LineLock(const ControlParameters& parameters);
  void DisplayCharacter(const ControlParameters& parameters);
  void LoadAnswerback(const ControlParameters& parameters);
  void WriteProtectOn();
  void WriteProtectOff();
  void LocalEditOn() { SetEditFlag(LocalEdit, true); }
  void LocalEditOff() { SetEditFlag(LocalEdit, false); }
  void LocalMode();
  void BlockModeOn();
  void ConversationMode();
  void GraphicsOn() { SetGraphics(true); }
  void GraphicsOff() { SetGraphics(false); }
  void InsertModeOn() { SetEditFlag(InsertMode, true); }
  void InsertModeOff() { SetEditFlag(InsertMode, false); }
  void PageModeOn() { SetEditFlag(PageMode, true); }
  void PageModeOff() { SetEditFlag(PageMode, false); }
  void Bell();
  void SetVideoAttribute(const ControlParameters& parameters);
  void SetProtectedAttribute(const ControlParameters& parameters);
  void ScreenAttributeB();
  void ScreenAttributeO();
  void ScreenAttributeN();
  void LockKeyboard() { SetKeyboardLock(true); }
  void UnlockKeyboard() { SetKeyboardLock(false); }
  void ClearScreenControl() { ClearScreen(0, 0, 0); }
  void Ignore() { Epilogue(); }
  void SetStatusColumn(const ControlParameters& parameters);
  void EndStatusLine();
  void TransparentPrintOff();

 protected:
  // The common last step: a local command typed after the Local ESC key is
  // done, so the saved line mode returns with host input.
  void Epilogue();
  void MarkCursor();
  void MarkStatus() { statusDirty_ = 1; }
  // The Duplex setting of a line mode and host input on.
  void GoOnline(uint32_t mode);
  // Host input on, unless a transfer holds it.
  void ResumeHostInput();

  bool CellProtected(CellPosition at) const { return (CellAttrAt(at) & kShadowProtected) != 0; }
  // The cursor clamped to the host rows and the width.
  void PlaceCursor(int32_t row, int32_t column);
  void FillStatusRow(uint8_t code);
  // The line locks: the cursor's row out of the scrolling rows, and every
  // row back in.
  void LockCursorLine();
  void ResetRowMap();

 private:
  void SetEditFlag(bool& flag, bool on);
  void SetGraphics(bool on);
  void SetKeyboardLock(bool on);
  // Writes `count` characters at the cursor with the attribute of written
  // text and stores it in the shadow.
  void WriteAtCursor(const char16_t* text, int32_t count);
  // ESC T, t, Y and y: to the end of the cursor's row or of the screen.
  void EraseToEnd(bool toScreenEnd, char16_t fill);
  // The clears of the page that home the cursor.
  void ClearPage(char16_t fill);
  void AnswerbackLoaded(std::u16string_view text, char16_t delimiter);
  void KeyDefinitionLoaded(std::u16string_view text, char16_t delimiter);
  void StartSend(CellPosition from, CellPosition to, uint32_t format);
  void SendMessage(uint32_t format);
  void StartPrint(uint32_t printMode, uint32_t format);
  // Appends a delimiter pair's non-zero bytes to the chunk.
  void AppendPair(int32_t pair, int32_t& length);
  void EncodeCell(int32_t& length);
  void Deliver(const char16_t* characters, int32_t count);
  void EndTransfer();
  // Whether the key's string is also executed locally, by its class.
  bool ExecutesLocally(int32_t key) const;
  template <auto, auto>
  friend void ql::TakeDelimitedText(EmulSession&, uint8_t);
  template <auto, auto>
  friend void ql::CollectDelimitedText(EmulSession&, const DelimitedText::Format&);
  void EndUserLineEntry();
  void ShowMonitorChar(char16_t character);
  static uint16_t NextPlaybackChar(EmulSession& session);
  // The session's display map shows the graphics set or the ASCII set.
  void ShowGraphics(bool on);
  // The set shown selected again, after its characters changed.
  void RefreshTranslation() { ShowGraphics(graphicsShown_); }
  // FilterChar passes every character unchanged outside monitor mode and
  // the printing modes: the parser then need not hand them to it.
  void RefreshFilterPasses();

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  PrinterJob printer_;
  // The send or print of the page that runs, a step a deferred hook.
  SteppedTransfer transfer_{Session()};
  bool graphicsShown_ = false;
  PrintableTable filterPasses_{};
  // The settings of the last load or configuration change: what a save
  // writes.
  TPropertySnapshot savedSettings_{*this};
  std::vector<char16_t> shown_;
  std::vector<uint8_t> playback_;
  // The answerback while the host loads it.
  DelimitedText answerbackLoad_;
  // The definition of a key the host programs.
  DelimitedText keyDefinition_;
  std::array<DefaultKeyStringTable, 1> keyStrings_;
  // The chunk a transfer step builds: at most six characters beyond the
  // limit.
  std::array<char16_t, kLineTextSize> chunk_{};
  // The row copy's cells.
  std::array<uint32_t, kWide> rowValues_{};
  std::array<char16_t, kWide> rowCharacters_{};
  std::array<CellAttr, kWide> rowAttributes_{};
};

}  // namespace ql::freedom
