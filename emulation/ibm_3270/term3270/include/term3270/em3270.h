// The 3270 display's emulation object: the 3270 engine with the display's
// profile, the session modes (NVT text, SSCP-LU and LU-LU sessions), the
// host record path over the packets the comms module delivers, the screen
// refresh through the kernel's cell writes, the code tables and the
// module's lifecycle.
//
// Em3270 carries the emulation; Em3270Ex adds the module's tables and
// character maps and the slots the emulation base reaches through the
// module's descriptor (Start, Stop, the packet entry).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "ibm3270/engine.h"
#include "ibm3270/operatorline.h"
#include "platform/win32types.h"
#include "framework/propertyeventsink.h"
#include "term3270/term3270models.h"
#include "term3270/displaybuffers.h"
#include "term3270/displaycharactertable.h"
#include "term3270/kernelcodetables.h"
#include "term3270/recordassembler.h"
#include "term3270/term3270properties.h"
#include "term3270/typeaheadqueue.h"
#include "term3270/undobuffer.h"

namespace ql::ibm3270 {

// The part of one row that a field holds, round a buffer address: the
// field's extent and where the address's row begins and ends in it.
struct FieldRowSegment {
  int32_t address = 0;
  bool inField = false;
  // The field's first data cell and its number of cells.
  int32_t fieldStart = 0;
  int32_t fieldLength = 0;
  int32_t row = 0;
  int32_t column = 0;
  int32_t firstRow = 0;
  int32_t firstColumn = 0;
  int32_t lastRow = 0;
  int32_t lastColumn = 0;
  int32_t segStart = 0;
  int32_t segEnd = 0;
};

// A row and a column, counted from 1.
struct CellPosition {
  int32_t row = 0;
  int32_t column = 0;
};

// Where a field's text read from the presentation space starts, and the
// number of characters read.
struct FieldText {
  int32_t start = 0;
  size_t count = 0;
};

class Em3270 : public Engine, public TTerm3270Properties, public TPropertyEventSink {
 public:
  // Data-stream modes.
  static constexpr int32_t kStreamNvt = 1;
  static constexpr int32_t kStream3270 = 2;
  // The input-inhibit code of a new session: waiting.
  static constexpr int32_t kStatusWaiting = 22;
  // A record grows to this many units; a longer one is dropped at its end.
  static constexpr size_t kMaxRecordUnits = RecordAssembler::kMaxUnits;
  // Cells of the largest screen (62 × 160) and two more; a row and two more.
  static constexpr size_t kScreenCells = DisplayBuffers::kScreenCells;
  static constexpr size_t kRowCells = DisplayBuffers::kRowCells;
  // The operator-message area of the status row.
  static constexpr int32_t kMessageColumn = 12;
  static constexpr int32_t kMessageCells = 17;
  // Input-inhibit codes of refused keys.
  static constexpr int32_t kInhibitFmDupRefused = 35;
  static constexpr int32_t kInhibitFieldFull = 36;
  static constexpr int32_t kInhibitNumeric = 39;
  static constexpr int32_t kInhibitProtected = 40;

  explicit Em3270(EmulSession& session);
  ~Em3270() override;

  // ---- settings (propertyapply.cpp) ---------------------------------------------------
  // The settings take effect: code pages, the model and its screen size,
  // the type-ahead queue, the status row's colours, the screen redrawn.
  void ApplyProperties();
  // Every change of the properties through the framework ends here.
  void GroupAfterSet() override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;
  const CellAttr& AlertAttr() const { return alertAttr_; }

  // ---- EmulWrapperBase ---------------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return false; }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;

  // ---- status row (statusrow.cpp) ----------------------------------------------------
  // The fixed cells: the session mode, the separators.
  void BuildStatusBase();
  // The variable cells filled in and the row drawn.
  void UpdateStatusLine();
  void DrawStatusBuffer();
  // The wait animation, and the row redrawn when it changed.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  const OperatorLine& StatusBuffer() const { return statusBuffer_; }

