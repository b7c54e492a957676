// The 5250 display's emulation object: the settings with the model they
// select, the character maps and the module's lifecycle slots.
//
// Term5250Em carries the emulation; Term5250EmEx adds the module's
// character maps and the slots the emulation base reaches through the
// module's descriptor (Start, Stop).
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <utility>
#include <vector>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/charmap.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sessionservices.h"
#include "framework/propertyeventsink.h"
#include "term5250/currentfield.h"
#include "term5250/hostcodepages.h"
#include "term5250/presentationtable.h"
#include "term5250/printenginebinding.h"
#include "term5250/recordbuffers.h"
#include "term5250/term5250models.h"
#include "term5250/term5250properties.h"
#include "term5250/tn5250log.h"
#include "term5250/wdsf.h"

namespace ql::ibm5250 {

class Term5250Em : public EmulWrapperBase, public TTerm5250Properties, public TPropertyEventSink {
 public:
  // The record buffers are 1 to 32 kilobytes.
  static constexpr int32_t kMinPacketSize = 1;
  static constexpr int32_t kMaxPacketSize = 32;
  static constexpr const char16_t* kMemoryErrorTitle = u"TERM5250 Memory Error";
  static constexpr const char16_t* kMemoryErrorText =
      u"There is not enough memory to run the TERM5250 emulation. Please exit one or more other applications or "
      u"choose another emulation.";

  explicit Term5250Em(EmulSession& session);
  ~Term5250Em() override;

  // ---- settings (term5250settings.cpp) -----------------------------------------------
  // The settings take effect: the code page, the kernel's Japanese font
  // mapping, the model when it changed, the record buffer size.
  void ApplySettings();
  // The model's screen and session kind.
  void ApplyModel();
  // Every change of the properties through the framework ends here.
  void GroupAfterSet() override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- EmulWrapperBase ---------------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // NE_COMMDATASENT: the kernel wrote the queued reply.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }

