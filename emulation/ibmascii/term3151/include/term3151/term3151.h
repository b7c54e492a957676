// The IBM 3151 terminal: the settings and their power-on copy, the screen
// model beside the kernel's cells (a flag byte per cell, up to three
// horizontal partitions with their cursor and buffer addresses, the field
// table), the status line and the display translation through the six
// character sets. Term3151Ex (term3151ex.h) adds the hooks the base calls
// and the control functions the dispatch table reaches.
//
// The characters live only in the kernel's screen; the module keeps the
// flags that say what each cell is.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/statusrow.h"
#include "emulbase/steppedtransfer.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "term3151/term3151charsets.h"
#include "term3151/term3151keys.h"
#include "term3151/term3151properties.h"
#include "term3151/term3151sequences.h"

namespace ql {

class EmulSession;
class TKernelInterface;

namespace term3151 {

// Status columns, counted from 1 as the terminal counts them: status
// column c is kernel column c - 1 of the status row.
inline constexpr int32_t kStatusWholeRow = 1;
inline constexpr int32_t kStatusMode = 2;
inline constexpr int32_t kStatusTransparent = 8;
inline constexpr int32_t kStatusMessage = 15;
inline constexpr int32_t kStatusInsert = 27;
inline constexpr int32_t kStatusDigits = 34;
inline constexpr int32_t kStatusShift = 49;
inline constexpr int32_t kStatusDraw = 58;
inline constexpr int32_t kStatusTrace = 63;

// The flag byte of a cell of the model: what the cell holds.
inline constexpr uint8_t kFlagKindMask = 0xE0;
inline constexpr uint8_t kFlagWritten = 0x00;
inline constexpr uint8_t kFlagWithAttribute = 0x20;
inline constexpr uint8_t kFlagEmpty = 0x40;
inline constexpr uint8_t kFlagInsertMarker = 0x60;
inline constexpr uint8_t kFlagFieldAttribute = 0x80;
inline constexpr uint8_t kFlagSpecialForm = 0xC0;
// The bits of a field-attribute cell.
inline constexpr uint8_t kFieldCellModified = 0x01;
inline constexpr uint8_t kFieldCellProtected = 0x02;
inline constexpr uint8_t kFieldCellNumeric = 0x04;
inline constexpr uint8_t kFieldCellShown = 0x08;

// Horizontal move kinds: stop at the edge, wrap within the row, go on to
// the next or previous row. Vertical kinds: stop, wrap to the other edge,
// scroll.
inline constexpr int32_t kMoveStop = 0;
inline constexpr int32_t kMoveWrapRow = 1;
inline constexpr int32_t kMoveNextRow = 2;
inline constexpr int32_t kMoveWrap = 1;
inline constexpr int32_t kMoveScroll = 3;

// Where the output buffer goes.
inline constexpr int32_t kToHost = 0;
inline constexpr int32_t kToPrinter = 1;

// The setup groups in SetupGroups: each one's first byte and size, by group
// number (SP 0, "!" 1, QM 2, "#" 3, "$" 4, "%" 5, "&" 6), then the two status
// bytes.
inline constexpr int32_t kSetupGroupCount = 7;
inline constexpr std::array<int32_t, kSetupGroupCount> kSetupGroupStart{0, 2, 4, 6, 7, 11, 15};
inline constexpr std::array<int32_t, kSetupGroupCount> kSetupGroupSize{2, 2, 2, 1, 4, 4, 3};
inline constexpr int32_t kStatusBytes = 18;

// In the bytes of ESC 3, ESC 4 and the setup-group writes, one from 0x20 to
// 0x3F announces another, one from 0x60 to 0x7F is an operation.
inline bool AnnouncesAnother(uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
inline bool IsOperation(uint8_t byte) { return byte >= 0x60 && byte <= 0x7F; }

// A value combined into an existing one by an operation code: 0 replaces,
// 1 ORs, 2 ANDs; any other leaves the existing value.
inline uint8_t CombineBits(uint8_t existing, uint8_t value, int32_t operation) {
  if (operation == 0) return value;
  if (operation == 1) return static_cast<uint8_t>(existing | value);
  if (operation == 2) return static_cast<uint8_t>(existing & value);
  return existing;
}

// A screen row and column, absolute.
using ScreenPoint = ScreenPosition;

// A field: its attribute cell's screen position and its attribute (bit 7
// numeric, bit 6 protected, bit 5 modified, bits 0-4 visual).
struct FieldEntry {
  int32_t Row = 0;
  int32_t Column = 0;
  uint8_t Attribute = 0;
  bool ResetPending = false;
};

// A horizontal band of the screen; positions are absolute screen rows and
// columns.
struct PartitionRecord {
  // The first of its cells in CellBuffer; -1 for a partition that does not
  // exist.
  int32_t Cells = -1;
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Rows = 0;
  int32_t Columns = 0;
  int32_t CursorRow = 0;
  int32_t CursorColumn = 0;
  int32_t BufferRow = 0;
  int32_t BufferColumn = 0;
  bool BufferAddressMode = false;
};

class Term3151 : public EmulWrapperBase, public Term3151PropertiesAux, public TPropertyEventSink {
 public:
  static constexpr int32_t kStandardRows = 24;
  static constexpr int32_t kStandardColumns = 80;
  static constexpr int32_t kWideColumns = 132;
  static constexpr int32_t kPartitions = 3;
  static constexpr int32_t kMaxFields = 1024;
  // The largest screen the settings allow.
  static constexpr int32_t kCellBufferCells = kMaxCustomHeight * kMaxCustomWidth;
  // A read or print of that screen: its cells, an address or attribute
  // prefix of up to six characters for every field, a row separator for
  // every row, and the framing around them.
  static constexpr int32_t kOutputBufferChars = kCellBufferCells + kMaxFields * 6 + kMaxCustomHeight * 2 + 16;

  explicit Term3151(EmulSession& session);
  ~Term3151() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look as loaded, then the full reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Every partition cleared from its origin.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel ended the print job itself.
  void Notify(int32_t type) override;
  // Each poll while the auxiliary input device is read: what it sent taken,
  // a complete block framed for the host.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  // The live settings become the power-on ones, then the full reset.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return settingsChanged_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  // The base keys' own copy, the line-drawing digits and, while DRAW is
  // on, the line-drawing codes.
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyTables_; }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // The effective devices and the size mode the running terminal has.
  void GroupBeforeGet() override;
  void GroupBeforeSet() override;
  // The size, the language, the devices and the model text from what was
  // written, then the settings applied.
  void GroupAfterSet() override;

  // ---- geometry and the screen model -------------------------------------
  int32_t ScreenRows() const { return screenRows_; }
  int32_t ScreenColumns() const { return screenColumns_; }
  int32_t StatusRowNumber() const { return screenRows_; }
  int32_t PartitionCount() const { return partitionCount_; }
  const PartitionRecord& Partition(int32_t index) const { return partitions_[static_cast<size_t>(index)]; }
  int32_t AddressedPartition() const { return addressed_; }
  int32_t CursorPartition() const { return cursorPartition_; }
  ScreenPoint Cursor() const { return cursor_; }
  ScreenPoint Position() const { return position_; }
  bool BufferAddressMode() const { return bufferAddressMode_; }
  int32_t FieldCount() const { return fieldCount_; }
  const FieldEntry& Field(int32_t index) const { return fields_[static_cast<size_t>(index)]; }
  uint8_t CharAttribute() const { return charAttribute_; }
  // The current field: its first and last cells (counted in the addressed
  // partition from its top-left corner), its entry and attribute.
  struct CurrentField {
    int32_t start = 0;
    int32_t end = 0;
    int32_t entry = 0;
    uint8_t attribute = 0;
    // The flag byte that says whether the field is protected and shown.
    uint8_t cellFlag = kFlagFieldAttribute | kFieldCellShown;
    // The position lies before the partition's first field-attribute cell.
    bool noField = true;
  };
  const CurrentField& Current() const { return field_; }
  bool NumericShown() const { return numericShown_; }
  // The entries of a partition: its default entry and its last.
  std::pair<int32_t, int32_t> EntryRange(int32_t partition) const;
  // The flag byte of a cell of the addressed partition, counted from its
  // top-left corner.
  uint8_t CellFlag(int32_t row, int32_t column) const;
  // The flag byte of a cell of CellBuffer; 0 beyond it.
  uint8_t BufferFlag(int32_t cell) const {
    return cellBuffer_ && cell >= 0 && cell < kCellBufferCells ? cellBuffer_[static_cast<size_t>(cell)] : uint8_t{0};
  }
  bool Started() const { return started_; }

  // ---- run-time state ------------------------------------------------------
  int32_t CurrentSet() const { return currentSet_; }
  int32_t WantedSet() const { return wantedSet_; }
  // The set the parser takes from the next host character on.
  void SetWantedSet(int32_t set) {
    wantedSet_ = set;
    RefreshFilterPasses();
  }
  int32_t LocalSet() const { return localSet_; }
  bool LocalExecution() const { return localExecution_; }
  bool Transparent() const { return transparent_; }
  bool Local() const { return local_; }
  bool Trace() const { return trace_; }
  int32_t PassThroughDepth() const { return passThroughDepth_; }
  void SetPassThroughDepth(int32_t depth) {
    passThroughDepth_ = depth;
    RefreshFilterPasses();
  }
  bool NulAsSpace() const { return nulAsSpace_; }
  void SetNulAsSpace(bool on) {
    nulAsSpace_ = on;
    RefreshFilterPasses();
  }
  bool ProtectedWrites() const { return protectedWrites_; }
  bool FieldDisplay() const { return fieldDisplay_; }
  bool NoWrap() const { return noWrap_; }
  int32_t ReadMode3101() const { return readMode3101_; }
  std::span<const uint8_t> SetupGroups() const { return setupGroups_; }
  bool ReadWithAttributes() const { return readWithAttributes_; }
  bool ReadKeyboardLock() const { return readKeyboardLock_; }
  bool HostKeyboardLock() const { return hostKeyboardLock_; }
  // The communication values of setup groups "$" and "%" that no setting
  // holds.
  struct LineCodes {
    int32_t speedIndex = 4;
    // 3 for 8 data bits, 2 for 7.
    int32_t wordLength = 3;
    // 0 none, 1 even, 2 odd, 3 space, 4 mark.
    int32_t parity = 0;
    int32_t fourth = 2;
    // 2 for two stop bits, 0 for one.
    int32_t stopBits = 0;
  };
  const LineCodes& Line() const { return lineCodes_; }
  // The moves a read left waiting for the unlock.
  static constexpr uint8_t kWaitMarker = 0x01;
  static constexpr uint8_t kWaitNextLine = 0x02;
  static constexpr uint8_t kWaitHome = 0x04;
  uint8_t WaitingActions() const { return waitingActions_; }

  // ---- the output buffer (term3151output.cpp) --------------------------------
  // What waits to be sent or printed, from PrintPosition on.
  int32_t OutputCount() const { return outputCount_; }
  int32_t PrintPosition() const { return printPosition_; }
  std::u16string_view PendingOutput() const {
    return outputBuffer_ ? std::u16string_view(outputBuffer_.get() + printPosition_, static_cast<size_t>(outputCount_))
                         : std::u16string_view();
  }
  bool PrintInProgress() const { return printInProgress_; }
  bool PrinterJobOpen() const { return printer_.IsOpen(); }
  bool AuxInputActive() const { return auxInputActive_; }
  bool TransferRunning() const { return transfer_.Running(); }
  // The pieces of the buffer on their way: the host step and the printer
  // step of the transfer.
  void SendOutput();
  void PrintOutput();
  // Cancel: printing ends at once, the aux printer's data dropped, host
  // input on again.
  void CancelPrinting();
  int32_t EffectivePassOutDevice() const { return effectivePassOut_; }
  int32_t EffectiveAuxInputDevice() const { return effectiveAuxInput_; }
  // The settings a full reset restores; none before Start.
  const TPropertySnapshot* PowerOnSettings() const { return powerOn_.get(); }
  const TPropertySnapshot& ConfiguredSettings() const { return configured_; }
  // The one-shot untranslated flag: the next displayed code shows as it is.
  void ShowNextUntranslated() { translateNext_ = false; }

  // ---- the status line -----------------------------------------------------
  // The text at the status column: on the row while the module's line is
  // shown, else kept for its return.
  void WriteStatus(int32_t column, std::u16string_view text);
  // The field that starts at the status column blanked; other columns do
  // nothing.
  void ClearStatusField(int32_t column);
  // During local execution only: the message at column 15, the error state
  // and the bell.
  void ShowErrorMessage(std::u16string_view text);
  void ShowModeIndicator();
  void SetTrace(bool on);
  // KEYS LOCKED while a read left the keyboard locked; the lock.
  bool ShowKeysLockedAfterRead();
  // The module's line back on the row in place of the host's text.
  void ShowModuleStatusLine();
  // The host's text takes the row: the module's line kept, the row blank.
  void HideModuleStatusLine();
  bool ModuleStatusShown() const { return moduleStatusShown_; }
  bool ErrorShown() const { return errorShown_; }
  // The module's line, one character a column, as far as the screen is
  // wide.
  std::u16string_view SavedStatusText() const;
  // "(rrr,ccc)" for row + 1 and column + 1.
  static std::array<char16_t, 9> FormatCursorIndicator(int32_t row, int32_t column);

  // ---- character sets --------------------------------------------------------
  // The character a host code shows (0: none).
  char16_t TranslateForDisplay(uint16_t code);
  // Whether a code shows through the host's G0 or G1 as the display map
  // holds them, with no mark or overlay to take first.
  bool HostSetsTranslate() const {
    return translateNext_ && !transparent_ && !transparentOverlay_ && !localExecution_ && wantedSet_ != kStatusWriteSet;
  }
  // A code the pending SUPERSCRIPT or SUBSCRIPT made of a digit key.
  bool IsRaisedDigit(uint16_t code) const;
  // The raised or lowered digit's glyph, ending the pending state.
  char16_t ShowRaisedDigit(uint16_t code);
  // A line-drawing key's character typed with DRAW on.
  char16_t ShowLineDrawing(uint16_t code);
  // The operator's special forms take the writer's own step, which flags
  // their cells.
  bool IsOperatorSpecialForm(uint16_t code) const { return lineDrawTyped_ ? drawMode_ : IsRaisedDigit(code); }
  // A 7-bit code through one set, the display map replaced for it when it
  // holds another, the control glyphs laid over it in transparent mode.
  char16_t ShowThrough(uint8_t set, uint16_t c);
  // ESC < and ESC >: the host's G0 or G1 becomes the set of the G-set index.
  void SelectHostGSet(int32_t g, int32_t index);

 protected:
  // What a move of the position keeps to.
  int32_t WriteKind() const { return LineWrapEffective() ? kMoveNextRow : kMoveStop; }
  int32_t CursorKind() const { return LineWrapEffective() ? kMoveNextRow : kMoveWrapRow; }
  int32_t VerticalKind() const { return Scroll == kScrollScroll && Unformatted() ? kMoveScroll : kMoveWrap; }
  bool LineWrapEffective() const {
    return LineWrap || (personality == kPersonality3101 && OperatingMode == kBlockMode);
  }
  bool Unformatted() const { return fieldCount_ == partitionCount_; }
  const PartitionRecord& Addressed() const { return partitions_[static_cast<size_t>(addressed_)]; }

  // ---- buffers -----------------------------------------------------------
  // CellBuffer, OutputBuffer and the power-on settings; false when any of
  // them cannot be had.
  virtual bool AllocateBuffers();
  void FreeBuffers();

  // ---- settings and resets ---------------------------------------------------
  void ApplySettings();
  // The rows and columns the settings give.
  ScreenPoint SettingsSize() const;
  // The power-on settings become the configured ones.
  void TakePowerOnSettings();
  void FullReset();
  void PartialReset();
  // The keyboard a read locked unlocked with the moves that wait for it.
  virtual void UnlockAfterRead() = 0;
  // The strings the settings give the keys: the turnaround character at
  // the end of those that take it, Send's and Send Line's by SendKey.
  void SetupKeyStrings();
  void PutLtaInKeyString(int32_t key);
  char16_t TurnaroundChar() const { return static_cast<char16_t>(TurnaroundCh & 0xFF); }
  // A pending SUPERSCRIPT or SUBSCRIPT ended, field 34 cleared.
  void EndRaisedDigit();
  // The converted digit key's own string back.
  void RestoreDigitKey();
  // A converted digit that is not shown: the pending state ends and the
  // key has its own string back.
  void DropRaisedDigit();

  // ---- the screen model (term3151screen.cpp) -----------------------------------
  void CreatePartitions(int32_t rows0, int32_t rows1, int32_t rows2, int32_t columns);
  // Refused for a partition that does not exist.
  bool SelectPartition(int32_t index, bool save);
  void SetPosition(int32_t row, int32_t column);
  // The position a command starts from.
  void StartPosition();
  void MoveCursorTo(int32_t row, int32_t column);
  void MoveBufferAddressTo(int32_t row, int32_t column);
  void ShowCursor();
  // The cursor ShowCursor noted onto the kernel's screen and the status
  // line.
  void PlaceShownCursor();
  // The filter's pass table for the state now: every host byte passes
  // straight to the parser while nothing is due.
  void RefreshFilterPasses();
  void MoveUp(int32_t count, int32_t kind);
  void MoveDown(int32_t count, int32_t kind);
  void MoveLeft(int32_t count, int32_t kind, int32_t vertical);
  void MoveRight(int32_t count, int32_t kind, int32_t vertical);
  // The move's end: the buffer address or the cursor takes the position.
  void FinishMove(int32_t row, int32_t column);
  // Whether the character was stored.
  bool WriteCharacter(char16_t character);
  // Host characters written along the position's row in one run, as far
  // as each only moves the position one cell on within the row and the
  // field; how many it took (0: the next one needs WriteCharacter).
  int32_t WriteAlongRow(const char16_t* text, int32_t count);
  // The partition addressed, its fields taken out, its cells from (row,
  // column) on emptied and blank, the position there.
  void ClearPartition(int32_t index, int32_t row, int32_t column);
  // Every partition cleared from its origin, the one addressed before
  // addressed again.
  void ClearEveryPartition();
  bool InAddressed(int32_t row, int32_t column) const;
  int32_t CellIndex(int32_t row, int32_t column) const;
  // The kernel attribute of an attribute byte.
  static CellAttr AttributeOf(uint8_t attribute);

  // ---- fields (term3151fields.cpp) ------------------------------------------------
  // Cells of the addressed partition counted from its top-left corner.
  int32_t CellCount() const { return Addressed().Rows * Addressed().Columns; }
  int32_t Linear(int32_t row, int32_t column) const {
    return (row - Addressed().Top) * Addressed().Columns + (column - Addressed().Left);
  }
  ScreenPoint PointOf(int32_t cell) const {
    return {Addressed().Top + cell / Addressed().Columns, Addressed().Left + cell % Addressed().Columns};
  }
  uint8_t* Flags() { return cellBuffer_.get() + Addressed().Cells; }
  const uint8_t* Flags() const { return cellBuffer_.get() + Addressed().Cells; }
  static bool IsFieldCell(uint8_t flag) { return (flag & kFlagKindMask) == kFlagFieldAttribute; }
  static bool IsEmptyCell(uint8_t flag) { return (flag & kFlagKindMask) == kFlagEmpty; }
  // FindForward and FindBackward: the next cell after (before) `from`,
  // round the partition, whose flag under the mask is the value; -1 when
  // only `from` or none is.
  int32_t FindForward(int32_t from, uint8_t value, uint8_t mask) const;
  int32_t FindBackward(int32_t from, uint8_t value, uint8_t mask) const;
  // The flag of every cell from `from` to `to` set under the mask.
  void SetCellFlags(int32_t row, int32_t column, uint8_t value, uint8_t mask);
  void FillCellFlags(int32_t from, int32_t to, uint8_t value, uint8_t mask);
  // The flags of cells from..to moved by `count` toward the start
  // (direction 2) or the end, the vacated ones set under the mask.
  void ShiftCellFlags(int32_t from, int32_t to, int32_t direction, int32_t count, uint8_t value, uint8_t mask);
  int32_t EntryAt(int32_t row, int32_t column) const;
  void FindCurrentField();
  bool FieldProtected() const {
    return IsFieldCell(field_.cellFlag) && (field_.cellFlag & kFieldCellProtected) != 0;
  }
  bool FieldShown() const { return (field_.cellFlag & kFieldCellShown) != 0; }
  // The visual attribute the current field gives its cells.
  uint8_t FieldVisual() const { return FieldShown() ? static_cast<uint8_t>(field_.attribute & 0x1F) : uint8_t{0}; }
  // The field at the position defined or changed (operation 0 replace, 1
  // OR, 2 AND); its entry, or -1 with the table full.
  int32_t SetFieldEntry(uint8_t attribute, int32_t operation);
  // The field whose attribute cell is at the cell taken out.
  void RemoveField(int32_t cell);
  void SetModified(int32_t entry, bool on);
  // The cells of the field at (row, column) from there to its end drawn
  // with the attributes the model gives them.
  void RepaintField(int32_t row, int32_t column);
  // Cells from..to of the addressed partition drawn again.
  void RepaintCells(int32_t from, int32_t to);
  // Every partition's cells drawn again, the one addressed kept.
  void RepaintEveryPartition();
  // The wrap-around stretch before the partition's first field takes the
  // attribute of its last field (or 0 with NoWrap).
  void ShareLastAttribute();
  // The protection error: WRONG PLACE during local execution.
  void ProtectionError();

  // ---- setup groups (term3151setupgroups.cpp) ------------------------------------
  // Empty cells of a read go as spaces.
  bool SendNullEffective() const {
    return SendNull || (personality == kPersonality3101 && (OperatingMode == kBlockMode || OperatingMode == kEchoMode));
  }
  // Groups SP to "$" from the settings and the line codes.
  void BuildSetupGroups();
  // The group's applier on its bytes as they now stand.
  void ApplySetupGroup(int32_t group);
  // The "LF" key's string by LFchar: CR LF, or its default back; Send's and
  // Send Line's exchanged.
  void SetLineFeedKeyString();
  void ExchangeSendKeyStrings();
  // The appliers, by group.
  void ApplyModeGroup();
  void ApplyEditGroup();
  void ApplyScrollGroup();
  void ApplySendGroup();
  void ApplyLineGroup();
  // The line-speed index of a group byte's low four bits, as groups "$"
  // and "%" give it.
  void TakeSpeedCode(uint8_t byte);
  // Group "%": the aux port's line, and reading the input device.
  void ApplyAuxPortGroup();
  // Group "&" is only stored.
  void ApplyStoredGroup() {}

  // ---- the output buffer (term3151output.cpp) ---------------------------------------
  // A character after what waits; into a full buffer it is dropped and what
  // the buffer holds is sent.
  void AppendOutput(char16_t character);
  void AppendOutput(std::u16string_view text);
  void AppendTurnaround() { AppendOutput(static_cast<char16_t>(TurnaroundCh & 0xFF)); }
  // To the host or the printer; nothing when the buffer is empty.
  void FlushOutput(int32_t destination);
  // The buffer emptied, PRINTING and the print flag cleared, a transfer
  // ended.
  void EndPrint();
  // Print data of pass-through and trace: printed at once.
  void PrintData(std::u16string_view text);
  // The traced character printed without a status message.
  void PrintTraced(char16_t character);
  // The job of pass-through and trace closed once neither prints.
  void ClosePassThroughJob();

  // ---- the auxiliary input device (term3151auxinput.cpp) -----------------------------
  void StartAuxInput();
  void StopAuxInput();
  // What the device sent since the last poll, and the block once complete.
  void TakeAuxInput();
  bool AuxBlockComplete(size_t newFrom) const;
  void SendAuxBlock();

  EmulSession& session_;
  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  // The settings of the last load or configuration change: what a save
  // writes and what the power-on settings are taken from.
  TPropertySnapshot configured_{*this};
  std::unique_ptr<TPropertySnapshot> powerOn_;
  bool settingsChanged_ = false;
  bool started_ = false;
  CursorDetailsRecord cursorDetails_{};
  CursorDetailsRecord savedCursorDetails_{};
  PrinterJob printer_{kernel_};
  SteppedTransfer transfer_{session_};

  // Geometry.
  int32_t screenRows_ = kStandardRows;
  int32_t screenColumns_ = kStandardColumns;
  ScreenPoint appliedSize_{0, 0};
  bool customSize_ = false;

  // The screen model.
  std::unique_ptr<uint8_t[]> cellBuffer_;
  std::unique_ptr<char16_t[]> outputBuffer_;
  int32_t outputCount_ = 0;
  int32_t printPosition_ = 0;
  bool printInProgress_ = false;
  // The status messages of printing are shown: off while a traced
  // character prints.
  bool outputIndication_ = true;
  std::array<PartitionRecord, kPartitions> partitions_{};
  int32_t partitionCount_ = 1;
  std::array<FieldEntry, kMaxFields> fields_{};
  int32_t fieldCount_ = 1;
  int32_t addressed_ = 0;
  int32_t cursorPartition_ = 0;
  ScreenPoint cursor_{};
  ScreenPoint bufferAddress_{};
  bool bufferAddressMode_ = false;
  ScreenPoint position_{};
  uint8_t charAttribute_ = 0;
  CurrentField field_;
  // Whether each partition's stretch before its first field shows its
  // field's attribute.
  std::array<bool, kPartitions> originShown_{true, true, true};
  // Set by the operator's Backspace with BackspaceCheck on.
  bool backspaceChecked_ = false;
  // The cursor ShowCursor noted within host data: its place and its
  // position in its partition.
  struct ShownCursor {
    bool pending = false;
    ScreenPoint at;
    ScreenPoint relative;
  };
  ShownCursor shownCursor_;
  // The characters FilterChar need not see.
  PrintableTable filterPasses_{};
  // The characters of one run along a row.
  std::array<char16_t, kMaxCustomWidth> run_{};

  // Run-time state.
  int32_t currentSet_ = kHostSet;
  int32_t wantedSet_ = kHostSet;
  int32_t localSet_ = kLocalExecutionSet;
  bool localExecution_ = false;
  int32_t localCharsPending_ = 0;
  int32_t localSavedPartition_ = 0;
  bool transparent_ = false;
  char16_t transparentDisplayChar_ = 0;
  bool local_ = false;
  bool trace_ = false;
  int32_t passThroughDepth_ = 0;
  int32_t dleCountdown_ = 0;
  bool hostKeyboardLock_ = false;
  bool readKeyboardLock_ = false;
  bool nulAsSpace_ = false;
  bool protectedWrites_ = true;
  bool fieldDisplay_ = true;
  bool noWrap_ = false;
  bool readWithAttributes_ = false;
  bool printKeysEnabled_ = true;
  bool resetKeyString_ = false;
  int32_t readMode3101_ = 2;
  // The setup-group bytes the host reads and writes: groups SP to "$" are
  // built from the settings, "%", "&" and the status bytes start so.
  std::array<uint8_t, 20> setupGroups_{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2E, 0x28, 0x23, 0x41, 0x20, 0x2C, 0x40, 0x20, 0x40};
  LineCodes lineCodes_;
  // What the auxiliary input device sent toward the next block.
  std::u16string auxInput_;
  uint8_t waitingActions_ = 0;
  ScreenPoint waitingMarker_{};
  uint32_t programmedKeys_ = 0;
  bool auxInputActive_ = false;
  int32_t effectivePassOut_ = kPassOutAuxPrinter;
  int32_t effectiveAuxInput_ = 0;
  // The host's writes on the status line (ESC =): on, column, attribute.
  struct StatusWrite {
    bool on = false;
    int32_t column = 0;
    uint8_t attribute = 0;
  };
  StatusWrite statusWrite_;
  // What the host wrote on the status row, as far as it reached.
  std::array<char16_t, StatusRow::kMaxColumns> hostStatusText_{};
  std::array<CellAttr, StatusRow::kMaxColumns> hostStatusAttrs_{};
  int32_t hostStatusCount_ = 0;

  // The status line: the module's own line, kept whole while the host's
  // text stands on the row.
  StatusRow statusLine_;
  bool moduleStatusShown_ = true;
  bool errorShown_ = false;
  bool numericShown_ = false;
  bool insertMode_ = false;
  // The operator's INSERT in Block mode writes the character: the
  // operator's entry, as local execution is.
  bool operatorInsert_ = false;

  // The keyboard's states (term3151keyboard.cpp).
  bool drawMode_ = false;
  bool superscript_ = false;
  bool subscript_ = false;
  bool holdMode_ = false;
  // The Msg key put the host's status text on the row.
  bool messageLine_ = false;
  // The last character translated is the operator's raised or lowered
  // digit: its cell is flagged as a special form.
  bool specialForm_ = false;
  // A line-drawing key (45-68) was pressed.
  bool lineDrawTyped_ = false;
  // The digit key whose string a pending SUPERSCRIPT or SUBSCRIPT raised
  // or lowered; -1 for none.
  int32_t pendingDigitKey_ = -1;
  int32_t altCursorStyle_ = 0;
  BaseKeyCopy baseKeys_{BaseKeyStrings()};
  std::array<DefaultKeyStringTable, kKeySetCount> keyTables_{
      {{1, baseKeys_.Entries()}, {1, LineDrawDigitKeyStrings()}, {0, LineDrawKeyStrings()}}};

  // Character sets: the host's, the operator's line drawing's and the host
  // status line's G0 and G1, and the set the display map holds.
  std::array<uint8_t, 2> hostG_{kAsciiSet, kSpecialGraphicsSet};
  std::array<uint8_t, 2> localG_{kAsciiSet, kSpecialGraphicsSet};
  std::array<uint8_t, 2> statusG_{kAsciiSet, kSpecialGraphicsSet};
  int32_t displaySet_ = -1;
  bool translateNext_ = true;
  bool transparentOverlay_ = false;
};

}  // namespace term3151

}  // namespace ql
