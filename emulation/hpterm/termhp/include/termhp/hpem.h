// The HP 700/92 terminal: its settings (the property set it is), the
// display memory and the window of it the screen shows, the keyboard locks,
// the status line and the message line, and the life cycle the base drives.
// HPEmEx (hpemex.h) adds the tables, the hooks and the control functions the
// dispatch table calls.
//
// The kernel's screen has 27 rows: 24 text rows showing display memory,
// two rows of function-key labels and the status line. Every change is
// made in display memory first and then painted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "emulbase/statusrow.h"
#include "emulbase/steppedtransfer.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "termhp/hpcharsets.h"
#include "termhp/hpdisplaymemory.h"
#include "termhp/hpkeys.h"
#include "termhp/hplabelhotspots.h"
#include "termhp/hpproperties.h"
#include "termhp/hprequests.h"
#include "termhp/hptypeahead.h"
#include "termhp/hpuserkeys.h"
#include "termhp/hpvtstate.h"

namespace ql {

class EmulSession;
class TKernelInterface;

namespace termhp {

class HPEm : public EmulWrapperBase, public HpPropertiesAux, public TPropertyEventSink {
 public:
  static constexpr int32_t kTextRows = 24;
  static constexpr int32_t kScreenRows = 27;
  static constexpr int32_t kLabelRow = 24;
  static constexpr int32_t kStatusLineRow = 26;
  static constexpr int32_t kTransmitLines = 144;
  // VtMode
  static constexpr int32_t kHpMode = 0;
  static constexpr int32_t kVt100Mode = 1;
  static constexpr int32_t kVt52Mode = 2;
  // What the label rows show: the system menus, the user keys, nothing.
  static constexpr int32_t kLabelsSystem = 0;
  static constexpr int32_t kLabelsUser = 1;
  static constexpr int32_t kLabelsOff = 2;
  // The Caps Lock bit of a key's shift state.
  static constexpr uint32_t kShiftCapsLock = 0x08;

  explicit HPEm(EmulSession& session);
  ~HPEm() override;

  // ---- EmulWrapperBase ---------------------------------------------------
  // The cursor's shape of the last load back, a hard reset, the settings
  // applied.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel ended the print job (type 2), or the printer went (type 5).
  void Notify(int32_t type) override;
  // The property defaults, then the terminal reset.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Loading is done after the base's own settings.
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return false; }

  // ---- TPropertyEventSink ------------------------------------------------
  // The live state into the properties (the user keys, the keyboard
  // defaults, the label mode).
  void GroupBeforeGet() override;
  void GroupBeforeSet() override;
  // The values kept in range, the user keys and the label mode taken from
  // them, the settings applied and kept for saves.
  void GroupAfterSet() override;

