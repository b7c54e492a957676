// The ADDS 2020 in its Viewpoint mode: 24 rows of 80 or 132 columns, a
// label row below them and a status line at the bottom, protected cells
// and embedded attributes, host-programmable keys, page sends and prints.
// ADDS holds the terminal's state and the primitives its control functions
// are made of; ADDSEx (addsex.h) adds the control functions the dispatch
// table calls.
//
// The display cannot tell the module which cells are protected or hold an
// attribute mark, so the module keeps one flag byte per host-screen cell
// (`CellFlags`): bits 0-4 the cell's attribute code, bit 5 an attribute
// mark, bit 6 protected, bit 7 kept by the operations that clear the rest.
// All screen changes go to the kernel's display model; a callback the
// kernel lacks is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/charmap.h"
#include "emulbase/delimitedtext.h"
#include "emulbase/emulsession.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/keys.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "emulbase/statusrow.h"
#include "emulbase/steppedtransfer.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "termvpa/addsproperties.h"
#include "termvpa/addstables.h"

namespace ql {

class EmulSession;
class TKernelInterface;

namespace termvpa {

// Attribute codes: what a cell's bits 0-4 mean.
inline constexpr uint8_t kCodeBlank = 0x01;
inline constexpr uint8_t kCodeBlink = 0x02;
inline constexpr uint8_t kCodeReverse = 0x04;
inline constexpr uint8_t kCodeDim = 0x08;
inline constexpr uint8_t kCodeUnderline = 0x10;
// Cell flag bits beside the code.
inline constexpr uint8_t kFlagCodeBits = 0x1F;
inline constexpr uint8_t kFlagMark = 0x20;
inline constexpr uint8_t kFlagProtected = 0x40;
inline constexpr uint8_t kFlagKept = 0x80;

// The display's flags of an attribute code (the OR of its bits' flags).
uint32_t AttributeCodeFlags(uint8_t code);
// The attribute code of a host attribute character (ESC G, ESC A, ESC !):
// "0" normal, "1" blank, "2" blink, "4" reverse, "8" underline, "p" dim.
uint8_t HostAttributeCode(char16_t character);

class ADDS : public EmulWrapperBase, public TADDSProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kHostRows = 24;
  static constexpr int32_t kNarrowColumns = 80;
  static constexpr int32_t kWideColumns = 132;
  static constexpr int32_t kCellFlagBytes = kHostRows * kWideColumns;
  static constexpr int32_t kStatusWidth = 132;
  // The status line's user message starts here.
  static constexpr int32_t kUserMessageColumn = 33;
  // A programmed entry's next index that ends its chain.
  static constexpr uint16_t kEndOfChain = u'n';
  // The status line's clock: the local time, false when it cannot be had.
  using LocalTimeSource = bool (*)(std::tm& time);

  struct ProgrammedKeyEntry {
    uint16_t key = 0;
    // Bit 0 send the key's string to the host, bit 1 obey it locally; 0
    // not programmed.
    uint8_t flags = 0;
    uint16_t next = kEndOfChain;
  };
  static constexpr uint8_t kProgramSend = 0x01;
  static constexpr uint8_t kProgramExecute = 0x02;