  const Term5250Model& Model() const { return *model_; }
  bool Monochrome() const { return model_->monochrome; }
  bool DisplayMode() const { return model_->displayMode; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  // The double-byte input type of the keyboard language: 1 traditional
  // Chinese, 2 Japanese, 3 Korean, 4 simplified Chinese, 0 none.
  int32_t KeyboardLanguage() const { return keyboardLanguage_; }
  const RecordBuffers& Buffers() const { return buffers_; }
  ScreenOperations& Screen() { return screen_; }
  // The attribute of a cleared screen.
  static constexpr CellAttr kClearAttribute{0, 0, 2};

  // The memory-error box, then the kernel told that memory ran out.
  void ReportMemoryError(const char16_t* text, const char16_t* title);

  // ---- host code pages (codepages.cpp) ------------------------------------------------
  // The translation tables of the active code page; the alternate of the
  // primary page found again.
  void BuildCodePageTables();
  // The host code to the display character; a code page outside the list
  // leaves it to the "EBCDIC to ASCII" map.
  uint16_t TranslateHostChar(uint16_t code) const;
  // The display character to its host code (one or two bytes); a code page
  // outside the list leaves it to the "ASCII to EBCDIC" map.
  uint16_t TranslateDisplayChar(uint16_t character) const;
  // Whether the character takes two bytes on the host (double-byte models
  // with a Japanese code page).
  bool IsDoubleByteChar(uint16_t character) const;
  // The Alternate Codepage key: between the primary and the alternate code
  // page; false when there is no alternate.
  bool AlternateCodepage();
  const HostCodePageTables& CodePageTables() const { return codePages_; }

  // ---- the packet path (packetpath.cpp) -----------------------------------------------
  // Keyboard-inhibit codes: free, locked by the host or a pending reply;
  // the operator errors are 2 to 14.
  static constexpr uint16_t kKeyboardFree = 0;
  static constexpr uint16_t kKeyboardLocked = 1;

  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override { packet_handler(data, length, status); }
  void packet_handler(const uint16_t* data, int32_t count, int32_t status);
  // One whole record, header included.
  void ProcessRecord(const uint16_t* units, int32_t count);
  // The operation of the header at offset 6; whether its data is processed.
  bool ProcessOperation(const uint16_t* header);
  // One data byte through the handler of the receive state; 0 ends the
  // record.
  int ReceiveByte(uint8_t byte);
  // The body framed and handed to the kernel: the kernel's result (TE_OK
  // sent, TE_QUEUED queued).
  int32_t SendBlockUnfiltered(const uint8_t* body, int32_t length, const uint8_t* headerBytes = nullptr);
  // 1 when the reply went out (the keyboard is then locked), else 0.
  int SendReplyAndLock(const uint8_t* body, int32_t length);
  int32_t SendNegativeResponse(const uint8_t reason[4]);
  // The data-stream error reply 10 05 01 and the reason; always 0, so the
  // state handlers can end the record with it.
  int RejectDataStream(uint8_t reason);
  void HomeCursor();
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  // The messages of the base's handler table, entered at Start.
  void RegisterMessageHandlers();
  int32_t ModuleMessage(uint32_t id, WPARAM argument, void* record);
  // The terminal type the comms module negotiates: "IBM-" and the model.
  void FillTerminalType(TerminalInfoRecord& info) const;
  // The keyboard type, code page and character set the comms module
  // offers the host (modulemessages.cpp).
  void FillEnvironment(Info5250Record& info) const;
  // The characters of the field at the position (0-based), translated,
  // up to `capacity` units and ended by a 0 when shorter.
  void CopyFieldText(int32_t position, char16_t* text, int32_t capacity) const;
  // The module's full reset: the presentation space, the screen and the
  // keyboard state.
  void ResetPerformed();

  int32_t ReceiveStateNumber() const { return receiveState_; }
  uint16_t InhibitStatus() const { return inhibit_status; }
  bool SendLocked() const { return fSendLock != 0; }
  uint8_t CurrentOperation() const { return currentOperation_; }
  uint8_t PendingRead() const { return pendingRead_; }
  bool AnyMdt() const { return table_.AnyMdt(); }
  uint16_t ErrorRow() const { return errorRow_; }
  bool FunctionKeyMasksActive() const { return functionKeyMasksActive_; }
  bool ErrorLineMode() const { return errorLineMode_; }
  PresentationTable& Table() { return table_; }
  const PresentationTable& Table() const { return table_; }

  // ---- the presentation space on the screen (presspace.cpp) ----------------------------
  void DisplayPresSpace();
  // For `count` positions from `start`: the display character and the
  // field word of each (the FFW conversion with the attribute's colours).
  void ReadFieldCells(int32_t start, int32_t count, char16_t* characters, uint32_t* fieldWords);
  static uint32_t ConvertFfw(uint16_t ffw);
  // The module's cursor move: the cursor, its row and column and the
  // buffer address; the address is the result.
  int32_t MoveCursorTo(int32_t row, int32_t column);
  void SetCursorHidden(bool hidden);
  void SetCursorBlink(bool on);
  // The cell attribute of a 5250 screen attribute's index (0-31).
  CellAttr AttributeLookup(int32_t index) const;
  int32_t CursorRow() const { return cursorRow_; }
  int32_t CursorColumn() const { return cursorColumn_; }
  // The flags of the field under the cursor, rebuilt after a cursor move.
  void SetCurrentField();
  const CurrentField& Field() const { return currentField_; }

  // ---- field entry (fieldentry.cpp) -----------------------------------------------------
  // Operator error codes the field rules raise.
  static constexpr uint16_t kErrorAlphaOnly = 2;
  static constexpr uint16_t kErrorNumericOnly = 3;
  static constexpr uint16_t kErrorFieldExitPending = 4;
  static constexpr uint16_t kErrorNoRoom = 5;
  static constexpr uint16_t kErrorDigitsOnly = 6;
  static constexpr uint16_t kErrorMustFill = 8;
  static constexpr uint16_t kErrorCannotType = 9;
  // Whether the typed character may go to the cursor; a monocase field
  // turns small letters into capitals in `ch`. A refusal raises its error.
  bool CheckInputChar(char16_t& ch);
  // The character's host code placed at the cursor, with the shift
  // delimiters a double-byte field needs; the field is redrawn.
  bool PutFieldChar(char16_t ch);
  // The field side of Field Exit, Field +, Field - and of an AID: 0 when a
  // mandatory check failed or the field is bypass, else 1.
  int FieldExitAdjust(bool exitPending, bool minus, bool fieldExitKey, bool reserveSign);
  void RightAdjustFill(uint16_t fill, bool reserveSign);
  bool CheckMandatory() const;
  bool RaiseMustFill();
  void EraseEof();
  // The positions of the current field drawn again from the table.
  void RedrawInputField();
  bool FieldExitPending() const { return fieldExitPending_; }

  // ---- the keyboard (keyboard.cpp) --------------------------------------------------------
  // A key from the emulation base: an emulation key code, or a typed
  // character with code 0. True when consumed.
  bool TakeKey(int32_t keyCode, char16_t character);
  void HandleLockedKey(int32_t keyCode);
  // Runs the key's action, or types the character.
  void DispatchKey(int32_t keyCode, char16_t character);
  void DataKey(char16_t character);
  void SoftReset();
  // The queued keys replayed while the keyboard is free.
  void DrainTypeAhead();
  // 1-based row and column; outside the screen nothing happens.
  void SetCursorFromPoint(int32_t row, int32_t column);
  size_t TypeAheadCount() const { return typeAhead_.size(); }
  bool SystemRequestMode() const { return systemRequestMode_; }
  // The first position of the input field before the cursor's.
  int32_t PreviousInputPosition();

  // ---- pasting and the emulation messages (paste.cpp) -------------------------------------
  // Text typed into the fields as the keys would; `privateFormat` drops
  // the shift codes and their glyphs in double-byte models.
  void Paste(std::u16string_view text, bool privateFormat);
  void PasteUndo();
  void TakePasteSnapshot();
  void DropPasteSnapshot();
  bool PasteSnapshotValid() const { return pasteSnapshotValid_; }
  // 1 for each position no typing can reach, 0 inside an input field.
  void FillProtectedMap(uint32_t* words, int32_t count) const;
  void InputMethodCharacter(char16_t character, int32_t kind);
  void InputMethodState(const InputMethodRecord& record);

  // ---- AID keys and read replies (aidkeys.cpp) --------------------------------------------
  // The 7-byte reply header with the cursor and the AID.
  void AppendReplyHeader(std::vector<uint8_t>& body, uint8_t operation, uint8_t aid) const;
  // The pending read's field data, then the read's control characters.
  void AppendReadData(std::vector<uint8_t>& body);
  void AppendMdtFields(std::vector<uint8_t>& body) const;
  void AppendSavedScreen(std::vector<uint8_t>& body) const;
  int SaveScreen();
  void SendAid(uint8_t aid);
  // Enter: `autoEnter` when a filled auto-enter field sends it.
  void EnterKey(bool autoEnter);
  void FunctionKey(int32_t number);
  void HelpKey();
  void HomeKey();
  void ClearKey();
  void RollKey(uint8_t aid);
  void TestRequestKey();
  void AttentionKey();
  void SystemRequestKey();
  void SetFieldExitPending(bool on) { fieldExitPending_ = on; }
  // ---- WDSF constructs (wdsfconstructs.cpp) -------------------------------------------
  // A whole structured field of `length` bytes, its two length bytes 0.
  void ProcessWdsf(const uint8_t* data, int32_t length);
  // The constructs drawn over the screen, in arrival order.
  std::vector<std::unique_ptr<WdsfOrder>>& Constructs() { return constructs_; }
  void DrawAllConstructs();
  void RemoveSelectionFieldsAt(uint16_t address);
  void RemoveWindowsAt(uint16_t address);
  void RemoveAllConstructs();
  WdsfOrder50* FindSelectionField(int32_t row, int32_t column);
  // The 5 bytes of the selection reply for the choice at the address.
  int32_t AppendSelectionReply(int32_t address, uint8_t* out);
  // A typed character in a selection field: a push button sends Enter,
  // other fields drop it.
  void PushButtonKey(WdsfOrder50& field);
  // The push button at the cell gets the cursor and sends Enter.
  void ClickPushButton(int32_t row, int32_t column);
  char16_t HostByteToDisplay(uint8_t byte) const;
  char16_t MapForDisplay(char16_t c) const { return DisplayCharMap().Map(c); }

  // ---- the TN5250 log (packetpath.cpp) -------------------------------------------------
  bool LogOn() const { return settings5250_.TN5250Log; }
  void LogText(std::string_view text, bool withState);
  void LogByte(std::string_view label, uint8_t byte, bool withState);
  // A trace line formatted into 256 characters: kept as it is when it
  // holds its own line breaks, else a text line.
  void LogFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LogAppend(std::string_view line) {
    if (LogOn()) log_.Append(line);
  }
  // The collected lines appended to the log file; an error box when it
  // cannot be opened (the lines are then kept).
  void LogFlush();
  const Tn5250Log& Log() const { return log_; }
  // The reply's bytes, those of non-display fields as '*'.
  void LogReply(const uint8_t* body, int32_t length);
  // Keeps the reply byte at `at` out of the log (shown as '*').
  void MarkHiddenReplyByte(size_t at) const;
  // Screen attributes 0x27, 0x2F, 0x37 and 0x3F hide a field's characters.
  static bool IsNonDisplayAttribute(uint8_t attribute) { return (attribute & 0x27) == 0x27; }
  std::string_view ReceiveStateName() const;

  // ---- printer sessions (printersession.cpp) -------------------------------------------
  // The print engine's key for this session: the session's services record.
  void* PrintKey() const;
  const PrintEngineBinding& PrintEngine() const { return printEngine_; }
  bool PrinterStarted() const { return printerStarted_; }
  bool PrintPending() const { return printPending_; }
  // The session's engine destroyed (its open job finished).
  void ClosePrintEngine();
  void ResetPrintEngine();
  void LoadPrintSettings();
  void SavePrintSettings(const char16_t* configFile);
  void PollPrintEngine();
  void PrinterChanged();
  // A key of a printer session offered to the engine; whether it took it.
  bool PrintEngineKey(PcKeyEvent& event, int32_t keyCode);
  // A TEL_NOP of a printer session not yet started: whether it was a
  // start-up response (checked, its data not processed).
  bool CheckPrinterStartup(const uint16_t* record, int32_t length);
  void AnswerInvite(const uint16_t* header);
  // The record's print data to the engine.
  void HandPrintData();
  // TEL_OUTPUT_ONLY of a started printer session.
  void EndOfOutput();

  // ---- the status row and operator errors (statusrow.cpp) ------------------------------
  static constexpr uint32_t kStatusBusy = 0x001;
  static constexpr uint32_t kStatusReset = 0x002;
  static constexpr uint32_t kStatusShowError = 0x004;
  static constexpr uint32_t kStatusClearError = 0x008;
  static constexpr uint32_t kStatusInsertOn = 0x010;
  static constexpr uint32_t kStatusInsertOff = 0x020;
  static constexpr uint32_t kStatusIndicators = 0x040;
  static constexpr uint32_t kStatusPosition = 0x080;
  static constexpr uint32_t kStatusRedraw = 0x100;
  static constexpr uint32_t kStatusInitialise = 0x200;
  static constexpr uint32_t kStatusFull = 0x2C8;
  static constexpr int32_t kStatusColumns = 133;
  static constexpr int32_t kBusyStepMs = 250;

  void UpdateStatusRow(uint32_t flags);
  // The code stored, the alarm and the text; field-entry checks then set
  // the code back at once (`momentary`).
  void RaiseOperatorError(uint16_t code, bool momentary);
  // The Insert key: false when it did nothing (keyboard busy or error line).
  bool InsertAction();
  bool ResetAction();
  // The Clear Format Table command: 0 aborts the record.
  int ClearFormatTable();
  // Clear Unit (24 × 80) and Clear Unit Alternate (27 × 132).
  int ClearUnit(bool alternate);
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  void Alarm();
  bool InsertMode() const { return insertMode_; }
  std::u16string_view StatusRowText() const { return {statusRow_.data(), static_cast<size_t>(columns_)}; }
  // The IME state the status row shows in double-byte models.
  void SetConversionMode(int32_t mode) { conversionMode_ = mode; }
  void SetImeShiftCharacter(char16_t c) { imeShift_ = c; }
  void SetSystemRequestMode(bool on) { systemRequestMode_ = on; }

 protected:
  // The record buffers made for the packet-size setting; false, with the
  // memory error shown, when they cannot be made.
  bool AllocateRecordBuffers();
  void FreeRecordBuffers() { buffers_.Free(); }

  // The session's display character map, every drawn character's last step.
  virtual const TEmCharMap& DisplayCharMap() const = 0;
  // The module's maps for a code page outside the list.
  virtual const TEmCharMap& HostToDisplayMap() const = 0;
  virtual const TEmCharMap& DisplayToHostMap() const = 0;

 private:
  // The kernel's cursor as it was at the last load, given back when a
  // model is applied and at a reset.
  void RestoreCursorDetails();

  // ---- the packet path ----
  using StateHandler = int (Term5250Em::*)(uint8_t);
  static const std::array<StateHandler, 49> kStateHandlers;
  int StLimbo(uint8_t b);
  int StCommand(uint8_t b);
  int StReadInputFieldsParm1(uint8_t b);
  int StReadInputFieldsParm2(uint8_t b);
  int StReadMdtParm1(uint8_t b);
  int StReadMdtParm2(uint8_t b);
  int StClearUnitAltParm(uint8_t b);
  int StRollParm1(uint8_t b);
  int StRollParm2(uint8_t b);
  int StRollParm3(uint8_t b);
  int StWriteErrorCodeParms(uint8_t b);
  int StWriteToDisplay(uint8_t b);
  int StWtdCc1(uint8_t b);
  int StWtdCc2(uint8_t b);
  int StWsfCountHi(uint8_t b);
  int StWsfCountLow(uint8_t b);
  int StWriteSf(uint8_t b);
  int StIcRow(uint8_t b);
  int StIcCol(uint8_t b);
  int StRaRow(uint8_t b);
  int StRaCol(uint8_t b);
  int StRaChar(uint8_t b);
  int StSbaRow(uint8_t b);
  int StSbaCol(uint8_t b);
  int StSfFfw0(uint8_t b);
  int StSfFfw1(uint8_t b);
  int StSfAttribute(uint8_t b);
  int StSfCountHi(uint8_t b);
  int StSfCountLow(uint8_t b);
  int StStartOfHeaderCount(uint8_t b);
  int StStartOfHeaderChars(uint8_t b);
  int StEtaRow(uint8_t b);
  int StEtaCol(uint8_t b);
  int StEtaLength(uint8_t b);
  int StChars(uint8_t b);
  int StByte1(uint8_t b);
  int StByte2(uint8_t b);
  // Write To Display orders (writetodisplay.cpp).
  int StoreText(uint8_t b);
  void ProcessDisplayCC(uint8_t cc1, uint8_t cc2);
  int EraseToAddressDone();
  int CollectErrorLineByte(uint8_t b);
  void ShowErrorLine();
  int AnswerQuery();
  // Read replies the commands send at once.
  int ReadScreen();
  int ReadImmediate();
  // Every non-bypass field: its address and its characters.
  void AppendInputFields(std::vector<uint8_t>& body) const;
  void StoreRecordByte(uint8_t byte);
  // A printer session's data byte.
  int StText(uint8_t b);
  void LoadPrintEngine();
  void DrawStatusRow();
  static std::array<char16_t, kStatusColumns> BlankStatusRow() {
    std::array<char16_t, kStatusColumns> row;
    row.fill(u' ');
    return row;
  }
  void ShowOperatorError();
  bool DoubleByteModel() const { return model_->doubleByte; }
  int32_t CursorAddress() const { return cursorRow_ * columns_ + cursorColumn_; }
  int32_t MoveCursorToAddress(int32_t address) {
    return MoveCursorTo(address / columns_, address % columns_);
  }
  // The double-byte column types of the current field rebuilt.
  void RebuildColumnTypes();
  // The display character of a host code, the dot rule applied.
  char16_t ShownCharacter(uint16_t code, bool dotMode) const;
  // Starts a draw: the shown codes of the last one no longer hold.
  void BeginShownCodes();
  // The shown forms of a single-byte code (below 256) for this draw.
  void PrepareShownCode(uint16_t code);

  ScreenOperations screen_;
  PresentationTable table_;
  CurrentField currentField_;
  bool fieldExitPending_ = false;
  struct TypedKey {
    char16_t character;
    uint16_t keyCode;
  };
  std::deque<TypedKey> typeAhead_;
  // Queued when type-ahead allows it, else the alarm.
  void QueueKey(int32_t keyCode, char16_t character);
  // May the cursor leave the current field; when not the error is raised.
  bool MayLeaveField();
  void CursorMoved(uint32_t statusFlags);
  void MoveCursorBy(int32_t rows, int32_t columns);
  void FieldAdvance(bool forward);
  void FieldFilled();
  void FieldExitKey(bool minus);
  void DuplicateKey();
  void EraseInput();
  void DeleteKey(bool backspace);
  void HexDigit(char16_t character);
  std::vector<PresentationEntry> pasteSnapshot_;
  bool pasteSnapshotValid_ = false;
  bool pasteSnapshotHeld_ = false;
  // The field rules refused the last typed character (its error shown).
  bool characterRefused_ = false;
  bool imeOpen_ = false;
  int32_t imeLanguage_ = 0;
  uint8_t hexEntryState_ = 0;
  uint8_t hexHighNibble_ = 0;
  uint16_t systemRequestRow_ = 24;
  uint16_t savedCursorAddress_ = 0;
  // Rebuilt from the table at a reply that does not fit: cut at the buffer's end.
  void CutToReplyBuffer(std::vector<uint8_t>& body) const;
  std::vector<std::unique_ptr<WdsfOrder>> constructs_;
  Tn5250Log log_;
  // The body ranges of the reply being built that hold non-display field
  // characters.
  mutable std::vector<std::pair<size_t, size_t>> hiddenReplyBytes_;
  int32_t packetCount_ = 0;
  bool packetDiscard_ = false;
  int32_t receiveState_ = 0;
  int32_t recordIndex_ = 0;
  uint8_t currentOperation_ = 0;
  uint16_t inhibit_status = kKeyboardFree;
  uint8_t fSendLock = 0;
  bool screenChanged_ = false;
  bool do_cursor_move = false;
  uint16_t icReceivedRow_ = 1;
  uint16_t icReceivedColumn_ = 1;
  bool printerStarted_ = true;
  bool printPending_ = false;
  uint8_t readCc1_ = 0;
  uint8_t readCc2_ = 0;
  uint8_t pendingRead_ = 0;
  // Order parameters kept between bytes.
  uint16_t raRow_ = 0, raColumn_ = 0;
  uint16_t sbaRow_ = 0;
  uint16_t sfFfw_ = 0, sfFcw_ = 0, sfLength_ = 0;
  uint8_t sfAttribute_ = 0;
  bool sfFcwPending_ = false;
  uint8_t sfFcwHigh_ = 0;
  uint8_t sohLength_ = 0;
  int32_t sohFill_ = 0;
  std::array<uint16_t, 256> sohBytes_{};
  uint16_t errorRow_ = 0;
  bool functionKeyMasksActive_ = false;
  uint8_t etaRow_ = 0, etaColumn_ = 0, etaLength_ = 0;
  int32_t etaFill_ = 0;
  std::array<uint8_t, 4> etaTypes_{};
  std::array<uint8_t, 2> weaBytes_{};
  std::array<uint16_t, PresentationTable::kMaxColumns + 1> errorLine_{};
  int32_t errorLineFill_ = 0;
  int32_t errorLineColumn_ = 0;
  bool errorLineMode_ = false;
  bool systemRequestMode_ = false;
  uint8_t rollControl_ = 0, rollTop_ = 0;
  std::array<uint8_t, 256> structuredField_{};
  int32_t sfCount_ = 0;
  int32_t sfFill_ = 0;
  int32_t wsfLength_ = 0;
  std::vector<uint8_t> wdsfBuffer_;
  // The reply being built, kept for its room.
  std::vector<uint8_t> replyScratch_;
  int32_t wdsfLength_ = 0;
  int32_t wdsfFill_ = 0;
  // The drawing of the presentation space, one entry per position.
  std::array<char16_t, PresentationTable::kEntries> drawCharacters_{};
  std::array<CellAttr, PresentationTable::kEntries> drawAttributes_{};
  std::array<char16_t, 1024> textRun_{};
  // Each single-byte host code as the draw shows it, plain and under the
  // dot rule, worked out at its first use in a draw (the draw whose number
  // its stamp holds): the maps and code pages may change between draws.
  std::array<char16_t, 256> shownCodes_{};
  std::array<char16_t, 256> dottedCodes_{};
  std::array<uint32_t, 256> shownCodeDraws_{};
  uint32_t drawNumber_ = 0;
  bool showShiftCharacters_ = false;
  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  bool cursorHidden_ = false;
  // The status row.
  // Blank until the first update writes its columns.
  std::array<char16_t, kStatusColumns> statusRow_ = BlankStatusRow();
  CellAttr statusAttribute_{0x20, 3, 0};
  CellAttr busyAttribute_{0x20, 3, 4};
  uint16_t shownCursorAddress_ = 0;
  uint32_t busyCounter_ = 0;
  uint32_t busyTick_ = 0;
  bool busyAnimating_ = false;
  bool insertMode_ = false;
  int32_t conversionMode_ = 0;
  char16_t imeShift_ = 0;
  RecordBuffers buffers_;
  std::optional<CursorDetailsRecord> cursorDetails_;
  HostCodePageTables codePages_;
  const Term5250Model* model_;
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t appliedModel_ = -1;
  int32_t keyboardLanguage_ = 0;
  bool changed_ = false;
  // Printer sessions: the engine's key, its binding and a record's data.
  SessionServices services_;
  PrintEngineBinding printEngine_;
  std::vector<uint16_t> printData_;
  int32_t printCount_ = 0;
  std::array<char16_t, 4> surCode_{};
  int32_t recordLength_ = 0;
};

class Term5250EmEx final : public Term5250Em {
 public:
  explicit Term5250EmEx(EmulSession& session);
  ~Term5250EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  void Start() override;
  void Stop() override;
  // The keys the module acts on itself: Character Map Test (with the
  // character test enabled) and Alternate Codepage.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The screen cleared and the next character-map table drawn: the
  // display side first, then the host side, in turn.
  void CharacterMapTest();

  const TEmCharMap& StandardMap() const { return standard_; }
  const TEmCharMap& AsciiToEbcdicMap() const { return asciiToEbcdic_; }
  const TEmCharMap& EbcdicToAsciiMap() const { return ebcdicToAscii_; }

 protected:
  const TEmCharMap& DisplayCharMap() const override { return standard_; }
  const TEmCharMap& HostToDisplayMap() const override { return ebcdicToAscii_; }
  const TEmCharMap& DisplayToHostMap() const override { return asciiToEbcdic_; }

 private:
  TEmCharMap standard_;
  TEmCharMap asciiToEbcdic_;
  TEmCharMap ebcdicToAscii_;
  std::array<TEmCharMap*, 3> mapPointers_;
  bool charMapTestHostSide_ = false;
};

}  // namespace ql::ibm5250
