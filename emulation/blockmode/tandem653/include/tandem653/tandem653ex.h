// The Tandem 6530 emulation object the module's factory makes, one per
// session: the terminal (tandem653.h) with the module's tables, its start
// and stop, and what the host and the keyboard drive: the line's control
// characters, the host's text and control functions, the keys and what
// goes to the host.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "emulbase/controlparameters.h"
#include "tandem653/extendedfield.h"
#include "tandem653/mappedattributes.h"
#include "tandem653/pendingkeys.h"
#include "tandem653/tandem653.h"

namespace ql::tandem {

class Tandem653EmEx : public Tandem653Em {
 public:
  // What FilterChar answers for a character it consumed.
  static constexpr int32_t kConsumed = -1;

  explicit Tandem653EmEx(EmulSession& session);
  ~Tandem653EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  // The module messages registered, the store configured, the start reset.
  void Start() override;
  // The page positions go, and the store's memory and windows.
  void Stop() override;

  // ---- host data (tandem653linecontrol.cpp, tandem653ex.cpp) ------------------
  // The line's control characters of the host's data; local input passes.
  int32_t FilterChar(char16_t character, int32_t source) override;
  // The host's text at the buffer address in block mode, at the cursor
  // otherwise; local text at the cursor of the page shown, inserted in block
  // mode while insert mode is on.
  void WriteText(const char16_t* text, int32_t count) override;
  // The attribute spreads the host data left held back are shown; keys that
  // waited for the keyboard are taken once the host data leaves it free,
  // between sequences.
  void EndOfHostData() override;
  // STX, ETX, EOT, ENQ, ACK and NAK: the character to parse, or kConsumed.
  int32_t HandleLineControl(char16_t character);
  // The transmit buffer to the host: with telnet framing (unless forced) and
  // EOT; else, in block mode, with ETX and the block check once, when the
  // block is first framed. An empty or already sent buffer is answered with
  // ACK unless a resend is asked for.
  void SendBlock(bool resend, bool clearAfter, bool force);

  // ---- the keyboard (tandem653keyboard.cpp, tandem653editkeys.cpp) ----------
  // Program Reset at once; keys wait while the keyboard is locked, a host
  // block, sequence or load is under way or host characters are still to
  // be dropped; the others are processed.
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  // Block mode: into the page through the session's input queue, nothing
  // sent; half duplex: echoed and sent; the inline editor takes typed
  // characters when the kernel opens it.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // On the page shown: the field's entry check, then the key's action;
  // true when the key was used.
  bool ProcessKey(const PcKeyEvent& event, int32_t key);
  // Whether the field under the cursor takes the character (it is marked
  // modified either way); the bell when it does not.
  bool CheckFieldInput(char16_t character);
  // The key's local action in the current mode: true when it was used.
  bool EditKey(int32_t key);
  // The function-key message of the key (SOH, its code, page, row and column,
  // CR) sent at once; SendFunctionCode takes the code itself (0: SOH and CR
  // alone).
  void SendFunctionKey(int32_t key);
  void SendFunctionCode(char16_t code);
  // The keys that waited, in order, while the keyboard stays free.
  void ReplayQueuedKeys();

  // ---- attributes and fields (tandem653fields.cpp) ------------------------------
  // The cell attribute of a Tandem video attribute character, in the current
  // attribute's colours, through the current window's colour map (kept
  // mapped in mappedAttributes_); without a window flags 0 and colours 0
  // and 15.
  const CellAttr& MapVideoAttribute(char16_t code) const;
  void EnterProtectSubmode();
  void LeaveProtectSubmode();

  // ---- pages (tandem653pages.cpp) ------------------------------------------------
  // The cursors of the page shown and of the page written in their entries.
  void SavePagePositions();
  // Host data goes to the page (block mode, 1 to the pages in use).
  void SelectWritePage(int32_t page);
  // The page shown: 0 a blank screen.
  void SelectDisplayPage(int32_t page);
  void DisplayPage(int32_t page);
  // Page 0: the display's page rows blank, no cursor, the keyboard locked.
  void ShowBlankScreen();
  void ShowDisplayCursor(bool visible);

