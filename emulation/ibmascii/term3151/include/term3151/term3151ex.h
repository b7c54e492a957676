// The IBM 3151 emulation object the module creates: the terminal of
// term3151.h with the hooks the base calls on the host stream, the module
// messages it answers and the control functions of the dispatch table
// (term3151sequences.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "term3151/term3151.h"

namespace ql::term3151 {

class Term3151Ex : public Term3151 {
 public:
  explicit Term3151Ex(EmulSession& session);
  ~Term3151Ex() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The buffers, the display, the printable characters, the screen and the
  // module messages; the memory box when the buffers cannot be had.
  void Start() override;
  void Stop() override;
  // The set the parser wants, pass-through printing, trace and NUL as a
  // space.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // By the set in force: the status line, nothing in LOCAL, else the
  // screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // The cursor and its indicator once the host's data is taken.
  void EndOfHostData() override;
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // A key press: its local function, LOCAL, then by the operating mode.
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  // The shift indicator of the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;

  // ---- module messages ---------------------------------------------------
  // 8202: the terminal type by personality and the addressed partition's
  // size.
  int32_t TerminalIdentity(void* record);
  // 8403: the cursor to a 1-based row and column, except in Echo mode.
  int32_t SetCursorPosition(void* record);

  // ---- control functions (the dispatch table's) ----------------------------
  // ESC ESC: the second ESC starts the next sequence.
  void OnEscapeEscape();
  void OnTraceOn();
  void OnTraceOff();
  void OnCursorUp();
  void OnCursorDown();
  void OnCursorRight();
  void OnCursorLeft();
  void OnBackspace();
  void OnHome();
  void OnCarriageReturn();
  void OnLineFeed();
  void OnCursorAddress(const ControlParameters& parameters);
  void OnCursorAddressLong(const ControlParameters& parameters);
  void OnBufferAddress(const ControlParameters& parameters);
  void OnBufferAddressLong(const ControlParameters& parameters);
  void OnCursorToBuffer();
  void OnBufferToCursor();
  void OnNewLine();
  void OnReverseIndex();
  void OnFormFeed();
  void OnTabForward();
  void OnTabBackward();
  void OnSetTabStop();
  void OnClearTabStop();
  void OnClearAllTabStops();
  void OnAddressPartition(const ControlParameters& parameters);
  void OnCursorPartition(const ControlParameters& parameters);
  void OnNextCursorPartition();
  void OnDefinePartitions(const ControlParameters& parameters);
  // Erasing, clearing, insertion and deletion.
  void OnEraseLineOrField();
  void OnEraseToPartitionEnd();
  void OnEraseUnprotectedHome();
  void OnClearPartition();
  void OnClearEverything();
  void OnInsertLine();
  void OnDeleteLine();
  void OnInsertCharacter(const ControlParameters& parameters);
  void OnDeleteCharacter();
  void OnInsertMarker();
  void OnSubstitute();
  // Fields and character attributes.
  void OnDefineField(const ControlParameters& parameters);
  void OnCharacterAttribute(const ControlParameters& parameters);
  void OnNoWrapOn();
  void OnNoWrapOff();
  void OnFieldDisplayOn();
  void OnFieldDisplayOff();
  void OnProtectedWritesOn();
  void OnProtectedWritesOff();
  // The byte after ESC 3 or ESC 4 that the parser's next-character hook
  // hands over.
  void NextAttributeByte(uint8_t byte);
  // The bytes ESC 3 took.
  std::span<const uint8_t> FieldBytes() const { return {fieldBytes_.data(), static_cast<size_t>(std::min(fieldByteCount_, 3))}; }
  void OnSelectCharSet(const ControlParameters& parameters);
  void OnBell();
  // DLE c of the host's set, of transparent mode and of pass-through.
  void OnDataLinkEscape(const ControlParameters& parameters);
  void OnTransparentDle(const ControlParameters& parameters);
  void OnPassThroughDle(const ControlParameters& parameters);
  // DLE DC2 and DLE DC4 in LOCAL.
  void OnLocalPassThroughNest();
  void OnLocalPassThroughEnd();
  // The host's writes on the status row (ESC = … ESC =).
  void OnBeginStatusWrite();
  void OnEndStatusWrite();
  void OnEraseStatus();
  void OnStatusAttribute(const ControlParameters& parameters);
  void OnStatusCharSet(const ControlParameters& parameters);
  void OnShowHostStatus();
  void OnShowModuleStatus();
  void OnFullReset();
  void OnInvalidKey();
  // Reports and setup groups (term3151reportcontrols.cpp).
  void OnReportCursor();
  void OnReportStatus();
  void OnReportStatusShort();
  void OnReportTerminalId();
  void OnReportShortModel();
  void OnReportExtendedModel();
  void OnReadSetupGroup(const ControlParameters& parameters);
  void OnWriteSetupGroup(const ControlParameters& parameters);
  // A byte of a group write that the next-character hook hands over.
  void NextGroupByte(uint8_t byte);
  // Reads and prints (term3151readcontrols.cpp).
  void OnReadAll();
  void OnReadAllFields();
  void OnReadLine();
  void OnReadMessage();
  void OnPrintLine();
  void OnPrintMessage();
  void OnPrintAll();
  void OnPrintCursorPartition();
  void OnReadAttributesOn();
  void OnReadAttributesOff();
  void OnReadMode3101(const ControlParameters& parameters);
  void OnUnlockAfterRead();
  // Modes and function keys (term3151modecontrols.cpp).
  void OnLockKeyboard();
  void OnUnlockKeyboard();
  void OnNulAsSpaceOn();
  void OnNulAsSpaceOff();
  void OnPrintKeysOn();
  void OnPrintKeysOff();
  void OnResetKeyStringOn();
  void OnResetKeyStringOff();
  void OnProgramKey(const ControlParameters& parameters);
  // A character of a key's text that the next-character hook hands over.
  void NextProgramChar(uint8_t byte);
  void OnResetKey(const ControlParameters& parameters);
  void OnResetAllKeys();
  void OnCursorShape(const ControlParameters& parameters);
  // Local execution (term3151localcontrols.cpp): the characters queued for
  // the local set ahead of host data, the cursor partition addressed.
  void ExecuteLocally(std::u16string_view characters);
  int32_t LocalCharsPending() const { return localCharsPending_; }
  void OnLocalCursorUp();
  void OnLocalCursorDown();
  void OnLocalCursorRight();
  void OnLocalCursorLeft();
  void OnLocalHome();
  void OnLocalInsertCharacter(const ControlParameters& parameters);
  void OnLocalG0LineDrawing();
  void OnLocalG1LineDrawing();
  void OnLocalTransparentOn();
  void OnLocalTransparentOff();
  void OnLocalPartialReset();
  // ---- the keyboard (term3151keyboard.cpp, term3151keypress.cpp) ----
  bool Draw() const { return drawMode_; }
  bool Hold() const { return holdMode_; }
  bool Insert() const { return insertMode_; }
  bool Superscript() const { return superscript_; }
  bool Subscript() const { return subscript_; }
  bool MessageLine() const { return messageLine_; }
  int32_t AltCursorStyle() const { return altCursorStyle_; }
  bool KeyTableEnabled(size_t set) const { return keyTables_[set].enabled != 0; }
  // The key's string as it would be sent: the session's, else the enabled
  // default tables'.
  std::optional<std::u16string_view> KeyText(int32_t key);
  bool PrintKeysEnabled() const { return printKeysEnabled_; }
  bool ResetKeyString() const { return resetKeyString_; }
  uint32_t ProgrammedKeys() const { return programmedKeys_; }
  // The keyboard unlocked after a read: the kept tags reset, the waiting
  // moves made in order.
  void UnlockAfterRead() override;

