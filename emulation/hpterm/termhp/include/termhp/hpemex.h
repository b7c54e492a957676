// The HP emulation object the module creates: the tables and hooks the
// base calls (character sets, key strings, start and stop, the host and
// output filters, keys and their shift state, the module messages) and the
// control functions of the dispatch table (hpsequences.h), those that read
// parameters taking the sequence's record.
#pragma once

#include <optional>
#include <span>

#include "emulbase/controlparameters.h"
#include "termhp/hpem.h"
#include "termhp/hpparameters.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {

class HPEmEx : public HPEm {
 public:
  explicit HPEmEx(EmulSession& session) : HPEm(session) {}

  // ---- tables ----------------------------------------------------------------
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;
  // This session's copies of the key-string tables: switching one affects
  // no other session.
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }

  // ---- hooks -------------------------------------------------------------------
  // The buffers, the screen's properties and size, the printable
  // characters, the run-time modes, the module messages.
  void Start() override;
  void Stop() override;
  // NUL (outside record mode) and ACK dropped, bit 7 cleared unless
  // eight-bit; in HP mode everything dropped while a message is shown, the
  // host prompt (DC1 or HostPromptText) taken.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // While a message is shown Return clears it and every other key rings;
  // while the keyboard is locked every key but the resets rings. In HP
  // mode each key's action then (HpKeyAction), caps lock on the typed
  // characters the base sends, and the margin bell while typing locally.
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  // The key's action in HP mode: true when the base's string is kept back.
  bool HpKeyAction(int32_t key);
  // In HP mode what is sent is processed locally as well with local echo,
  // and only locally in local mode or a modify or block mode.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // Caps Lock shown on the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  // The kernel's poll: a key typed ahead replayed.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;

  // ---- module messages -------------------------------------------------------
  // 8202: "hp" and "HP-" with the terminal identity, or the VT modes'
  // names; 24 rows and the screen's columns when the caller left rows 0.
  int32_t FillTerminalIdentity(void* record);
  // 8207: type-ahead set (argument 1) from the byte, and the setting into it.
  int32_t Typeahead(WPARAM argument, void* record);
  // 8208: the comms module's name: NS/VT or another.
  int32_t CommsName(void* record);
  // 8404: 1 while the keyboard is locked, a request waits for the host or a
  // message is shown.
  int32_t KeyboardLockedState(void* record);

  // Printable text from the host: in HP mode into display memory at the
  // cursor.
  void WriteText(const char16_t* text, int32_t count) override;
  // The cursor's position indicator, once a piece of host data is taken.
  void EndOfHostData() override {
    SettleText();
    DrawCursorIndicator();
  }
  bool ScreenHeld() const { return screenHeld_; }

  // ---- control functions -------------------------------------------------------
  // ESC & j, k, p, s, v, w, x ...: the handler of the family letter.
  void OnFamily(const ControlParameters& parameters);
  // ESC c locks the keyboard, ESC b unlocks it.
  void OnKeyboardLock() { SetKeyboardLocked(true); }
  // Keys typed ahead go out after ESC b.
  void OnKeyboardUnlock();
  // ESC & w: display control (F 6 allows a width X of 80 or 132, F 12 and
  // F 13 switch the display on and off).
  void OnDisplayControl(const HpParameters& parameters);
  // ESC & k: the keyboard's settings and the modes (Auto LF, Block, Caps,
  // the margin bell, the keyboard lock after transmissions, local echo,
  // Modify All, the space latch, the shown Caps Lock, Remote, smooth
  // scroll, ENTER as Select).
  void OnKeyboardSettings(const HpParameters& parameters);
  // ESC & s: the straps A, B, C, D, G, H and N.
  void OnStraps(const HpParameters& parameters);
  // ESC & x: C, the cursor's position sent with transmissions.
  void OnExtendedStraps(const HpParameters& parameters);
  // ESC & q c1 t e c2 { n L: one configuration value.
  void OnConfigurationValue(const ControlParameters& parameters);
  // ESC & o c text CR: a configuration command, its text compared without
  // regard to the letters' case.
  void OnConfigurationCommand(const ControlParameters& parameters);
  // ESC * d: the cursor shown (Q) or hidden (R), with a number its shape.
  void OnCursorDisplay(const ControlParameters& parameters);

  // Reports and requests.
  // ENQ: ACK when EnqACK is on.
  void OnEnquiry();
  void OnPrimaryStatus();
  void OnSecondaryStatus();
  void OnRelativeSensing();
  void OnAbsoluteSensing();
  // ESC * s n ^: the terminal's identity, with - n a fixed status text,
  // 12345 to 12347 an identification text.
  void OnIdentityRequest(const ControlParameters& parameters);
  // ESC * y c: "^" asks for the device identity; any other c but "Z"
  // drops what follows up to and including the next "Z".
  void OnStatusRequest(const ControlParameters& parameters);
  void OnSoftReset();
  void OnHardReset();

  // The label rows (hplabelcontrol.cpp).
  // ESC & j: labels off (@), the modes menu (A), the user keys (B), the
  // host's message ended (C), its options (D) and its length (L), the label
  // keys unlocked (R) or locked (S).
  void OnLabelControl(const HpParameters& parameters);
  // One character of the host's message on the label rows.
  void TakeHostMessageChar(uint8_t character);

  // The external device (hpdevice.cpp).
  // ESC & p: units (u), destinations (d), a count (p), then the command:
  // copies (M, F, B), advances, logs and record mode (C), data to the units
  // (W), the device's status (^).
  void OnDeviceControl(const HpParameters& parameters);
  // One character of ESC & p W's data.
  void TakeDeviceWriteChar(uint8_t character);
  // LF in record mode.
  void OnRecordLineEnd();

  // The VT100 and VT52 modes (hpvtcontrols.cpp): set 2's control
  // functions, each acting only in the mode it belongs to.
  void OnVtBell();
  void OnVtEnquiry();
  // SO and SI: G1 or G0 in the left half.
  void OnVtShift(const ControlParameters& parameters);
  void OnVtTab();
  void OnVtLineFeed();
  void OnVtCarriageReturn();
  void OnVtBackspace();
  // ESC and one character, by mode from a table.
  void OnVtEscape(const ControlParameters& parameters);
  // VT52's ESC Y r c.
  void OnVtAddress(const ControlParameters& parameters);
  // ESC ( c and ESC ) c.
  void OnVtDesignate(const ControlParameters& parameters);
  // ESC # 3, 4, 5, 6 and 8.
  void OnVtLineSize(const ControlParameters& parameters);
  void OnVtHome();
  void OnVtCursorPosition(const ControlParameters& parameters);
  void OnVtRowAbsolute(const ControlParameters& parameters);
  void OnVtColumnAbsolute(const ControlParameters& parameters);
  // ESC [ > 0 s: home.
  void OnVtPrivateSave(const ControlParameters& parameters);
  void OnVtDeviceAttributes(const ControlParameters& parameters);
  void OnVtDeviceStatus(const ControlParameters& parameters);
  // ESC [ n A, B, C, D, J, K, P, c, g, i, from a table.
  void OnVtControl(const ControlParameters& parameters);
  void OnVtScrollRegionAll();
  void OnVtScrollRegion(const ControlParameters& parameters);
  void OnVtGraphicRendition(const ControlParameters& parameters);
  void OnVtSetMode(const ControlParameters& parameters);
  void OnVtResetMode(const ControlParameters& parameters);
  // Set 3's ESC [ 4 i.
  void OnPrinterControllerOff();
  // ESC & k n \: 1 VT100 mode, 0 HP mode at 80 columns.
  void SetVtMode(int32_t n);

  // User keys (hpkeydefinitions.cpp).
  // ESC & f: a user key's type (a), number (k), label (d) and string (L)
  // lengths, their text collected from what follows; n E presses key n;
  // n P names Return (149) or the numeric pad's Tab (211) by the key name
  // that follows; R gives both back their own.
  void OnSoftkeyDefinition(const ControlParameters& parameters);
  // One character of a definition's text.
  void TakeDefinitionChar(uint8_t character);
  // ESC < >, ESC < ! n >: what the key ESC & f n P named acts as.
  void OnKeyName(const ControlParameters& parameters);
  // A key name that is none: the parser's set back.
  void EndKeyName();
  // ESC j, ESC k: user-keys definition mode on and off.
  void OnDefinitionModeOn() { SetDefinitionMode(true); }
  void OnDefinitionModeOff() { SetDefinitionMode(false); }
  // ESC d: the block (in definition mode the keys' definitions) when the
  // host prompts.
  void OnTransmitBlock();
  // ESC p to ESC w: with SetHardKeyDefault the key's default string back.
  void OnRestoreUserKey(const ControlParameters& parameters);

  // Display memory.
  void OnLineFeed() { LineFeed(); }
  void OnFormFeed() { FormFeed(); }
  void OnRollUp() { RollUp(); }
  void OnRollDown() { RollDown(); }
  void OnNextPage() { NextPage(); }
  void OnPreviousPage() { PreviousPage(); }
  void OnInsertLine();
  void OnDeleteLine();
  void OnClearDisplay() { ClearDisplay(); }
  void OnClearLine() { ClearLine(); }
  void OnMemoryLockOn() { SetMemoryLock(true); }
  void OnMemoryLockOff() { SetMemoryLock(false); }

  // The cursor, tabs and margins.
  void OnBell();
  void OnCarriageReturn() { CarriageReturn(); }
  // BS: destructive only when it was typed (processed locally).
  void OnBackspace();
  void OnCursorUp() { CursorUp(); }
  void OnCursorDown() { CursorDown(); }
  void OnCursorRight() { CursorRight(); }
  void OnCursorLeft() { CursorLeft(); }
  void OnToLeftMargin() { PlaceCursor(cursorRow_, leftMargin_); }
  void OnHomeUp();
  void OnHomeDown() { HomeDown(); }
  void OnTab() { HorizontalTab(); }
  void OnBackTab() { BackTab(); }
  // ESC & a: columns (c, C), memory rows (r, R) and screen rows (y, Y),
  // absolute or with a sign relative.
  void OnCursorAddress(const ControlParameters& parameters);
  void OnSetTab();
  void OnClearTab();
  void OnClearAllTabs();
  void OnLeftMargin() { SetLeftMargin(); }
  void OnRightMargin() { SetRightMargin(); }
  void OnClearMargins() { ClearMargins(); }

  // Character editing.
  void OnInsertCharacterOn() { SetInsertModes(true, false); }
  void OnInsertCharacterOff() { SetInsertModes(false, false); }
  void OnInsertWrapOn() { SetInsertModes(false, true); }
  void OnDeleteCharacter() { DeleteCharacter(); }
  void OnDeleteWithWrap() { DeleteWithWrap(); }

  // Enhancements, line drawing, display functions.
  // ESC & d c: "@" to "O" an enhancement, "S" security; any other
  // character ends the enhancement and is read again.
  void OnEnhancement(const ControlParameters& parameters);
  // ESC & d s c: "@" to "O" with security.
  void OnSecureEnhancement(const ControlParameters& parameters);
  // SO the line-drawing set on, SI off.
  void OnLineDrawing(const ControlParameters& parameters);
  void OnDisplayFunctionsOn() { SetDisplayFunctions(true); }
  void OnDisplayFunctionsOff() { SetDisplayFunctions(false); }
  // CR in display functions: shown, then a new line.
  void OnDisplayFunctionsReturn();

  // Format mode.
  void OnFormatModeOn() { SetFormatMode(true); }
  void OnFormatModeOff() { SetFormatMode(false); }
  void OnFieldStart() { MarkField(true); }
  void OnFieldEnd() { MarkField(false); }

 private:
  bool screenHeld_ = false;

  // The VT modes' helpers.
  bool InVt100() const;
  bool InVt52() const;
  bool InVtMode() const;
  // An answer through the output hook and the character map.
  void SendVtAnswer(std::u16string_view text);
  // ESC c: line feeds scroll, wrap off, LF as CR LF, 80 columns.
  void ResetVt();
  // ESC = and ESC >: the keypad's application or numeric strings.
  void SetVtKeypad(bool application);
  void SaveVtCursor();
  void RestoreVtCursor();
  void SetVtModes(const ControlParameters& parameters, bool set);
  // ESC [ 5 i: host data to the printer in set 3, unless the kernel
  // refuses the job.
  void StartPrinterController();

  // ESC & p's commands: a copy with its completion code, the C commands,
  // the advances with theirs, the collection of W's data.
  void CopyFromHost(int32_t kind);
  void DeviceCommand(int32_t n, int32_t count);
  void AdvanceFromHost(std::u16string_view text);
  void AdvanceLinesFromHost(int32_t lines);
  void StartDeviceWrite(int32_t n);
  struct DeviceWriteState {
    bool toLineFeed = false;
    bool enqAnswered = false;
    int32_t remaining = 0;
    int32_t collected = 0;
  };
  DeviceWriteState deviceWrite_;

  // The host's message of ESC & j L: written until `remaining` is 0, shown
  // until ESC & j C (or Return with that option).
  void StartHostMessage(int32_t count);
  void EndHostMessage();

  // A host's definition of a user key while its text is collected.
  struct KeyDefinition {
    int32_t attribute = 0;
    int32_t key = 1;
    int32_t labelLength = 0;
    int32_t stringLength = 1;
    bool clearString = false;
    int32_t count = 0;
  };
  void ApplyKeyDefinition();
  // ESC & f 0B keeps the settings a host's program changes with its keys;
  // another number brings them back, once kept.
  struct SoftkeySettings {
    std::u16string userTermId;
    int32_t format, insert, toExternalDevice, toDisplay;
    bool marginBell;
    int32_t record, logBottom, logTop, enqAck;
    bool localEcho;
    int32_t xmitFnctn;
    bool inhHndShk, inhDc2, spow;
    int32_t linePage;
    bool inhEolWrap, capsLocked;
    int32_t escXfer;
    bool sendCursorPosn, autoKbdLock;
    int32_t blockTerm, fieldSep, startCol, returnIsEnter, npTab, returnDef1, returnDef2;
    bool tabIsSpaces;
    int32_t displayWidth;
    UserKeyTable userKeys;
  };
  void SaveSoftkeySettings();
  void RestoreSoftkeySettings();
  template <typename Terminal, typename Record, typename Copy>
  friend void EachSoftkeySetting(Terminal& t, Record& r, Copy copy);
  std::optional<SoftkeySettings> softkeySettings_;
  // The parser to the key names' set, with the ESC that begins one.
  void NameKeyNext(int32_t number);
  KeyDefinition keyDefinition_;
  int32_t collected_ = 0;
  // The key ESC & f n P named last (149 or 211; 0 none) and the set the
  // parser goes back to after its name.
  int32_t keyNamed_ = 0;
  int32_t keyNameReturnSet_ = kHpSet;

  // The actions of the keys that do more than send their string
  // (hpkeyboard.cpp): true when the string is kept back.
  // Return as ENTER with ReturnIsEnter in remote mode.
  bool ReturnKey();
  // ENTER: in local mode "Source = Destination", in remote mode the
  // transfer when the host prompts.
  bool EnterKey();
  // Select in remote mode: the cursor's position and ESC & P when the host
  // prompts.
  bool SelectKey();
  // With TabIsSpaces: blanks to the next tab stop, or the next field in
  // format mode.
  bool TabKey();
  // The back tab, with TabIsSpaces backspaces to the tab stop before.
  bool BackTabKey();
  // The numeric pad's Tab as the key cfgNPTabDef names.
  bool NumpadTabKey();
  // Insert Char on the screen: insert mode toggled, or insert with wrap off.
  void ToggleInsertMode();
  // Stop: the screen held, or released with the kernel's cursor where the
  // terminal's is.
  void ToggleHold();
  // The key behind those typed ahead, as the key path takes it again; the
  // bell when the queue is full.
  void QueueKey(const PcKeyEvent& event, int32_t key);
  // The display 80 or 132 columns wide unless it is.
  void WidenTo(int32_t columns) {
    if (memory_.Columns() != columns) ChangeWidth(columns);
  }
  // What display functions show of a sequence they do not know: its
  // characters, as they came.
  static void ShowUnmatched(EmulSession& session, const char16_t* characters, int32_t count);
  // What follows ESC & f n P is no key name: the parser goes back.
  static void KeyNameUnmatched(EmulSession& session, const char16_t* characters, int32_t count);
  void RegisterMessageHandlers();
  void AdjustPrintableCharacters();
};

}  // namespace ql::termhp