  // ---- module messages (modulemessages.cpp, modulequeries.cpp, typedpaste.cpp) -----------
  // The messages of the range 0x20F0 to 0x2105; TE_UNKNOWN_MSG for others.
  int32_t RangeMessage(uint32_t id, WPARAM argument, void* record);
  // The module's handler table, entered into the session's at Start.
  void RegisterMessageHandlers();
  // The units typed from the cursor on, line feeds going to the next row at
  // the cursor's column; the private format skips shift codes.
  void TypedPaste(std::span<const uint16_t> units, bool privateFormat);
  // The units processed as a host record; whatever they make the module
  // send goes to the file-transfer module.
  void InjectHostData(std::span<const uint16_t> units);
  bool LocalReply() const { return localReply_; }
  void FindFieldMessage(WPARAM direction, FindFieldRecord* record);
  // The kernel's cursor request (row and column from 1).
  void SetCursorMessage(int32_t row, int32_t column);
  int32_t CutCells(const ClipboardCutRecord* record);
  int32_t CopyOperatorArea(StatusMessageRecord* record);
  // Message 0x2001.
  void NoticeNextKey() { noticeNextKey_ = true; }
  // Message 8435: a character of the input method's result text typed.
  void InputMethodCharacter(const InputMethodCharacterRecord* record);

  // ---- lifecycle (em3270.cpp) ---------------------------------------------------------
  // Module message 8202: fills what the record leaves empty.
  int32_t DescribeTerminal(TerminalInfoRecord* record);
  bool ResetKey();
  bool AttentionKey();
  bool DbcsKeyboard() const { return dbcsKeyboard_; }
  int32_t InputMethodType() const { return inputMethodType_; }

  // ---- host record path (recordpath.cpp) -------------------------------------------------
  // Packets of status 1 and 2 make records; 3 is a mode packet or an
  // operator message.
  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override;
  // One whole record, with its mode-switch header if it has one.
  void ProcessRecord(std::span<const uint16_t> record);
  bool Bound() const { return bound_; }
  // Called with its data after every record that changed the screen.
  using ScreenUpdateCallback = void (*)(void* data);
  void SetScreenUpdateCallback(ScreenUpdateCallback callback, void* data) {
    screenUpdate_ = callback;
    screenUpdateData_ = data;
  }

  // ---- session modes (sessionmodes.cpp) --------------------------------------------------
  int32_t StreamMode() const { return streamMode_; }
  bool InLuLuSession() const { return inLuLuSession_; }
  void EnterSscpLuMode();
  void EnterLuLuMode();
  void EnterNvtMode();
  void Enter3270Mode();
  void ProcessModePacket(std::span<const uint16_t> units);
  // Blanks the message area; a text is shown there (17 units at most).
  void ShowOperatorMessage(std::span<const uint16_t> units = {});
  void DisplayNvtText(std::span<const uint16_t> units);
  void DisplaySscpLuData(std::span<const uint16_t> units);
  void PutSscpLuChar(uint16_t code);
  void NewLine();

  // ---- emulation object (emulationobject.cpp) -----------------------------------------
  // Blanks the partition's rectangle of the screen and removes the kernel's
  // display fields there.
  void ClearPartitionArea(const Partition& partition, const CellAttr& attribute);
  int32_t CommsMessage(uint32_t id, WPARAM argument, LPARAM record);
  int32_t TransferMessage(uint32_t id, WPARAM argument, LPARAM record);
  void InsertModeNotice(bool on);
  int32_t DeleteDisplayField(int32_t row, int32_t column);
  int32_t ModifyDisplayField(int32_t row, int32_t column, int32_t row2, int32_t column2, uint32_t fieldAttribute,
                             uint32_t visualAttribute);
  void ScreenChangedNotice();
  void SetCursorStyle(int32_t shape);
  // Every cell null or blank, and no field.
  bool ScreenIsBlank() const;

  // ---- start and glue (start.cpp) ------------------------------------------------------------
  bool AllocateDisplayBuffers();
  void FreeDisplayBuffers();
  void FreeKernelCodeTables();
  bool ResetTypeAhead();
  bool ResetKeyboardState();
  // True when the queue became full with this entry.
  bool PushTypeAhead(uint16_t character, int32_t key);
  bool TypeAheadEmpty() const { return typeAhead_.Empty(); }
  // The model's terminal type, "-E" added for extended attributes.
  const char16_t* TerminalTypeName(int32_t model);
  // The trace text of field flags; the number of names written.
  static int32_t FieldFlagsText(uint32_t flags, char* buffer, size_t size);
  const CellAttr& BaseAttr() const { return baseAttr_; }
  const CellAttr& StatusAttr() const { return statusAttr_; }
  bool StatusRedraw() const { return statusRedraw_; }
  int32_t TypedTextStart() const { return typedTextStart_; }