 private:
  void RegisterMessageHandlers();
  // The cursor to the next (previous) unprotected field, or the top-left
  // cell.
  void NextUnprotectedField();
  void PreviousUnprotectedField();
  // The cursor partition changed: the kernel's cursor to its stored one.
  void ChangeCursorPartition(int32_t index);
  // Spaces in the field's attribute over cells from..to, emptied.
  void BlankCells(int32_t from, int32_t to);
  // ESC J from the start position, ESC K from the partition's origin.
  void EraseUnprotected(bool fromOrigin);
  // The last row a line insertion or deletion at the position moves;
  // false where the field does not allow one.
  bool LineRange(int32_t& last);
  // One insertion or deletion of a line at the position's row.
  bool EditLine(bool insert);
  // With the wrap-around last field: the continuation at the top too.
  void EditWrappedLine(bool insert);
  bool InWrappedLastField() const;
  // ESC P in the partition's last field without an empty cell: the
  // character that falls off the partition's end goes on at its top.
  void InsertWrapping(char16_t c, int32_t at);
  // ESC P's insertion of one character at the position.
  void InsertCharacter(char16_t c);
  // The move kinds of the local set's cursor keys.
  int32_t LocalHorizontalKind() const;
  int32_t LocalVerticalKind() const;
  // ESC 3 with the bytes taken: the field defined at the position.
  void DefineFieldFromBytes();
  // What follows ESC 4's byte: the attribute at once, or the next byte
  // awaited (an operation or a new value) for the character's or the
  // status line's attribute.
  enum class AttributeBytes : uint8_t { kNone, kField, kCharacter, kStatus };
  void StartAttribute(uint8_t a, AttributeBytes kind, uint8_t& target);
  void AttributeFromByte(uint8_t byte, uint8_t& target);

