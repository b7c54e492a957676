// The McDonnell Douglas P12: 24 or 25 rows of 80 or 132 columns over a
// status line (display row 24), in one of three command sets chosen by
// MCDMode and switched by the host: MCDP with attribute markers that take
// a cell, ANSI with character attributes, and MF40 with a write attribute
// and protected fields. TermP12 holds the terminal's state and the screen
// operations the control functions are made of; TermP12Ex (termp12ex.h)
// adds the control functions the dispatch table calls.
//
// Every display change goes to the kernel through the screen operations of
// the emulation base. The module keeps beside the display one byte a cell
// (`CellFlags`: the attribute code of a marker, protection, the marker
// bit) and one a status column.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "termp12/termp12properties.h"
#include "termp12/termp12tables.h"

namespace ql {

class TKernelInterface;

namespace termp12 {

// A cell's byte of `CellFlags` (and a status column's of `StatusFlags`).
inline constexpr uint8_t kCodeMask = 0x1F;
inline constexpr uint8_t kProtectedCell = 0x20;
inline constexpr uint8_t kMarkerCell = 0x40;

// `PendingWrap`: the row in the low six bits, then one column or two.
inline constexpr uint8_t kWrapRowMask = 0x3F;
inline constexpr uint8_t kWrapOne = 0x40;
inline constexpr uint8_t kWrapTwo = 0x80;

// The keyboard flags: locked by the host, printer controller active.
inline constexpr uint8_t kKeyboardLocked = 0x01;
inline constexpr uint8_t kPrinterController = 0x02;

// The display cell flags of each five-bit attribute code: bit 0 dim, 1
// blink, 2 reverse, 3 hidden, 4 underline.
constexpr std::array<uint32_t, 32> MakeAttributeCodeTable() {
  std::array<uint32_t, 32> table{};
  constexpr uint32_t kBits[] = {kCellDim, kCellBlink, kCellReverse, kCellHidden, kCellUnderline};
  for (uint32_t code = 0; code < 32; ++code)
    for (uint32_t bit = 0; bit < 5; ++bit)
      if (code >> bit & 1) table[code] |= kBits[bit];
  return table;
}
inline constexpr std::array<uint32_t, 32> AttributeCodeTable = MakeAttributeCodeTable();
static_assert(AttributeCodeTable[31] == 0x9B);

class TermP12 : public EmulWrapperBase, public TEmuTermP12Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kStatusRow = 24;
  static constexpr int32_t kMaxRows = 25;
  static constexpr int32_t kMaxColumns = 132;
  static constexpr size_t kCells = kMaxRows * kMaxColumns;
  // The row whose leaving ends status mode.
  static constexpr int32_t kStatusModeRow = 23;
  static constexpr uint32_t kHandshakeMs = 5000;

  // How a move behaves at the edge of its band.
  // kRegion scrolls inside the region and wraps outside it.
  enum class End : uint8_t { kStop, kWrap, kScroll, kNextLine, kPreviousLine, kToBottom, kRegion };

  explicit TermP12(EmulSession& session);
  ~TermP12() override;

  // ---- EmulWrapperBase ------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the settings of the last load or configuration change, not what
  // the host or a reset made of them since.
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t character, int32_t) override { return character; }
  void WriteText(const char16_t* text, int32_t count) override;
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupBeforeGet() override;
  void GroupAfterSet() override;