  // ---- cell output and code tables (celloutput.cpp) -------------------------------------------
  uint16_t DisplayCharacterOf(uint16_t host) const;
  uint16_t HostCharacterOf(uint16_t display) const;
  bool IsDoubleByteDisplayChar(uint16_t display) const;
  // The host code of a double-byte display character.
  bool DoubleByteHostCode(uint16_t display, uint8_t& firstByte, uint16_t& code) const;
  // Caret notation of a host code's display character, two characters.
  const char* CharText(uint16_t host);
  void WriteCellRun(int32_t startRow, int32_t startColumn, int32_t endRow, int32_t endColumn,
                    const char16_t* characters, const CellAttr* attributes, const uint8_t* marks);
  void WriteDoubleByteRun(int32_t startRow, int32_t startColumn, int32_t endRow, int32_t endColumn, int32_t count,
                          const char16_t* characters, const CellAttr* attributes, bool startsOnRightHalf);
  bool PrintVisibleScreen();
  // The "Log Screen" key: with the debug log on, dumps the field list and
  // the character attributes of the current partition and rings the bell;
  // false (the key did nothing) with the log off.
  bool LogScreenKey();
  // One entry per field of the current partition; answers their count.
  int32_t DumpFieldList();
  // One line per change of the character attributes, from address 0.
  void DumpCharAttributes(const Partition& partition);
  bool NvtKeyOutput(char16_t character, int32_t kind);
  // Module message 0x20FF.
  int32_t GetKernelCodeTables(KernelCodeTablesRecord* record);
  bool ToggleCodeTableScreen();

  // ---- display refresh (refresh.cpp, plainrun.cpp) -------------------------------------------
  // Redraws the current partition's viewport from the presentation space
  // when it changed or when forced.
  void RefreshDisplay(bool force);
  // The viewport rows that hold a run of buffer addresses (wrapping past the
  // last one to the top).
  void RedrawRange(int32_t address, int32_t length);
  // The rows of the cursor's field; the cursor's row on an unformatted
  // screen.
  void RedrawCursorField();
  // A redraw's run of plain cells (plainrun.cpp): from column on, short of
  // runEnd, the cells that show their code in the run's attribute (neither
  // a field attribute nor a graphic escape) get the code's character
  // (shown's entry, a wider code's through the standard map) and the run's
  // attribute, a word as AttrWord makes it. Answers the column of the first
  // other cell, or runEnd. Nothing from runEnd on is written; the cells
  // from the column answered on may be.
  int32_t WritePlainRun(const uint16_t* cells, const DisplayCharacterTable::Table& shown, uint64_t runWord,
                        char16_t* characters, CellAttr* attributes, int32_t column, int32_t runEnd) const;
  void MarkScreenDirty() { screenDirty_ = true; }
  bool ScreenDirty() const { return screenDirty_ || ScreenChanged(); }