  // ---- reports ----
  // The reply's text, the turnaround character, then sent.
  void Reply(std::u16string_view text);
  // A group write under way: its group, the bytes taken so far.
  struct GroupWrite {
    int32_t group = -1;
    std::array<uint8_t, 20> bytes{};
    int32_t count = 0;
  };
  GroupWrite groupWrite_;
  void FinishGroupWrite();
  // A function key's text being collected: the key's index, the text, an
  // ESC held back.
  struct ProgramKey {
    int32_t index = -1;
    std::u16string text;
    bool escapeSeen = false;
    bool active = false;
  };
  ProgramKey programKey_;
  void FinishProgramKey();

  // ---- reads and prints (term3151reads.cpp) ----
  // The cursor partition addressed for a read or a print; back after it.
  void BeginRead();
  void EndRead();
  bool FieldSent(int32_t entry, bool every) const;
  bool PartitionUnformatted() const;
  // The cells from..to of the addressed partition, encoded.
  void ReadCells(int32_t from, int32_t to);
  // The partition-relative address of a cell (ESC X, or ESC x beyond 94).
  void AppendAddress(int32_t cell);
  // A field's ESC 3 with its two attribute bytes.
  void AppendAttributeCodes(const FieldEntry& entry);
  void AppendRowSeparator();
  // The field's cells: its first data cell and its last.
  std::pair<int32_t, int32_t> FieldCells(int32_t entry) const;
  // The MDT of a field a read sent: reset at once, or kept for the unlock.
  void AfterFieldRead(int32_t entry, bool keepWithLock);
  // Every row or every sent field of the partition.
  void ReadPartition(bool every, bool mdtHandling);
  // The cells from..to as rows (unformatted) or as the fields they cross.
  void ReadRange(int32_t from, int32_t to);
  // The cell of the insert marker, -1 when there is none.
  int32_t FindMarker(int32_t cursorCell) const;
  // The end of a read: the turnaround, the send, then the move or its wait.
  void FinishRead(uint8_t actions);
  void RunWaitingActions(uint8_t actions);
  // Printing: one row's columns, a range of rows, then CR LF and the flush.
  void PrintRow(int32_t row, int32_t first, int32_t last);
  void PrintRows(int32_t firstRow, int32_t lastRow, int32_t lastColumn);
  void StartPrint();
  void FinishPrint();
  std::array<char16_t, kMaxCustomWidth> rowChars_{};
  int32_t rowCharsRow_ = -1;
  int32_t readSavedPartition_ = 0;
  bool readPartitionSwitched_ = false;

  // What the next attribute byte is for.
  AttributeBytes attributeBytes_ = AttributeBytes::kNone;
  std::array<uint8_t, 3> fieldBytes_{};
  int32_t fieldByteCount_ = 0;
  uint8_t pendingCharAttribute_ = 0;
  // The parser to the set, shown characters for set 0, whole sequences for
  // the others.
  void SwitchSet(int32_t set);
  // ---- the keyboard ----
  // The key's local function; true when that consumed it (a refused key
  // rings and is consumed).
  bool LocalKeyFunction(int32_t key);
  bool AcceptKey(int32_t key);
  void SetReturnKeyString(int32_t key);
  // The key's string run through the local set, a final turnaround
  // character dropped but for F1 to F36.
  void ExecuteKeyLocally(int32_t key);
  void ExecuteTypedLocally(char16_t character);
  bool FunctionKeyProgrammed(int32_t key) const;
  void LocalModeKey(char16_t character, int32_t key);
  bool CharacterModeKey(char16_t character, int32_t key);
  bool BlockModeKey(char16_t character, int32_t key);
  bool EchoModeKey(char16_t character, int32_t key);
  // What an operating mode does with a key its local function left; true
  // when the key is consumed (nothing goes to the host).
  using ModeKeyAction = bool (*)(Term3151Ex& t, int32_t key);
  struct ModeKeyRow {
    ModeKeyAction character;
    ModeKeyAction block;
    ModeKeyAction echo;
  };
  static const ModeKeyRow& ModeKeyRowOf(int32_t key, bool programmed);
  // ESC P SP BS to the host before a printable key while INSERT is on.
  void InsertPrefix(char16_t character, int32_t key);
  // Block mode with INSERT: the character inserted at the position.
  void InsertTypedCharacter(char16_t character);
  void ToggleDraw();
  void ToggleInsert();
  void ToggleHold();
  void ToggleLocal();
  void ToggleMessageLine();
  void NextAltCursor();
  void ResetKey();
  void CancelKey();
  bool TransparentOn();
  bool TransparentOff();
  void StartPassThrough();
  void EndPassThrough();
  // Whether the pass-out device takes a pass-through: the QUILLON printer's
  // job opened, the aux printer's message sent.
  bool PassThroughOpens();
  // The normal set for the modes in force.
  int32_t NormalSet() const { return local_ ? kLocalModeSet : transparent_ ? kTransparentSet : kHostSet; }
};

}  // namespace ql::term3151