  // ---- state -----------------------------------------------------------
  // Whether Start got the cell flags.
  bool Started() const { return started_; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  int32_t StatusWidth() const { return statusWidth_; }
  int32_t StatusColumn() const { return statusColumn_; }
  bool StatusMode() const { return statusMode_; }
  bool KeepStatusLine() const { return keepStatusLine_; }
  int32_t RegionTop() const { return regionTop_; }
  int32_t RegionHeight() const { return regionHeight_; }
  uint8_t KeyboardFlags() const { return keyboardFlags_; }
  bool HandshakeActive() const { return handshakeActive_; }
  bool ProtectionEnforced() const { return protectionEnforced_; }
  bool PrinterEchoOn() const { return printerEcho_; }
  bool TransparentPrintOn() const { return transparentPrint_; }
  char16_t BlankChar() const { return blank_; }
  const CellAttr& AnsiAttribute() const { return ansiAttribute_; }
  uint8_t CellFlag(int32_t row, int32_t column) const {
    return cellFlags_.empty() ? 0 : cellFlags_[static_cast<size_t>(Index(row, column))];
  }
  uint8_t StatusFlag(int32_t column) const { return statusFlags_[static_cast<size_t>(column)]; }
  std::span<const uint8_t> CellFlags() const { return cellFlags_; }
  // The set designated as G0-G3.
  size_t Designated(int32_t g) const { return designated_[static_cast<size_t>(g)]; }
  bool KeyTableEnabled(size_t table) const { return keyStrings_[table].enabled != 0; }
  // 24 or 25 rows (fewer give 24, more 25) of 80 or 132 columns (another
  // count gives 80), over the status line.
  void SetScreenSize(int32_t rows, int32_t columns);
  // The table the current MCDMode returns to.
  int32_t ModeTable() const;
  // The values a save writes.
  const TPropertySnapshot& Configured() const { return configured_; }
  const ScreenOperations& Screen() const { return screen_; }

 protected:
  using Writer = void (TermP12::*)(char16_t);

  int32_t Index(int32_t row, int32_t column) const { return row * columns_ + column; }
  int32_t CursorIndex() const { return Index(row_, column_); }
  int32_t LastCell() const { return rows_ * columns_ - 1; }
  bool IsProtected(int32_t index) const { return (cellFlags_[static_cast<size_t>(index)] & kProtectedCell) != 0; }
  bool DoubleWidthRow(int32_t row) const;
  bool InRegion(int32_t row) const { return row >= regionTop_ && row < regionTop_ + regionHeight_; }
  bool AboveRegion(int32_t row) const { return row < regionTop_; }
  int32_t RegionLast() const { return regionTop_ + regionHeight_ - 1; }
  // The first and last row of the band of a row.
  std::pair<int32_t, int32_t> Band(int32_t row) const;

  // ---- cursor ----------------------------------------------------------
  void MoveCursor(int32_t row, int32_t column);
  void CursorDown(int32_t n, End end);
  void CursorUp(int32_t n, End end);
  void CursorRight(int32_t n, End end, End down);
  void CursorLeft(int32_t n, End end, End up);
  void TabMove(int32_t n);
  void SkipProtected();
  // Left and right by the rules of the host's cursor controls (BS,
  // ESC [ D, ESC [ C, ^U, ^F).
  void HostLeft(int32_t n);
  void HostRight(int32_t n);

  // ---- writing and attributes -------------------------------------------
  void PutChar(char16_t c);
  int32_t WriteAnsiRun(const char16_t* text, int32_t count);
  void WriteCharMcdp(char16_t ch);
  void WriteCharAnsi(char16_t ch);
  void WriteCharMf40(char16_t ch);
  void SetEmbeddedAttribute(uint8_t code);
  void SetStatusAttribute(uint8_t value);
  static uint32_t HostAttributeFlags(int32_t value);
  static uint8_t HostAttributeCode(int32_t value);
  void SetAnsiFlags(uint32_t flags) { ansiAttribute_.flags = flags; }
  void SetWriteFlag(uint32_t flag, bool on);
  void SetWriteProtected(bool on) { writeProtected_ = on; }
  void SetWriteAttribute(const CellAttr& attribute) { writeAttribute_ = attribute; }
  void SetProtectionEnforced(bool on) { protectionEnforced_ = on; }
  bool WriteProtected() const { return writeProtected_; }
  bool Mcdp() const { return MCDMode == kMcdp; }
  bool Ansi() const { return MCDMode == kAnsi; }
  bool Mf40() const { return MCDMode == kMf40; }

  // ---- erasing, inserting and deleting -------------------------------------
  void EraseArea(int32_t count, int32_t from, int32_t to, bool all);
  void EraseField(int32_t kind);
  void ShiftCells(int32_t n, ShiftDirection direction);
  void ShiftLines(int32_t n, ShiftDirection direction);
  void ClearScreenArea();
  // The cells of a stream filled with the blank and their flags cleared.
  void BlankCells(int32_t from, int32_t to);

  // ---- character sets, boxes and sizes ---------------------------------------
  void ReloadDisplaySets();
  void DesignateSet(std::u16string_view sequence);
  void LockGl(int32_t g);
  void LockGr(int32_t g);
  void SingleShift(int32_t g) { singleShift_ = static_cast<int32_t>(designated_[static_cast<size_t>(g)]); }
  void DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void MergeLineChar(int32_t row, int32_t column, char16_t ch);
  void SetLineSize(int32_t size);
  void SetColumnMode(int32_t columns);
  void DefineScreenFormat(int32_t rows, int32_t columns, int32_t top, int32_t height);
  void ApplyScreenFormat();
  void SetRegion(int32_t top, int32_t height) {
    regionTop_ = top;
    regionHeight_ = height;
  }
  void StartStatusLine(int32_t column, bool clearFlags);
  void EndStatusMode() { statusMode_ = false; }
  void SetKeepStatusLine(bool on) { keepStatusLine_ = on; }
  void SetInsertMode(bool on) { insertMode_ = on; }
  void SetEraseKeepsAttributes(bool on) { eraseKeepsAttributes_ = on; }
  void SetOriginMode(bool on) { originMode_ = on; }
  bool OriginMode() const { return originMode_; }
  char16_t LastPrintable() const { return lastPrintable_; }
  void SetKeyboardFlag(uint8_t flag, bool on);

  // ---- modes, resets and settings ----------------------------------------------
  void EnterMcdpMode();
  void EnterAnsiMode();
  void EnterMf40Mode();
  void RunModeSetUp(int32_t mode);
  void ResetState();
  void ApplySettings();
  void ShowCursor(bool on);
  void ShowStatusLine(bool on);
  bool StatusLineShown() const { return statusLineShown_; }
  void SoftReset();
  void HardReset();
  void EnterMf40();
  void LeaveMf40();

  // ---- printing ----------------------------------------------------------------
  void PrintRows(int32_t first, int32_t last);
  void PrinterEcho(bool on);
  void EnterTransparentPrint(int32_t table, bool lockKeys);
  void LeaveTransparentPrint(bool nak);
  void SendNakLineFeed();
  void EchoToPrinter(char16_t c);

  // ---- handshake -------------------------------------------------------------------
  void StartHandshake();
  void RestartHandshake();
  void AnswerHandshake();
  void EndHandshake();

  // ---- keys --------------------------------------------------------------------------
  void StartKeyDefinition(int32_t key, uint8_t first);
  void DefinitionStep(uint8_t c);
  void EndKeyDefinition(bool store);
  void ResetFunctionKeys(int32_t request);
  void ClearProgrammedKeys();
  void StartKeyLoad();
  void StoreLoadedKey();
  void KeyLoadNext();
  void KeyLoadPrevious();
  void KeyLoadEnd();
  void KeyLoadCharacter(char16_t c);

 private:
  friend void DefinitionHook(EmulSession& session, uint8_t character);

  void SpreadFieldAttribute(int32_t from, const CellAttr& attribute);
  void RedrawBlanks();
  void RememberConfiguration() { configured_.Take(); }
  void ScrollBandUp(int32_t first, int32_t last, int32_t n);
  void ScrollBandDown(int32_t first, int32_t last, int32_t n);
  void MoveFlagRows(int32_t first, int32_t last, int32_t n, bool up);
  int32_t NextMarker(int32_t from) const;

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, kKeyStringTableCount> keyStrings_;
  PrinterJob printer_;
  TPropertySnapshot configured_{*this};
  Writer writer_ = &TermP12::WriteCharMcdp;
  bool started_ = false;

  uint32_t clearAllowed_ = 1;
  // The configuration of the last load, which the soft reset loads again.
  std::u16string configFile_;
  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  std::vector<uint8_t> cellFlags_;
  std::array<uint8_t, kMaxColumns> statusFlags_{};
  uint8_t keyboardFlags_ = 0;
  uint8_t pendingWrap_ = 0;
  CellAttr writeAttribute_{0, 0, 15};
  std::array<size_t, 4> designated_{kUsAscii, kNationalExtension, kMdcGraphics, kMdcGraphics};
  int32_t singleShift_ = -1;
  int32_t gl_ = 0;
  int32_t gr_ = 1;
  int32_t row_ = 0;
  int32_t column_ = 0;
  int32_t statusColumn_ = 0;
  int32_t rows_ = 24;
  int32_t columns_ = kNarrow;
  int32_t statusWidth_ = kNarrow - 7;
  int32_t regionTop_ = 0;
  int32_t regionHeight_ = 24;
  bool insertMode_ = false;
  bool eraseKeepsAttributes_ = false;
  bool protectionEnforced_ = false;
  bool originMode_ = false;
  bool widthAdjusted_ = false;
  bool statusLineShown_ = true;
  bool statusMode_ = false;
  bool printerEcho_ = false;
  bool transparentPrint_ = false;
  char16_t lastPrintable_ = 0;
  char16_t blankShown_ = 0;
  char16_t blank_ = 0;
  bool keepStatusLine_ = false;
  int32_t savedMode_ = kMcdp;
  CellAttr defaultAttribute_{0, 0, 15};
  CellAttr ansiAttribute_{0, 0, 15};
  uint32_t handshakeTime_ = 0;
  bool handshakeActive_ = false;
  bool writeProtected_ = false;
  uint16_t handshakeCount_ = 0;
  // A host key definition in progress: the key, what it holds so far.
  struct HostKeyDefinition {
    static constexpr int32_t kCapacity = 32;
    int16_t key = 0;
    std::array<char16_t, kCapacity> text{};
    bool escapePending = false;
    int16_t count = 0;
    int16_t hexCountdown = 0;
    char16_t firstHexDigit = 0;
  } hostKey_;
  // The MF40 function-key load.
  struct FunctionKeyLoad {
    static constexpr int32_t kCapacity = 255;
    int32_t key = kKeyF1;
    int32_t count = 0;
    int32_t total = 0;
    std::array<char16_t, kCapacity> text{};
    bool active = false;
  } keyLoad_;
  // A screen format the host defined and has not applied.
  struct ScreenFormat {
    int32_t rows = 24;
    int32_t columns = kNarrow;
    int32_t top = 0;
    int32_t height = 24;
    bool nothingPending = true;
  } screenFormat_;
  int32_t lastAppliedMode_ = -1;
  // A run of text on its way to the display.
  std::array<char16_t, kMaxColumns> runText_{};
};

}  // namespace termp12
}  // namespace ql