  // ---- field editing (fieldediting.cpp) ------------------------------------------------------
  // The kernel display field's fld_attr of a cell's attribute word.
  static uint32_t ToFieldAttributes(uint16_t word) { return KernelFieldAttribute(static_cast<uint8_t>(word)); }
  // The cursor of the current partition (0 without one).
  int32_t CursorAddress() const;
  // Cursor and buffer address go to the position.
  void MoveCursorTo(int32_t position);
  void SetCursorFieldModified(bool on);
  // The first data position of the cursor's field; 0 when no field attribute
  // precedes the cursor.
  int32_t FieldStartOfCursor() const;
  bool CursorInInput() const { return IsInputPosition(CursorAddress()); }
  // The cursor goes to the first data position of the next protected field
  // (a field attribute not followed by another), wrapping; 0 when the
  // search comes back to the cursor.
  int32_t NextProtectedField();
  // Not a field attribute, and in an unprotected field or on an unformatted
  // screen.
  bool IsInputPosition(int32_t position) const;
  bool FieldIsFull() const;
  // Searches in unit indexes (two units per cell); -1 when asked to stop.
  int32_t FindFieldAttribute(int32_t unit, int32_t stop, int32_t direction, bool wholeBuffer) const;
  int32_t FindCharacter(int32_t unit, uint16_t character, int32_t stop) const;
  // Moves cells of a range (attribute units) by count cells: direction 2
  // closes a gap at from, 3 opens one; 0 done, 10 refused.
  int32_t ShiftCells(int32_t from, int32_t to, int32_t count, int32_t direction);
  static constexpr int32_t kShiftDelete = 2;
  static constexpr int32_t kShiftInsert = 3;
  static constexpr int32_t kShiftRefused = 10;
  // Appends 0x11 and the first data address of every modified field while
  // three units fit; the units appended.
  int32_t ModifiedFieldAddresses(OutboundBuffer& buffer) const;
  // Stores a character at the cursor with the field's MDT set; 40 on a
  // field attribute.
  int32_t TypeCharacter(uint16_t character, bool advance);
  // Every unprotected field loses its MDT and its data; the number of
  // unprotected fields.
  int32_t EraseUnprotected();
  // Text in the session's character set written at a buffer address, up to
  // the end of its field; the code of the last store (40 on an attribute).
  int32_t PutTextAt(const char16_t* text, size_t count, int32_t address);

  // ---- reading cells and fields (fieldreaders.cpp) ----------------------------------------
  // The character of a cell (0 outside the buffer), and one stored there.
  uint16_t CharAt(int32_t address) const;
  void SetCharAt(int32_t address, uint16_t character);
  // The attribute word of the cell after the cursor (the last cell's on the
  // last cell) when it is a field attribute, else 0.
  uint16_t NextCellAttribute() const;
  bool CursorAtLastCell() const;
  CellPosition CursorRowColumn() const;
  // The cursor's field from its first data cell up to the next field
  // attribute, the buffer's size or the last cell, a null read as a blank:
  // as host codes, as display characters (through the session's character
  // map), as host codes with each cell's display attribute made from base.
  FieldText ReadFieldText(std::span<uint16_t> buffer) const;
  FieldText ReadFieldDisplayText(std::span<char16_t> buffer) const;
  FieldText ReadFieldTextWithAttributes(std::span<uint16_t> buffer, std::span<CellAttr> attributes,
                                        const CellAttr& base) const;
  // The characters other than null from the address on, 256 at most.
  size_t CollectCharacters(int32_t address, std::span<uint16_t> buffer) const;
  // Module messages 0x20CE and 0x20D0.
  int32_t FieldFlagsMessage(const FieldFlagsRecord* record) const;
  int32_t FieldTextMessage(const FieldTextRecord* record) const;

  // ---- word wrap (wordwrap.cpp) ----------------------------------------------------------------
  bool WordWrapActive() const { return wordWrapActive_; }
  FieldRowSegment BuildRowSegment(int32_t address) const;
  // Null, or a blank outside insert mode.
  bool IsFreeCell(int32_t address) const;
  // Opens count cells at the start of the segment's row part, pushing its
  // last word to the field's next row when it must; false without room.
  bool MakeRoom(const FieldRowSegment& segment, int32_t count);
  // Moves count cells to the position, making room there first.
  bool MoveCells(int32_t from, int32_t to, int32_t count);
  // After a typed character: a word that runs past its row goes to the
  // field's next row, the cursor following it.
  void WrapWord(const FieldRowSegment& segment);

  // ---- undo copy (undocopy.cpp) ------------------------------------------------------------------
  // The cells as they were before a typed paste.
  void SaveUndoCopy();
  void RestoreUndoCopy();
  void DiscardUndoCopy();
  bool UndoAvailable() const { return undo_.Available(); }
  void SetUndoAvailable() { undo_.SetAvailable(true); }