  explicit ADDS(EmulSession& session);
  ~ADDS() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last load or save given back, the terminal
  // reset and the host screen cleared.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Type 2 (the printer closed) and 5 end transparent print.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  // A reset with the property defaults, then the stored settings.
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The settings of the last load or configuration change, not what resets
  // and host controls made of them since.
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // Every host character loses bit 7.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // To the printer during transparent print, else onto the screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // A locked keyboard beeps; a programmed key runs its chain.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // Shift shows the label texts; Caps Lock goes to the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  // The status line redrawn after a change and once a minute.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  // The terminal type and size (8202).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  // The character sets ("Charmaps") and languages ("LanguageName") the
  // configuration dialogs offer.
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // A load or a configuration change: the values become the configured
  // ones and are applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  bool ProtectMode() const { return protectMode_; }
  bool WriteProtect() const { return writeProtect_; }
  bool InsertMode() const { return insertMode_; }
  bool MonitorMode() const { return monitorMode_; }
  bool GraphicsOn() const { return graphicsOn_; }
  bool TransparentPrint() const { return transparentPrint_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool ShiftedLabels() const { return shiftedLabels_; }
  bool StatusDirty() const { return statusDirty_; }
  int32_t SavedScrollMode() const { return savedScrollMode_; }
  // The flag byte of a host-screen cell; 0 outside the screen.
  uint8_t CellFlag(int32_t row, int32_t column) const {
    if (!InHostScreen(row, column)) return 0;
    const auto index = static_cast<size_t>(CellIndex(row, column));
    return index < cellFlags_.size() ? cellFlags_[index] : 0;
  }
  const ProgrammedKeyEntry& ProgrammedKey(int32_t index) const { return programmedKeys_[index]; }
  std::u16string_view StatusText() const { return statusLine_.Text().substr(0, kStatusWidth); }
  std::u16string_view ClockText() const { return clockText_; }
  std::u16string_view PositionText() const { return positionText_; }
  // Whether a send or print runs, one row a step.
  bool TransferRunning() const { return transfer_.Running(); }
  // Where the status line's clock reads the local time (localtime_r by
  // default).
  void SetLocalTimeSource(LocalTimeSource source) { localTime_ = source; }

 protected:
  const TKernelInterface& Kernel() const { return kernel_; }
  const ScreenOperations& Screen() const { return screen_; }
  CellAttr AttributeOf(uint8_t code) const { return {AttributeCodeFlags(code), 0, 15}; }
  uint8_t DefaultAttributeCode() const { return defaultAttribute_; }

  // ---- life cycle ---------------------------------------------------------
  // Printing ended, the modes and the live settings back to their
  // defaults, the screen cleared, the text set in force.
  void ResetTerminal();
  // The text set in force and the status line as the settings say.
  void ApplyDisplay();

  // ---- cursor (addscursor.cpp) ------------------------------------------------
  // Each ends with the kernel's cursor moved and the status line due; in
  // protect mode the cursor then moves on past protected cells (forward
  // for MoveCursor, CursorDown and CursorRight, backward for the others).
  void MoveCursor(int32_t row, int32_t column);
  // Past the edge: mode 0 stops on it, mode 1 loops, mode 3 scrolls the
  // host screen.
  void CursorDown(int32_t rows, int32_t mode);
  void CursorUp(int32_t rows, int32_t mode);
  // Past the row's end: mode 1 stays on the row, mode 2 goes on to the
  // next or previous row (down or up in `scroll` mode), others stop.
  void CursorRight(int32_t columns, int32_t mode, int32_t scroll);
  void CursorLeft(int32_t columns, int32_t mode, int32_t scroll);
  // The cursor to the cell, the kernel told; then past protected cells in
  // protect mode.
  void PlaceCursor(int32_t row, int32_t column, bool forward);
  // Forward (1) or backward (-1) past protected cells.
  void SkipProtected(int32_t direction);
  // The host screen up or down by rows with the flag bytes.
  void ScrollHostUp(int32_t rows, const CellAttr& fill);
  void ScrollHostDown(int32_t rows);

  // ---- attributes (addsattributes.cpp) ------------------------------------------
  // The attribute code of the cell before the cursor (the last cell of the
  // row above at column 0, the default attribute at the home cell).
  uint8_t InheritedAttribute() const;
  // The code to the cells from the cell on (past a mark there) up to the
  // next attribute mark, on the display too.
  void SpreadAttribute(int32_t row, int32_t column, uint8_t code);
  // Runs of protected cells shown in the protected attribute.
  void RepaintProtected();
  void PlaceAttributeMark(int32_t row, int32_t column, uint8_t code);
  void RemoveAttributeMark(int32_t row, int32_t column);

  // ---- writing (addswriting.cpp) --------------------------------------------------
  void WriteRun(const char16_t* text, int32_t count);
  void WriteChar(char16_t character);
  // The display character of a host character; 0 writes nothing.
  char16_t MapHostChar(char16_t character) const { return Session().TranslateChar(character); }
  // The set in force for host characters.
  void SetDisplayMap(int32_t set);

  // ---- cells, lines and erases (addsediting.cpp) -------------------------------------
  void InsertCell(char16_t character);
  void DeleteCell();
  void InsertLine();
  void DeleteLine();
  void ClearAll();
  void ClearUnprotected(char16_t fill);
  void EraseUnprotectedFrom(char16_t fill, uint8_t code, bool withAttribute);
  void EraseLineToEnd(char16_t fill);
  void FillUnprotected(char16_t fill);
  // From the cursor to the end of the host screen, the flags too.
  void ErasePageFromCursor();
  // The host screen cleared into protected blanks.
  void ClearToProtected();
  // The cell of the cursor's column protected in each row from the cursor
  // row down.
  void ProtectColumn();

  // ---- screen size, line attributes, cursor look ---------------------------------------
  void SetScreenSize(int32_t rows, int32_t columns);
  void SetWide();
  void SetNarrow();
  void SetLineAttribute(int32_t row, uint8_t value);
  void SetCursorVisible(bool on);
  void SetCursorShape(int32_t shape);

  // ---- status line (addsstatus.cpp) ---------------------------------------------
  void DrawStatusLeft();
  void DrawStatusRight();
  void DrawStatusLine();
  void ClearStatusRow();
  void SetStatusLine(bool on);
  void SetStatusAttribute(int32_t area, uint8_t code);
  // ESC F: the message area blanked and the message collected.
  void StartUserMessage(char16_t first);
  void UserMessageDone(std::u16string_view text, char16_t delimiter);
  // The label row: the unshifted or shifted texts of the width in use, and
  // the host's message.
  void WriteLabels(bool shifted);
  void WriteLabelMessage(std::u16string_view text);

  // ---- keyboard (addskeyboard.cpp) --------------------------------------------------
  void SetKeyboardLocked(bool locked);
  void ToggleShiftedLabels() { shiftedLabels_ = !shiftedLabels_; }
  // ESC %: the entry's flags, its chain link and its key's string.
  void ProgramKey(char16_t index, char16_t flags, char16_t next, std::u16string_view text);
  // The first entry of the key; -1 when none.
  int32_t FindProgrammedKey(int32_t key) const;
  void RunProgrammedKey(int32_t entry);

  // ---- modes -----------------------------------------------------------------
  void SetProtectMode(bool on);
  void SetWriteProtect(bool on) { writeProtect_ = on; }
  void SetInsertMode(bool on) { insertMode_ = on; }
  void SetScrollMode(int32_t mode) { savedScrollMode_ = AutoScroll = mode; }
  void SetGraphics(bool on);
  void SetProtectedAttribute(uint8_t code);

  // ---- transfers, printing and monitor mode (addstransfers.cpp) ---------------------
  enum class Send : uint8_t { kNone, kPage, kToCursor, kUnprotected };
  enum class Print : uint8_t { kNone, kWithLineEnds, kWithoutLineEnds, kProtectedAsBlanks };
  void StartSend(Send kind);
  void StartPrint(Print kind);
  void StartTransparentPrint();
  void EndTransparentPrint();
  void StartMonitor();
  void EndMonitor();

 private:
  bool HasCellFlags() const { return !cellFlags_.empty(); }
  int32_t CellIndex(int32_t row, int32_t column) const { return row * columns_ + column; }
  bool InHostScreen(int32_t row, int32_t column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }
  bool IsProtected(int32_t row, int32_t column) const { return (CellFlag(row, column) & kFlagProtected) != 0; }
  void SetCellFlag(int32_t row, int32_t column, uint8_t value);
  void ClearCellFlags();
  // The run of a row piece on the fast path of WriteRun.
  void WriteRunPiece(const char16_t* shown, int32_t count);
  // Characters with flags on their way, as WriteChar writes them.
  // `asItCame`: the text is printable ASCII the display map shows as it is.
  void WriteCellRun(const char16_t* text, int32_t count, bool asItCame);
  void WriteCellPiece(const char16_t* shown, int32_t count);
  // WriteChar of a character already translated.
  void WriteShownChar(char16_t shown);
  // Fills attributes of cells first to last (one row) by protection.
  void PaintCodeRegion(int32_t index, int32_t end, uint8_t code);

  // Transfers.
  void SendStep();
  void PrintStep();
  void EndTransfer();
  // A row to the host: whole, or (on the cursor row of a send to the
  // cursor) up to the cursor; protected runs between ESC ) and ESC ( in
  // protect mode. CR LF follows, after the last row ACK.
  void SendRow(int32_t row, bool whole);
  void SendRowUnprotected(int32_t row);
  void PrintRow(int32_t row);
  void ReadRow(int32_t row);

  // Status line.
  void FormatStatus();
  void UpdateClock();
  void FormatPosition();
  void PutStatus(int32_t column, std::u16string_view text);

  int32_t AnswerTerminalInfo(void* record) const;

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 2> keyStrings_;
  PrinterJob printer_;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's changes stay live.
  TPropertySnapshot configured_{*this};
  LocalTimeSource localTime_;

  bool changed_ = false;
  bool started_ = false;
  bool saving_ = false;
  std::array<ProgrammedKeyEntry, kProgrammedKeyCount> programmedKeys_{};
  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  CursorDetailsRecord cursorDetails_{1, 1, 0, 0, 0};
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool protectMode_ = false;
  bool writeProtect_ = false;
  uint8_t defaultAttribute_ = 0;
  uint8_t protectedAttribute_ = kCodeDim;
  bool graphicsOn_ = false;
  bool insertMode_ = false;
  int32_t savedScrollMode_ = kScroll;
  bool monitorMode_ = false;
  std::vector<uint8_t> cellFlags_;
  // Unshifted for 80 and 132 columns, shifted for 80 and 132.
  std::array<std::u16string, 4> labelTexts_;
  bool transparentPrint_ = false;
  bool shiftedLabels_ = false;
  int32_t columns_ = kNarrowColumns;
  int32_t rows_ = kHostRows + 1;
  // The set the session's display map holds.
  int32_t displayMap_ = kTextSet;

  // Status line.
  // The tick of the last periodic notification.
  uint32_t currentTick_ = 0;
  // Its text over the attributes of the two areas.
  StatusRow statusLine_{StatusRow::Paints::kText};
  DelimitedText userMessage_;
  std::u16string duplexText_ = u"FDX";
  std::u16string clockText_ = u" 0:00a";
  std::u16string positionText_ = u"  1-  1";
  bool statusDirty_ = false;
  bool capsLock_ = false;
  bool keyboardLocked_ = false;
  uint8_t statusLeft_ = kCodeReverse | kCodeDim;
  uint8_t statusRight_ = kCodeReverse | kCodeDim;

  // Transfers: the next row of each, and whether the last row sent ended
  // inside a protected run.
  // The send or print of the page that runs, a row a step.
  SteppedTransfer transfer_{Session()};
  Send send_ = Send::kNone;
  Print print_ = Print::kNone;
  int32_t transferRow_ = 0;
  int32_t printTransferRow_ = 0;
  bool protectedRunOpen_ = false;
  // A row read from the display, and the bytes of a row to send (a row of
  // 132 cells with its delimiters and line end fits).
  std::array<char16_t, kWideColumns + 1> rowText_{};
  std::vector<char16_t> rowOut_;

  // The host bytes FilterChar passes unchanged: 0 to 127.
  PrintableTable filterPasses_ = PrintableRange(0, 0x7F);
  // A text run after translation.
  std::array<char16_t, 4096> shown_{};
};

}  // namespace termvpa

}  // namespace ql