  // ---- control functions (one per dispatch entry) --------------------------------
  // Line and cursor controls (tandem653controls.cpp).
  void OnHostMessage(const ControlParameters& parameters);
  void OnBell();
  void OnBackspace();
  void OnHorizontalTab();
  void OnBackTab();
  void OnLineFeed();
  void OnCarriageReturn();
  void OnBufferAddress(const ControlParameters& parameters);
  void OnBufferAddressNumbers(const ControlParameters& parameters);
  void OnCursorAddress(const ControlParameters& parameters);
  void OnCursorAddressNumbers(const ControlParameters& parameters);
  void OnCursorUp();
  void OnCursorRight();
  void OnCursorHome();
  void OnCursorHomeDown();
  void OnSetTab();
  void OnClearTab();
  void OnClearAllTabs();
  void OnRollUp();
  void OnRollDown();
  void OnPageBack();
  void OnPageForward();
  void OnPrintWindow();
  void OnUnlockKeyboard();
  void OnLockKeyboard();
  void OnSimulateFunctionKey(const ControlParameters& parameters);
  void OnStatusMessage(const ControlParameters& parameters);
  void OnDropStatusData(const ControlParameters& parameters);
  // Erasing and editing (tandem653editing.cpp).
  void OnEraseToEnd();
  void OnEraseToLineEnd();
  void OnClearPage();
  void OnEraseRegion(const ControlParameters& parameters);
  void OnEraseRegionNumbers(const ControlParameters& parameters);
  void OnInsertLine();
  void OnDeleteLine();
  void OnInsertSpace();
  void OnDeleteCharacter();
  // Attributes and fields (tandem653fields.cpp).
  void OnSetExtendedColours(const ControlParameters& parameters);
  void OnVideoAttribute(const ControlParameters& parameters);
  void OnDefaultVideoAttribute(const ControlParameters& parameters);
  void OnDefineField(const ControlParameters& parameters);
  void OnDefineFieldWithProperties(const ControlParameters& parameters);
  void OnStartExtendedField();
  void OnExtendedFieldCharacter(const ControlParameters& parameters);
  void OnEnterProtectSubmode() { EnterProtectSubmode(); }
  void OnLeaveProtectSubmode() { LeaveProtectSubmode(); }
  void OnResetModified();
  // Pages and formats (tandem653pages.cpp).
  void OnSelectDisplayPage(const ControlParameters& parameters);
  void OnSelectWritePage(const ControlParameters& parameters);
  void OnSetPageCount(const ControlParameters& parameters);
  void OnReinitialise();
  void OnFortyColumns();
  void OnEightyColumns();
  void OnTwentyFiveRows();
  void OnTwentyEightRows();

  // ---- replies and loads (tandem653replies.cpp, tandem653downloads.cpp) ------
  // A reply opened in the transmit buffer, without a prefix.
  void BeginReply();
  // Sent at once in conversational mode or with telnet framing; else it
  // waits for the host's ENQ.
  void FinishReply();
  // A read-back of the page host data goes to: on a poll/select line in
  // block mode it opens with STX and a space and waits for the host's ENQ;
  // with telnet framing it goes at once with EOT (an empty one as EOT
  // alone).
  void BeginPageRead();
  void FinishPageRead();
  // The region read back for the host by the read kind (0 all fields, 2
  // modified fields), in block mode only.
  void ReadRegionForHost(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind);
  // One item of the host's configuration write, then the configuration
  // applied.
  void ApplyConfigurationItem(char16_t letter, int32_t number);
  // A load of `count` host characters, at most `capacity` kept, taken by
  // `done` once complete.
  void BeginDownload(int32_t count, size_t capacity, void (Tandem653EmEx::*done)());
  // The next host character of the load under way.
  void TakeDownloadChar(char16_t character);

  // Replies and loads (tandem653replies.cpp, tandem653downloads.cpp).
  void OnReadCursorAddress();
  void OnReadConfiguration();
  void OnWriteConfiguration(const ControlParameters& parameters);
  void OnReadStatus();
  void OnReadIdentity();
  void OnReadFirmware();
  void OnReadVersion();
  void OnReadColourMap();
  void OnLoadColourMap(const ControlParameters& parameters);
  void OnDefineReturnKey(const ControlParameters& parameters);
  void OnLoadCharacterClasses();
  void OnReadWritePage();
  void OnReadRegion(const ControlParameters& parameters);
  void OnReadRegionNumbers(const ControlParameters& parameters);
  void OnReadPage();
  void OnReadRegionFields(const ControlParameters& parameters);
  void OnReadRegionFieldsNumbers(const ControlParameters& parameters);

  // The handlers of messages 8202, 8206, 8403 and 8441 in the session's
  // table.
  void RegisterMessageHandlers();