  // ---- module messages on cells and fields (fieldqueries.cpp) ---------------------------------
  int32_t HostCharacterMessage(WPARAM character, uint16_t* result);
  int32_t FieldAtPosition(FieldAtPositionRecord* record);
  int32_t PrinterAssociation(Printer3270Record* record);
  int32_t CellAttributeAt(CellAttributeRecord* record);
  int32_t WriteTextMessage(const EmulationDataRecord* record);

  // ---- moving the rest of a field (fieldshift.cpp) -----------------------------------------------
  // Insert mode: the rest of the field moves right; 0, or 40 without room.
  // The cursor's next cell is the one after the buffer address it leaves.
  int32_t InsertCharacter(uint16_t display);
  // Closes the gap at the cursor up to last; 0, or 10 refused.
  int32_t DeleteCharacter(int32_t last);
  bool DeleteKey();
  bool EraseEofKey();
  // A double-byte character (its two host bytes) typed at the cursor; 0,
  // 36 without room, -1 where it cannot go.
  int32_t EnterDoubleByte(uint8_t firstByte, uint8_t secondByte);
  // A double-byte run cut by the end of the cursor's field is trimmed; the
  // cells changed.
  int32_t FixFieldEnd();
  // Character-attribute records first .. last move by shift positions.
  void ShiftCharAttributes(int32_t first, int32_t last, int32_t shift);
  // The address, or the next unprotected field's when the cursor's field is
  // protected or the address is its attribute.
  int32_t AdjustToInputPosition(int32_t address);

  // ---- keyboard (keyboard.cpp) ---------------------------------------------------------------
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  int32_t HandleKeyPress(uint16_t character, int32_t key);
  // The input-inhibit code of a typed character (0 when it was taken).
  int32_t TypeChar(uint16_t character);
  void MoveCursor(int32_t delta);
  void ReplayTypeAhead();
  const std::string& AttentionMessage() const { return attentionMessage_; }
  // Shift-out and shift-in cells drawn with their symbols, else invisible.
  bool ShowShiftCodes() const { return showShiftCodes_; }

  // ---- attention keys and inbound records (inbound.cpp) -----------------------------------------
  int32_t SendAid(uint8_t aid);
  void SendPA(int32_t key);
  void ClearKey(int32_t key);
  void CursorSelect();
  void SendSingleByte(uint8_t byte);
  // The SSCP-LU Enter: the characters typed since the host's output; 0 when
  // sent, else the (zero) count.
  int32_t SendSscpLuLine();

  // The character maps, in the module's order.
  virtual const TEmCharMap& StandardMap() const = 0;
  virtual const TEmCharMap& GraphicsMap() const = 0;

  // Hooks of the display's engine profile.
  void RedrawPartition(Partition& partition);
  void ShowMomentaryStatus(int32_t code);
  void WriteTrace(std::string_view text);
  void MarkStatusRedraw() { statusRedraw_ = true; }

 protected:
  // Start made the work buffers (they may be missing when memory ran out).
  bool HasWorkBuffers() const { return buffers_.Allocated(); }
  // The partitions go; the next ApplyProperties applies the model anew.
  void FreeScreen() {
    FreePartitions();
    appliedModel_ = kNoModel;
  }

 private:
  void AfterRecord();
  void SwitchStreamMode(int32_t mode);
  void EndOfData();
  void DrawStatusCells(int32_t column, const char16_t* text, int32_t count);
  // The 17 cells of the input-inhibit code in the row's style.
  std::u16string_view InhibitText();
  void PutDoubleByteIndicators();
  void RedrawRows(const Partition& partition, int32_t firstRow, int32_t rows);
  int32_t FieldContainingAfter(const std::vector<FieldRecord>& fields, int32_t next, int32_t start) const;
  void BuildKernelCodeTables();
  void CopyScreenToHistory();
  void AppendDebugLog(std::string_view text);
  static constexpr size_t kLogLineSize = 512;
  // The line the dumps format their address prefixes and flags into.
  std::array<char, kLogLineSize> LogLine{};

  // The first text cell of the field that holds the address: after the
  // field attribute at or before it, 0 without one.
  int32_t FieldTextStart(int32_t address) const;
  template <typename Store>
  FieldText WalkFieldText(int32_t address, size_t max, Store store) const;
  FieldText FieldDisplayTextAt(int32_t address, std::span<char16_t> buffer) const;