  // ---- state the tests and the other Parts read ----------------------------
  int32_t VtMode() const { return vtMode_; }
  int32_t MemoryColumns() const { return memory_.Columns(); }
  int32_t MemoryLines() const { return memory_.Lines(); }
  int32_t ScreenColumns() const { return screenColumns_; }
  int32_t ScreenRows() const { return kScreenRows; }
  int32_t TopLine() const { return topLine_; }
  int32_t LastLine() const { return lastLine_; }
  int32_t CursorRow() const { return cursorRow_; }
  int32_t CursorColumn() const { return cursorColumn_; }
  int32_t LeftMargin() const { return leftMargin_; }
  int32_t RightMargin() const { return rightMargin_; }
  const DisplayMemory& Memory() const { return memory_; }
  // The memory line the cursor is on.
  int32_t CursorLine() const { return topLine_ + cursorRow_; }
  // What a cell shows: a blank for a cell never written, 228 for the block
  // terminator, a line-drawing cell's character through its set.
  char16_t DisplayChar(int32_t line, int32_t column) const;
  bool MemoryLocked() const { return memoryLocked_; }
  int32_t LockedRows() const { return lockedRows_; }
  bool MemoryFullMode() const { return memoryFullMode_; }
  bool DisplayEnabled() const { return displayEnabled_; }
  bool SpowLatch() const { return spowLatch_; }
  bool InsertWrap() const { return insertWrap_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  bool FormFeedsToPrinter() const { return formFeedToPrinter_; }
  bool CompletionCodes() const { return completionCodes_; }
  // The units of the device operation in progress, the last completion
  // code, record mode's end character and what it recorded since the last
  // line feed.
  bool UseExternalDevice() const { return useExtDev_; }
  bool UseDisplayUnit() const { return useDisplay_; }
  char16_t CompletionStatus() const { return completionStatus_; }
  int32_t RecordEndCharacter() const { return recordEndCharacter_; }
  int32_t RecordedCount() const { return recordedCount_; }
  size_t TransmitBufferSize() const { return transmitBuffer_.size(); }
  bool NsVtLink() const { return nsVtLink_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool WaitingForHost() const { return waitingForHost_; }
  bool MessageShown() const { return messageShown_; }
  bool StatusLineOn() const { return statusLineOn_; }
  int32_t LabelMode() const { return labelMode_; }
  const UserKeyTable& UserKeys() const { return userKeys_; }
  // The key-string table `table`'s switch.
  bool KeyTableEnabled(size_t table) const { return keyStrings_[table].enabled != 0; }
  // The settings of the last load or configuration change: what a save
  // writes and a hard reset brings back.
  const TPropertySnapshot& Configured() const { return configured_; }
  const PendingRequestTable& PendingRequests() const { return requests_; }
  int32_t HandshakeState() const { return handshakeState_; }
  bool PromptSeen() const { return promptSeen_; }
  // The numeric pad's ENTER acts as Select (ESC & k 1 ]).
  bool EnterActsAsSelect() const { return enterActsAsSelect_; }
  // The shift state the status line shows (Caps Lock, bit 0x08).
  uint32_t ShownShiftState() const { return shiftState_; }
  // The VT personalities' engine.
  const VtState& Vt() const { return vt_; }

  // ---- host requests and the handshake (hprequests.cpp) ---------------------
  // A request of a type and handshake class: entered to wait when the host
  // prompts and its class waits for a handshake under the straps, else
  // carried out now. From a key, a prompt the host sent before is taken
  // now, and with AutoKbdLock the keyboard locks.
  void RaiseRequest(int32_t type, int32_t requestClass, int32_t argument, bool fromKey, int32_t argument2 = 0);
  // The host's prompt (DC1 or HostPromptText): noted while nothing waits,
  // else the oldest request carried out, or the DC2 a transmission waits
  // for sent first.
  void HostPrompt();

  // ---- the label rows (hplabels.cpp) ------------------------------------------
  // The system menus.
  static constexpr int32_t kNoMenu = -1;
  enum : int32_t {
    kSystemMenu,
    kDeviceControlMenu,
    kDeviceModesMenu,
    kMarginsTabsMenu,
    kModesMenu,
    kMenuCount,
  };
  // An item: its two label rows, the menu it opens, or what it does with
  // the new state and the setting its mark shows.
  struct MenuItem {
    std::u16string_view label1;
    std::u16string_view label2;
    int32_t submenu = kNoMenu;
    void (*action)(HPEm& terminal, int32_t state) = nullptr;
    int32_t (*toggle)(const HPEm& terminal) = nullptr;
  };
  struct Menu {
    std::array<MenuItem, kUserKeyCount> items;
  };
  static const Menu& MenuOf(int32_t menu);
  int32_t CurrentMenu() const { return currentMenu_; }
  bool LabelKeysLocked() const { return labelKeysLocked_; }
  bool HostMessageShown() const { return hostMessage_.active; }
  // The device copy's destinations the device-control menu toggles.
  int32_t ToExternalDevice() const { return toExternalDevice_; }
  int32_t ToDisplay() const { return toDisplay_; }
  // Menu (the user keys or no labels), System (the system root), User.
  void LabelKey(int32_t key);
  // f1-f8 (n 1-8): the item of the menu shown, or the user key.
  void SoftkeyPress(int32_t n);
  // User key n (1-8) by its type: queued as host data (L), sent (N), or a
  // request for the host's prompt in remote mode (T).
  void PressUserKey(int32_t n);
  // The label rows for what they show now; the status line after them.
  void DrawLabels();
  // The cursor's memory line and column, 1-based, on the first label row.
  void DrawCursorIndicator();

  // ---- user-keys definition mode (hpdefinitionmode.cpp) -----------------------
  // On: cursor addressing only chooses a key (row 0, column 3 at first),
  // Block on; off: Block as it was.
  void SetDefinitionMode(bool on);
  bool DefinitionMode() const { return addressCapture_; }
  // The keys' reports or a page are being sent a step at a time, host
  // input paused meanwhile.
  bool TransferRunning() const { return hostTransfer_.Running(); }
  int32_t CapturedRow() const { return capturedRow_; }
  int32_t CapturedColumn() const { return capturedColumn_; }
  // ESC & f with the key's type, number, lengths, then its labels and
  // string; the block terminator alone for none (-1).
  std::u16string KeyDefinitionReport(int32_t index) const;

  // ---- type-ahead (hpkeyboard.cpp) --------------------------------------------
  // The facility on (a queue of TypeAheadSize keys, the delay kept to 0-10
  // seconds) or off, when that is a change; TypeAhead then says which.
  void SetTypeAhead(bool on);
  void ClearTypeAhead();
  size_t TypeAheadCount() const { return typeAhead_.Count(); }
  bool ReleasePending() const { return releasePending_; }
  // One key of the queue replayed through the base's key path, when the
  // keyboard is free or the host released it and the delay has passed
  // since the last.
  void DrainTypeAhead();

  // ---- modes (hpmodes.cpp) ----------------------------------------------------
  // The modes the host, the menus and the configuration switch alike.
  enum class Mode {
    kLineModify,
    kModifyAll,
    kBlock,
    kSmoothScroll,
    kRemote,
    kAutoLf,
    kDisplayFunctions,
    kLogTop,
    kLogBottom,
  };
  // The mode's property set, and what follows from it: host input on or
  // off with Remote, Return's string with Auto LF, the sequence set with
  // display functions, the printer with the logs.
  void SwitchMode(Mode mode, bool on);

  // ---- the status line and the message line -------------------------------
  // Row 26 redrawn from the keyboard locks, user-keys definition mode, Caps
  // Lock and the insert modes; not while the labels are off or a message
  // is shown.
  void DrawStatusLine();
  // The message line over the label rows (kept to be put back), with the
  // bell, until Return or a reset clears it.
  void ShowMessageLine(std::u16string_view text);
  void ClearMessageLine();
  std::u16string_view StatusLineText() const { return statusLine_.Text().substr(0, screenColumns_); }

  // The text held back and the cursor it left to the screen: before a
  // control function, and at the end of the host's data.
  void SettleText();
  // The runs' characters held back to the screen, as memory shows them;
  // the cursor waits for the next placing.
  void FlushText();

 protected:
  // ---- life cycle ----------------------------------------------------------
  // The transmit buffer and display memory for the width; false, with
  // nothing kept, when the memory cannot be had.
  bool AllocateBuffers(int32_t columns);
  // What a start and a hard reset set the modes to.
  void ResetRunTimeState();
  // The terminal's soft reset: the bell, the keyboard unlocked, the
  // requests and the handshake dropped, DC1 to the host, the message line
  // and display functions and record mode gone.
  void SoftReset();
  // The terminal's hard reset: a soft reset, remote mode, the modes off,
  // display memory cleared, the user keys' defaults, the settings of the
  // last load or configuration change back, and them applied.
  void HardReset();
  // The settings a hard reset brings back, as the last load or
  // configuration change left them.
  void RestorePowerOnSettings();
  // The settings to what they say: the block terminator printable, block
  // mode forced off when disabled, the screen's character set, the width,
  // the report of unrecognised sequences.
  void ApplySettings();
  // What the character filter passes unchanged, after a change of what it
  // looks at.
  void RefreshCharacterFilter();
  // The block terminator printable in HP mode, the one before it not.
  void ApplyBlockTerminator();
  // Return's string from its two keyboard defaults, CR LF for a lone CR
  // while Auto LF is on.
  void RebuildReturnString();

  // ---- requests and replies (hprequests.cpp, hpreplies.cpp) ----------------
  // The lowest pending request taken and carried out; the next one's
  // handshake in force (a prompt's handed on from it to a DC2's).
  void CarryOutOldestRequest();
  // Nothing waits for the host any more.
  void ClearRequests();
  // WaitingForHost from the handshake, and the status line.
  void NoteHandshake();
  void PerformRequest(int32_t type, const PendingRequest& request);
  // CR (and LF with Auto LF); in block page mode the block terminator,
  // which the NS/VT link takes as CR.
  std::u16string TextTerminator() const;
  // Nothing over the NS/VT link, else the text terminator.
  std::u16string StatusTerminator() const;
  // ESC & a, the column and the row of three digits or more, then Y (the
  // screen row) or R (the memory row).
  std::u16string CursorPositionText(int32_t sensing) const;
  // A reply to the host as bytes, untranslated.
  void SendReply(std::u16string_view reply);
  void SendPrimaryStatus(const PendingRequest& request);
  void SendSecondaryStatus(const PendingRequest& request);
  void SendDeviceStatus(const PendingRequest& request);
  void SendCursorPosition(const PendingRequest& request);
  void SendCompletionStatus(const PendingRequest& request);
  void SendTerminalIdentity(const PendingRequest& request);
  void SendSelect(const PendingRequest& request);
  void SendFixedStatus(const PendingRequest& request);
  void SendDeviceIdentity(const PendingRequest& request);
  void SendIdentification(const PendingRequest& request);

  // ---- what the mode switches do besides their property (hpmodes.cpp) -------
  void TellHostInput();

  // ---- the screen ----------------------------------------------------------
  // 80 or 132 columns: the kernel's screen 27 rows of them, the window at
  // the top of memory, the margins at its edges, the status line shown.
  void SetDisplayWidth(int32_t columns);
  // A change of width from the settings or the host: display memory and
  // the transmit buffer made as wide, then the display; the width stays
  // when the memory cannot be had.
  void ChangeWidth(int32_t columns);
  static CellAttr NormalAttribute() { return CellAttr{0, 0, 15}; }

  // ---- display memory and the window of it (hpwindow.cpp) ------------------
  // How a character with the cell flags shows (DisplayChar).
  char16_t ShownChar(char16_t character, uint32_t flags) const;
  // Screen rows from `first` to `last` drawn from display memory: each
  // line's cells up to its first never written, blanks after.
  void Repaint(int32_t first, int32_t last);
  // The cursor to a screen row and column, kept on the screen and inside
  // memory.
  void PlaceCursor(int32_t row, int32_t column);
  // Memory line `line` on screen row 0, the locked rows keeping theirs; a
  // move of one line scrolls the screen below the locked rows.
  void SetTopLine(int32_t line);
  // Memory line `line` in use: past the memory's end the first lines are
  // pushed out (printed with LOG TOP) and the memory moves up under it,
  // unless it is full in memory-lock mode ("MEMORY FULL"). The line's index
  // now, or -1 when refused.
  int32_t EnsureLine(int32_t line);
  void LineFeed();
  // A line feed to the left margin; FF to the printer with its option.
  void FormFeed();
  void RollUp();
  void RollDown();
  void NextPage();
  void PreviousPage();
  // A blank line at the screen row, the lines below moving down (the top
  // line of memory or the last lost when memory is full); false when
  // nothing was inserted.
  bool InsertLine(int32_t row);
  void DeleteLine();
  // From the cursor to the end of memory, of the line; in format mode only
  // the unprotected cells.
  void ClearDisplay();
  void ClearLine();
  void ClearUnprotected(bool toEndOfMemory);
  // Memory lock: the rows above the cursor stay while the rest scrolls, or
  // (from row 0) nothing may leave memory.
  void SetMemoryLock(bool on);
  void SetDisplayEnabled(bool on);
  // LOG TOP and LOG BOTTOM as their settings say: the printer opened for
  // either (both off when the kernel refuses), closed when neither is on.
  void ApplyLogging();
  // A memory line's print text, then CR LF, to the printer.
  void PrintLine(int32_t line);

  // ---- text (hptext.cpp) --------------------------------------------------------
  // One character from the host at the cursor: through the character set
  // (the block terminator as it is), into an insert gap in the insert
  // modes, skipped when a space only moves (Spow), then the advance.
  void PutChar(char16_t character);
  // The characters of a run that go on without wrapping, insertion or
  // skipping, into memory and onto the screen at once: how many it took.
  // The run's characters go to the screen with the text's next step: a
  // run that follows on the same line joins them, and SettleText sends
  // them.
  // `asItCame`: the text is printable ASCII that the display map shows as
  // itself.
  int32_t PutPlainRun(const char16_t* text, int32_t count, bool asItCame);
  void WriteAtCursor(char16_t character);
  // The cursor on after a character: to the left margin of the next line
  // at the right margin or the last column, unless InhEOLWrap.
  void Advance();
  // Cells never written before the column, back to the last written one,
  // become blanks.
  void FillNullsBefore(int32_t line, int32_t column);

  // ---- the cursor (hpcursor.cpp) ------------------------------------------------
  void CarriageReturn();
  // Back one column; from the keyboard with DestructiveBackspace the
  // character there goes too.
  void Backspace(bool fromKeyboard);
  void CursorUp();
  void CursorDown();
  void CursorRight();
  void CursorLeft();
  void HomeUp();
  void HomeDown();
  void HorizontalTab();
  void BackTab();
  void SetLeftMargin();
  void SetRightMargin();
  void ClearMargins();

  // ---- character editing (hpcharedit.cpp) ------------------------------------------
  // Insert mode and insert with wrap, with their indicator and key tables.
  void SetInsertModes(bool insert, bool wrap);
  // The last column insertion and deletion move cells up to.
  int32_t EditEnd() const;
  void InsertCharacter();
  void InsertWithWrap();
  void DeleteCharacter();
  void DeleteWithWrap();

  // ---- enhancements, line drawing, display functions (hpenhancements.cpp) -------
  // Enhancement `index` from the cursor to the next enhancement start.
  void SetEnhancement(uint32_t index);
  // The line-drawing set from the cursor to the next enhancement start (on),
  // or the standard set again.
  void SetLineDrawing(bool on);
  // Control codes shown, not acted on, but CR and ESC Z.
  void SetDisplayFunctions(bool on);

  // ---- format mode (hpfields.cpp) -----------------------------------------------------
  // The next unprotected cell from a position (forward through the lines in
  // use, backward to the start of memory): false when there is none.
  bool NextUnprotected(int32_t direction, int32_t& line, int32_t& column) const;
  // The column before the next field end on the line, or the last column.
  int32_t FieldEndColumn(int32_t line, int32_t column) const;
  void CursorToUnprotected();
  void NextField();
  void PreviousField();
  // Every used line protected from its start, unprotected from each field
  // start to its field end; the lines not in use protected.
  void RecomputeProtection();
  void RecomputeLineProtection(int32_t line);
  // ESC [ (a field's start) or ESC ] (its end) on the cursor's cell, the
  // cells never written before it made blanks.
  void MarkField(bool start);
  // On: the margins at the edges, protection from the field marks, the
  // cursor home into the first field.
  void SetFormatMode(bool on);
  // The window moved to show a memory line, the cursor at its column.
  void ShowPosition(int32_t line, int32_t column);

  // ---- block transmissions (hptransmit.cpp) ------------------------------------------
  // How a line of display memory is made text: for the host, or for the
  // printer.
  enum class LineUse { kTransmit, kPrint };
  // Line `line` from `column` onto `text`: its characters with the escapes
  // of their enhancements, line drawing and (to the host) field marks
  // outside format mode, up to a cell never written, a protected cell in
  // format mode, the block terminator or the transmit buffer's end. -1
  // when the line was taken whole, else the column it stopped before.
  int32_t AppendLineText(int32_t line, int32_t column, LineUse use, std::u16string& text) const;
  // Where ENTER's transmission starts; the cursor moved there. Not
  // `found` when the cursor is below the lines in use or no unprotected
  // cell follows in format mode.
  struct StartPosition {
    int32_t line = 0;
    int32_t column = 0;
    bool found = false;
  };
  StartPosition EnterStartPosition();
  // ENTER's request carried out: in definition mode the keys' reports,
  // else the line, the page or the fields, or a terminator alone.
  void TransmitEnter();
  void TransmitLine(const StartPosition& start);
  // One line of a page a step, from the cursor, the next step on the
  // output-ready hook.
  void TransmitPageLine();
  void TransmitFormat();
  // A transmit key's string after the cursor's position with
  // SendCursorPosn, and the terminator (in block page mode the block
  // terminator, whatever the link), as bytes of the narrow code page.
  void TransmitFunctionKey(int32_t index);
  // ENTER's request of the class the modes give it.
  void RequestEnter();

  // ---- the external device (hpdevice.cpp) ----------------------------------------------
  static constexpr int32_t kCopyAll = 0;
  static constexpr int32_t kCopyPage = 1;
  static constexpr int32_t kCopyLine = 2;
  // The text to the printer, opened for it unless it is (and then closed
  // again): false when the kernel refuses the job.
  bool WriteToPrinter(std::u16string_view text, int32_t mode);
  // The job closed unless record mode or a log keeps it.
  void ReleasePrinter();
  // With completion codes on, "S" or "F" to the host as a request.
  void RaiseCompletion(bool success);
  // From the cursor's line, each line's print text and the cursor to the
  // next: all lines in use, to the screen's last row, or one line. False
  // when the kernel refuses the job.
  bool CopyToDevice(int32_t kind);
  // The softkeys' copies and advances, to the TO toggles' units.
  void CopyFromKeys(int32_t kind);
  void AdvanceFromKeys(std::u16string_view text);
  // Host data to the operation's units: the printer, and the display as
  // host text. False when the kernel refuses the job.
  bool DeviceWrite(const char16_t* text, int32_t count);
  // Record mode: the printer opened (else nothing starts), the keyboard
  // locked, the parser in record mode's set; off, the code owed raised
  // (`withCode`), the keyboard unlocked, the job released, set 0 back.
  void StartRecordMode(int32_t endCharacter);
  void EndRecordMode(bool withCode);
  void RecordText(const char16_t* text, int32_t count);
  void RecordLineEnd();
  // A character from the host in record mode: counted, a line feed
  // starting the count again.
  void NoteRecorded(char16_t character);
  // The end character at the start of a line, from the host in remote mode.
  bool EndsRecordMode(char16_t character) const;
  // The kernel ended the print job: record mode and the logs end with it.
  void PrinterGone();
  bool useExtDev_ = false;
  bool useDisplay_ = false;
  char16_t completionStatus_ = u'S';
  int32_t recordEndCharacter_ = 0;
  int32_t recordedCount_ = 0;
  bool completionOwed_ = false;
  // The sequence mode record mode put aside.
  int32_t recordSequenceMode_ = 0;

  // ---- the VT100 and VT52 personalities (hpvtmode.cpp) -----------------------------------
  // From HP mode: the screen for VT use, set 2, the engine's state, a
  // cleared screen with the status row, the VT key tables.
  void EnterVt100();
  // Back to HP mode: its screen properties, set 0 and key tables, the
  // printer controller ended; then HP display memory shown at 80 columns.
  void LeaveVtMode();
  // VT100 and VT52 switched within the engine: the mode and its status row.
  void SwitchVtPersonality(int32_t mode);
  // The display map of G0 and G1 in the two halves of the codes.
  void ApplyVtCharSets();
  void DrawVtStatusRow();
  // 80 or 132 columns: when a change, the screen cleared and the cursor
  // home; the status row redrawn always.
  void SetVtColumns(int32_t columns);
  // Printable text at the cursor in runs to the last column, wrapping with
  // WrapMode; to the printer in printer-controller mode.
  void VtWriteText(const char16_t* text, int32_t count);
  // The cursor primitives; every move ends at the kernel's cursor.
  void VtPlaceCursor();
  void VtUp(int32_t n, bool scroll);
  void VtDown(int32_t n, bool scroll);
  void VtLeft(int32_t n);
  void VtRight(int32_t n);
  void VtAbsolute(int32_t row, int32_t column);
  void VtTab();
  void VtLineFeed();
  // DECOM switched (a change only), then home.
  void SetVtOriginMode(bool on);
  // The SGR bits into the cell attribute.
  void SetVtAttributeBits(uint32_t bits);
  // Erasing in the line and the display, in screen rows.
  void VtErase(bool wholeDisplay, int32_t extent);
  // The engine's state as a VT100 starts it.
  void ResetVtState();
  int32_t VtScreenRow() const { return vt_.row + vt_.originOffset; }
  VtState vt_;

  // ---- keyboard --------------------------------------------------------------
  void SetKeyboardLocked(bool locked);
  // Either lock holds the keyboard.
  bool KeyboardHeld() const { return keyboardLocked_ || waitingForHost_; }

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, kKeySetCount> keyStrings_ = InitialKeyStringTables();

  bool started_ = false;
  int32_t vtMode_ = kHpMode;
  int32_t screenColumns_ = 80;
  DisplayMemory memory_;
  std::vector<char16_t> transmitBuffer_;
  int32_t topLine_ = 0;
  int32_t lastLine_ = 0;
  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  int32_t leftMargin_ = 0;
  int32_t rightMargin_ = 79;
  bool insertWrap_ = false;
  bool spowLatch_ = false;
  bool memoryLocked_ = false;
  int32_t lockedRows_ = 0;
  bool memoryFullMode_ = false;
  bool displayEnabled_ = true;
  // The configuration commands' options: form feeds to the printer too,
  // completion codes for the device operations.
  bool formFeedToPrinter_ = false;
  bool completionCodes_ = false;
  // The session's printer as the logs, record mode or a device operation
  // opened it: only a job opened here is closed here.
  PrinterJob printer_{kernel_};
  // One row's characters as the screen shows them.
  std::array<char16_t, DisplayMemory::kWidestColumns> rowChars_{};
  // The runs held back from the screen: their characters as it shows them,
  // by column, on one memory line (the attributes are memory's); and the
  // cursor they left.
  std::array<char16_t, DisplayMemory::kWidestColumns> runChars_{};
  int32_t runLine_ = 0;
  int32_t runFirst_ = 0;
  int32_t runLength_ = 0;
  // The screen's cursor lags the cursor, until it is next placed.
  bool cursorPending_ = false;
  bool addressCapture_ = false;
  bool nsVtLink_ = true;
  bool keyboardLocked_ = false;
  bool waitingForHost_ = false;
  int32_t labelMode_ = kLabelsSystem;
  // The shift state of the last key whose Caps Lock differed, and the host's
  // Caps Lock bit (ESC & k P).
  uint32_t shiftState_ = 0;
  bool enterActsAsSelect_ = false;

  // ---- the label rows ---------------------------------------------------------
  void ClearLabelRows();
  void DrawUserKeys();
  void DrawMenu();
  // The marks of the menu shown, from the settings they show.
  void UpdateToggleMarks();
  int32_t currentMenu_ = kSystemMenu;
  bool labelKeysLocked_ = false;
  // A message the host writes into the label rows (ESC & j L), from its
  // start until the host or Return ends it, and its options (ESC & j D).
  struct HostMessage {
    bool active = false;
    int32_t remaining = 0;
    int32_t row = 0;
    int32_t column = 0;
    bool bell = false;
    bool answerCr = false;
    bool returnClears = true;
  };
  HostMessage hostMessage_;
  int32_t toExternalDevice_ = 0;
  int32_t toDisplay_ = 0;
  // The position the indicator shows; -1 when it shows none.
  std::pair<int32_t, int32_t> indicatorShown_{-1, -1};

  // ---- user-keys definition mode ------------------------------------------------
  void CaptureAddress(int32_t row, int32_t column);
  // The report of the key the captured row chooses, or in block page mode
  // those of all eight, a step each.
  void SendKeyDefinitions();
  void NextKeyDefinition();
  int32_t capturedRow_ = 0;
  int32_t capturedColumn_ = 0;
  // Block before the mode; ESC & k B clears it.
  int32_t savedBlock_ = 0;
  std::u16string definitionText_;
  int32_t nextDefinition_ = 0;
  // The keys' reports and the page transmission, one step at a time.
  SteppedTransfer hostTransfer_{Session()};

  // ---- type-ahead -----------------------------------------------------------
  TypeAheadQueue typeAhead_;
  // A queued key is going through the key path again.
  bool replaying_ = false;
  // The host unlocked the keyboard with keys queued: they go out even if a
  // lock comes back before the first.
  bool releasePending_ = false;

  // ---- requests waiting for the host ---------------------------------------
  PendingRequestTable requests_{};
  int32_t handshakeState_ = kNoHandshake;
  bool promptSeen_ = false;

  // HP mode's key strings, this session's, and the Return string in them.
  std::array<KeyStringEntry, kHpModeKeyCount> hpModeKeys_ = HpModeKeyStrings();
  std::u16string returnString_ = u"\r";

  UserKeyTable userKeys_ = DefaultUserKeys();
  // The cursor's look as the last load found it, which a reset restores.
  CursorDetailsRecord cursorShape_{1, 1, 0, 0, 0};
  // The block terminator last made printable; -1 before the first apply.
  int32_t printableBlockTerm_ = -1;
  PrintableTable filterPasses_{};
  // The settings as the last load or configuration change left them.
  TPropertySnapshot configured_{*this};

  // ---- the status line and the message line -------------------------------
  bool statusLineOn_ = false;
  ql::StatusRow statusLine_{ql::StatusRow::Paints::kText};
  bool messageShown_ = false;
  static constexpr int32_t kSavedColumns = DisplayMemory::kWidestColumns;
  std::array<char16_t, 2 * kSavedColumns> savedLabelText_{};
  std::array<CellAttr, 2 * kSavedColumns> savedLabelAttrs_{};
  // The label fields as buttons of the terminal window.
  LabelHotspots labelHotspots_;
};

}  // namespace termhp

}  // namespace ql