  PendingKeys pendingKeys;
  ExtendedFieldCollector extendedField;

 private:
  // EditKey's actions, each for a key id: true when the key was used.
  bool KeyPasses(int32_t key);
  bool KeyDoesNothing(int32_t key);
  bool KeyTransmits(int32_t key);
  bool ReturnInBlock(int32_t key);
  bool ShiftReturnInBlock(int32_t key);
  bool ToLineStart(int32_t key);
  bool CtrlReturn(int32_t key);
  bool HomeInBlock(int32_t key);
  bool HomeInConversation(int32_t key);
  bool EndInBlock(int32_t key);
  bool HomeDownKey(int32_t key);
  bool LeftInBlock(int32_t key);
  bool RightKey(int32_t key);
  bool UpKey(int32_t key);
  bool DownKey(int32_t key);
  bool TabInBlock(int32_t key);
  bool TabAsSpaces(int32_t key);
  bool PreviousFieldKey(int32_t key);
  bool RollUpKey(int32_t key);
  bool RollDownKey(int32_t key);
  bool PageBackKey(int32_t key);
  bool PageForwardKey(int32_t key);
  bool CharInsertKey(int32_t key);
  bool ToggleInsertKey(int32_t key);
  bool CharDeleteKey(int32_t key);
  bool ControlDeleteKey(int32_t key);
  bool EraseLineKey(int32_t key);
  bool ErasePageInBlock(int32_t key);
  bool ErasePageInConversation(int32_t key);
  bool StatusOnKey(int32_t key);
  bool StatusOffKey(int32_t key);
  bool SoftResetKey(int32_t key);
  bool ProgramResetKey(int32_t key);
  bool ControlHomeKey(int32_t key);
  bool ControlInsertKey(int32_t key);

  // Keys wait while the keyboard is locked, a host block, sequence or load
  // is under way or host characters are still to be dropped.
  bool KeysMustWait() const;
  // Whether the last host characters were SOH and 'B' or 'C': the ETX that
  // follows is the end of a mode switch.
  bool AfterModeSwitchMessage() const;
  void RememberHostChar(char16_t character);
  // The session hands FilterChar only the characters it must see: every
  // one while host characters are to be dropped or an SOH is among the last
  // two (an ETX may end a mode switch), else SOH and the line's controls
  // alone (every other character passes unchanged, and no ETX can follow an
  // SOH unseen). `seen` is the host character just filtered.
  void RefreshFilterPasses(char16_t seen);
  // Every host character to FilterChar from here on.
  void FilterEveryChar();
  // The display window current while local input works on it; the page
  // written is current again after.
  class LocalInputScope;
  // The screen's format after one of the four format switches.
  void SwitchFormat(std::span<const std::array<int32_t, 2>> transitions);
  // A field of the attribute character and the properties of f (and g) at
  // the buffer address.
  block::FieldDefinition HostField(char16_t videoAttribute, char16_t properties) const;
  bool DefiningFields() const { return InBlockMode() && protectSubmode; }
  // The cell erased before an attribute cell or a field goes there.
  void EraseCell(const block::BlockWindow& window, block::CellPosition at);
  // The number of fields of the window's page.
  int32_t FieldsOnPage() const;
  // The cursor right, within the page, while the test holds, at most into
  // the row after `fromRow` (or, with sameRow, within the row).
  template <typename Test>
  void MoveRightWhile(Test test, bool sameRow);
  // The erasure of a region of the page, unless its end precedes its start.
  void EraseRegion(int32_t row, int32_t column, int32_t endRow, int32_t endColumn);
  // The inline editor opened for a typed character: true when the kernel
  // took it.
  bool OpenInlineEditor(char16_t character);

  // What takes each host load once complete.
  void ReturnKeyLoaded();
  void CharClassesLoaded();
  void ColourMapLoaded();

  void (Tandem653EmEx::*downloadDone_)() = nullptr;
  // The first colour-map entry of a colour-map load.
  int32_t colourMapFirst_ = 0;
  TEmCharMap standardMap_;
  std::array<TEmCharMap*, 1> mapPointers_{&standardMap_};
  // The host's last three characters, the latest last.
  std::array<char16_t, 3> lastHostChars_{};
  bool passingText_ = false;
  // The video attributes as the map last showed them.
  mutable MappedAttributes mappedAttributes_;
};

}  // namespace ql::tandem