  void RedrawAfterEdit();
  bool FilterKeyBody(PcKeyEvent& event, int32_t key);
  // Null cells opened at a position, each by moving the text up to the
  // next null before end one cell right; 0, or 40 without room.
  int32_t OpenCellsAt(int32_t position, int32_t count, int32_t end);
  // Insert mode where shift codes are involved: a single-byte character
  // (host code) or a double-byte one (its code, else 0).
  int32_t InsertInDoubleByteText(uint16_t host, uint16_t doubleByteCode);
  // Where a single-byte character typed over the cursor goes once the
  // shift codes round it are adjusted; the negative input-inhibit code
  // when it cannot go.
  int32_t OvertypePosition(int32_t cursor);
  void LuLuKey(int32_t key);
  int32_t WordStart(int32_t direction) const;
  // Field Mark and Duplicate.
  void EnterFieldCode(uint16_t code, bool toNextField);
  void ReturnKey(int32_t column);
  // The first unprotected field's first data position; 0 without fields.
  int32_t HomeAddress();

  std::string attentionMessage_;
  // The column the new-line key to a column returns to.
  int32_t cursorColumn_ = 0;
  // The Cursor Style key switches between the two shapes.
  static constexpr int32_t kCursorStyleInitial = 3;
  static constexpr int32_t kCursorStyleOther = 1;
  int32_t cursorStyle_ = kCursorStyleInitial;
  bool wordWrapActive_ = false;
  bool showShiftCodes_ = false;
  UndoBuffer undo_;
  int32_t streamMode_ = kStreamNvt;
  bool inLuLuSession_ = true;
  bool bound_ = false;
  bool screenDirty_ = false;
  bool statusRedraw_ = true;
  bool resetting_ = false;
  static constexpr int32_t kNoModel = 255;
  int32_t appliedModel_ = kNoModel;
  bool dbcsKeyboard_ = false;
  int32_t inputMethodType_ = 0;
  int32_t typedTextStart_ = 0;
  ScreenUpdateCallback screenUpdate_ = nullptr;
  void* screenUpdateData_ = nullptr;

  // The record being assembled.
  RecordAssembler record_;

  // The status row as drawn.
  OperatorLine statusBuffer_;
  std::u16string symbolText_;
  std::array<char16_t, OperatorLine::kStatusCells> progCheckText_{};
  DWORD animationTick_ = 0;
  uint32_t animationStep_ = 0;
  // The input method's keyboard mode letter.
  char16_t keyboardModeChar_ = u' ';

  // Module messages.
  bool localReply_ = false;
  // Set by message 0x2001: the next key press notifies the comms module.
  bool noticeNextKey_ = false;
  bool connected_ = false;

  // Preset cell attributes.
  CellAttr baseAttr_{0, 0, 10};
  CellAttr statusAttr_{0x20, 3, 0};
  CellAttr alertAttr_{0x20, 3, 4};

  // Work buffers of the screen writes and prints.
  DisplayBuffers buffers_;
  // What a redraw shows for each single-byte code.
  DisplayCharacterTable shownCodes_;

  // Type-ahead.
  TypeAheadQueue typeAhead_;

  KernelCodeTables kernelCodeTables_;

  bool codeTableSecondForm_ = false;
  char charText_[3] = {};
  char16_t terminalType_[21] = {};
};

class Em3270Ex final : public Em3270 {
 public:
  explicit Em3270Ex(EmulSession& session);
  ~Em3270Ex() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  void Start() override;
  void Stop() override;

  const TEmCharMap& StandardMap() const override { return standard_; }
  const TEmCharMap& GraphicsMap() const override { return graphics_; }
  const TEmCharMap& AsciiToEbcdicMap() const { return asciiToEbcdic_; }
  const TEmCharMap& EbcdicToAsciiMap() const { return ebcdicToAscii_; }

 private:
  TEmCharMap standard_;
  TEmCharMap graphics_;
  TEmCharMap asciiToEbcdic_;
  TEmCharMap ebcdicToAscii_;
  std::array<TEmCharMap*, 4> mapPointers_;
};

}  // namespace ql::ibm3270
