// The T27 emulation object the module creates for each session: the T27
// terminal with its character map, its start and stop, the host's text and
// the control functions its dispatch table reaches.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "emulbase/charmap.h"
#include "emulbase/controlparameters.h"
#include "termu27/t27em.h"

namespace ql::t27 {

class T27EmEx : public T27Em {
 public:
  static constexpr const char16_t* kStandardMapName = u"Standard map";

  explicit T27EmEx(EmulSession& session);
  ~T27EmEx() override;

  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }

  // The handlers, the store's options, the kernel's field kinds, the
  // start's reset, the standard map as the host's, the wrap kinds.
  void Start() override;
  // The page table emptied, the store's memory and windows gone.
  void Stop() override;
  // Every host character before the parser: in the host's state the host
  // page's window takes the writes at its buffer address, a host's
  // character unlocks the keyboard unless a transmission waits, a NUL is
  // dropped; the TD830-NDL's codes become characters.
  int32_t FilterChar(char16_t character, int32_t source) override;
  // Each character through the host map (from the alternate set while it
  // is chosen) and written at the write position.
  void WriteText(const char16_t* text, int32_t count) override;
  // The draws held while the host's data was read are made.
  void EndOfHostData() override;
  // What the module sends in replay, or with send source 4, goes through
  // the host map; the rest as it is.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // The kernel's periodic notification: on a poll/select line the line
  // falls idle after 10 s without polls, and the poll indicator goes back
  // to "_" 500 ms after the last poll.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;

  // ---- the keyboard (t27keyboard.cpp, t27emulationkeys.cpp) -----------------------
  // Every key and typed character: Program Reset, the lock and the
  // type-ahead, a pending receive error swallowing the key, then the key
  // typed or acted on in the display window. True when the base does
  // nothing more with it.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // A typed character into the display page, with the field checks of a
  // form; false when it was not taken as text.
  bool TypeCharacter(char16_t character);
  // An emulation key's action; false for the codes the terminal has none
  // for.
  bool EmulationKey(int32_t key);
  // The key's programmed string, two hexadecimal digits a code, each code
  // played through FilterKey as the key or character the host names.
  void PlayKeyString(int32_t key);
  // The cursor to the page's first unprotected field.
  void HomePage();
  // Specify: ESC " and the cursor's column, row (and page) to the host.
  void SendCursorPosition();
  // The page read back into the transmission: kind 0 for the keys, 1 for
  // the host's requests; sent, or held for the next poll.
  void BuildTransmission(int32_t kind);
  // ESC R B and its ten bytes, ESC R C: the page cleared, six "*" queued
  // as the host's, the page sent.
  void OnClearAndTransmit();
  void OnResetAndTransmit();
  // A programmed string is being played.
  bool KeyStringPlaying() const { return playing_ > 0; }

  // ---- the poll/select line (t27line.cpp) ----------------------------------------
  static constexpr size_t kReceiveBufferUnits = 8191;
  static constexpr uint32_t kIdleAfterMs = 10000;
  static constexpr uint32_t kPollShownMs = 500;
  // The line's state machine for a character outside a block's text.
  void LineControl(char16_t character);
  const std::u16string& ReceiveBuffer() const { return receiveBuffer_; }

  // ---- control functions -------------------------------------------------------
  // EOT: the screen cleared.
  void OnEndOfTransmission();
  // BEL, ESC ?.
  void OnBell();
  // DC3: the buffer address one row up.
  void OnBufferUp();
  // ESC SO chooses the alternate character set, ESC SI the standard one.
  void OnAlternateCharacterSet(const ControlParameters& parameters);
  // ESC ! inserts a space at the buffer address shifting the rest of its
  // row, ESC @ the rest of its page.
  void OnInsertSpace(const ControlParameters& parameters);
  // ESC | P: the character at the buffer address deleted to the page's end.
  void OnDeleteToPageEnd();
  // ESC ( and ESC 6: marks the end of the message acts on.
  void OnTransmitMark();
  void OnHandler33Mark();
  // ESC ] and ESC ; (a form feed after): the page printed.
  void OnPrint();
  void OnPrintWithFormFeed();
  // ESC D: the mobile-home position at the buffer address.
  void OnMobileHome();

  // 0xFE RS US, the telnet module's mark of a record's end: the message
  // ends.
  void OnEndOfRecord();

  // The passthrough printer's data (parser state 1): ESC [ n a prints n
  // blanks, any other byte itself, into the block's one print job.
  void OnPrinterBlanks(const ControlParameters& parameters);
  void OnPrinterByte(const ControlParameters& parameters);

  // ESC ) 1, ESC SP V, ESC R L and ESC R T: the terminal's answers.
  void OnSendIdentity();
  void OnIdentification();
  void OnTenBlanks();
  void OnEmptyTransmission();
  // ESC R A, ESC R H: the data loads; ESC R D, ESC R K: the function-key
  // loads (the second form forgets every programmed key first); each byte
  // of a load.
  void OnHexDataLoad();
  void OnPlainDataLoad();
  void OnFunctionKeyLoad();
  void OnFunctionKeyLoadSecondForm();
  void OnLoadByte(const ControlParameters& parameters);

  // ESC R S (in the host's state and after a block): the application
  // status line's load, two hexadecimal length digits and as many bytes.
  void OnStatusLineLoad();
  void OnStatusLineByte(const ControlParameters& parameters);
  void EndStatusLineLoad(bool loaded);

  // ---- control functions of the host's controls (t27controls.cpp) --------------
  // BS x: an attribute cell for SO, SI, ETB, CAN, EM, SUB and RS; else a
  // backspace, x handled again after it.
  void OnBackspace(const ControlParameters& parameters);
  void OnHorizontalTab();
  void OnLineFeed();
  void OnVerticalTab();
  void OnFormFeed();
  void OnClearPageKeepingForms();
  void OnCarriageReturn();
  // SO, SI: attribute cells, or the character set with SO_SI_ExtCharset.
  void OnShiftOutIn(const ControlParameters& parameters);
  void OnDeviceControl1();
  void OnDeviceControl2();
  void OnDeviceControl4();
  // ETB, CAN, EM, SUB: attribute cells.
  void OnAttributeControl(const ControlParameters& parameters);
  void OnFieldDelimiter(const ControlParameters& parameters);
  // ESC < and ESC >: the write row swapped with the row below or above.
  void OnSwapRow(const ControlParameters& parameters);
  // ESC " x y from 32, ESC ^ x y from 1: the write position.
  void OnBufferAddress(const ControlParameters& parameters);
  void OnBufferAddressFromOne(const ControlParameters& parameters);
  void OnClearTabs();
  void OnSelectHostPage(const ControlParameters& parameters);
  void OnCursorToHostPage();
  void OnToggleTab();
  // ESC 3, ESC 4: attribute cells.
  void OnEscAttribute(const ControlParameters& parameters);
  void OnUnlockKeyboard();
  void OnSearchMode(const ControlParameters& parameters);
  void OnSearchCharacter(const ControlParameters& parameters);
  void OnShiftedSearchCharacter(const ControlParameters& parameters);
  void OnPrintPage();
  void OnBufferRight();
  // ESC J to the page's end, ESC K to the row's.
  void OnErase(const ControlParameters& parameters);
  // ESC L inserts a row at the write row, ESC M deletes it.
  void OnInsertDeleteLine(const ControlParameters& parameters);
  // ESC S and ESC T: the window one row up or down its page.
  void OnScroll(const ControlParameters& parameters);
  // ESC W and ESC X: forms mode on and off.
  void OnFormsMode(const ControlParameters& parameters);
  void OnLowercaseLockout(const ControlParameters& parameters);
  // ESC _ x: the page filled with x.
  void OnFillPage(const ControlParameters& parameters);
  // Before the handler of a sequence that begins with ESC: the filter's
  // steps for the ESC, which the pass table let by (the T27 over telnet),
  // taken here with nothing between.
  void NotePassedEscape();

 private:
  void PrintPage(int32_t formFeed);
  // Step 1 of the host-character filter on a poll/select line: a block's
  // text into the receive buffer, its check, the line's controls.
  int32_t FilterLineChar(char16_t character, int32_t source);
  // The character after a block's ETX: the block checked, answered and
  // replayed when good.
  void CheckBlock(char16_t check);
  void ClearSelection();
  bool AnySelection() const;
  // The passthrough printer's block checked, answered, and replayed into
  // its printer job.
  void CheckPrinterBlock(bool error);
  // The LINC rules of the TD830 personalities over telnet: a LINC header
  // (GS NUL and 34 characters) skipped, GS with another character a
  // delimiter, ESC NUL and ESC ESC dropping the escape. Answers the
  // character to go on with, or -1.
  int32_t FilterLinc(char16_t character);
  // The filter's steps for a host character in the host's state: the host
  // page's window chosen, the page marked received, a block begun and the
  // keyboard locked or freed by a host character.
  void NoteHostCharacter(int32_t source);
  // The same for a character the filter's pass table let by (plain text,
  // the attribute cells' controls), taken where it is handled: the filter
  // would have taken them just before, with nothing between.
  void NotePassedHostCharacter();
  // The filter's steps for an ESC in the host's state.
  void TakeEscapeSteps(int32_t source);
  // Characters as the display shows them written at the write position.
  void WriteShown(const char16_t* text, int32_t count);
  // The replay source the base asks for the next character of a block.
  static uint16_t ReplayNext(EmulSession& session);
  void SendLineByte(char16_t byte);
  // A block of the host's text begins: the keyboard locked, the host
  // writing from the cursor.
  void StartReceiving();
  // The status rows a block's start left to the clear that follows it,
  // drawn where the clear did not come.
  void DrawOwedStatusRows();
  // The host's message ended: the end-of-text mark, the cursor brought to
  // the host's write position, the display repainted, the keyboard free.
  void EndOfMessage();
  // A host's LF or CR in block mode on an unprotected write position.
  bool IgnoredInBlockMode() const;
  // The character came from the local input queue and no block is being
  // replayed: the keyboard's echo.
  bool FromKeyboard() const;
  // The write position moved on to an enterable cell and kept, for the
  // keyboard's echo.
  void SkipForKeyboard();
  // The window position of the buffer address.
  CellPosition BufferWindowPosition() const;

  // The keyboard's steps: the character entered as overtype or insert,
  // into a right-justified field, or taken as a mark; a right-justified
  // delete; the saved cursor and buffer address kept.
  void EnterCharacter(char16_t character);
  void EnterRightJustified(const BlockField& field, char16_t character);
  void DeleteRightJustified(const BlockField& field);
  void TakeMark(char16_t character);
  void SavePositions();
  void SaveCursor();
  // The key's character refused: bell and the cursor columns redrawn.
  void RefuseCharacter();
  void SearchNext();
  bool DisplayPageInForms() const;
  // The field at the cursor when the display page is in forms mode.
  BlockField* FormsFieldAtCursor() const;
  // The actions of the emulation keys by code (t27emulationkeys.cpp).
  void ReturnKey();
  void BackspaceKey();
  void ClearPageKey();
  void LocalKey();
  void PrintKey(int32_t key);
  void ScrollPage(bool up);
  void ToggleInsert();
  void EtxKey();
  void CharacterDelete();
  void ToggleTabStop();
  void ClearVariableTabs();
  void EndInPage();
  void HomeKey();
  void EndKey();
  void ClearKey(int32_t key);
  // The region a transmission reads back, in page coordinates, the end
  // exclusive on its row.
  struct Region {
    CellPosition start;
    CellPosition end;
  };
  Region TransmissionRegion(int32_t kind, CellPosition etx) const;
  void ReadBackRegion(const Region& region);

  // The key-mode bits: the next key gives the search character, a mark.
  static constexpr uint32_t kNextKeySearches = 1;
  static constexpr uint32_t kNextKeyMarks = 2;
  uint32_t keyMode_ = 0;
  bool searchFound_ = false;
  CellPosition savedCursor_;
  bool lineTransmit_ = false;
  // The depth of programmed strings being played.
  int32_t playing_ = 0;

  // The five newest line characters, oldest first.
  std::array<char16_t, 5> lineWindow_{};
  bool terminalSelected_ = false;
  bool terminalFastSelected_ = false;
  bool groupSelected_ = false;
  bool broadcastSelected_ = false;
  bool printerSelected_ = false;
  bool printerFastSelected_ = false;
  // The block being received or replayed is the passthrough printer's.
  bool printerBlock_ = false;
  // ETX ended a block: its check character comes next.
  bool checkPending_ = false;
  // The host character being noted is an EOT the parser takes alone.
  bool clearStartsBlock_ = false;
  // A block's start left its status rows to that EOT's clear.
  bool statusRowsOwed_ = false;
  std::u16string receiveBuffer_;
  size_t replayRead_ = 0;
  uint32_t lastPollTime_ = 0;
  // The application status line's load: -2 and -1 while its two length
  // digits come, then 0; the bytes expected and taken, the next cell, a
  // BS just taken.
  int32_t statusLoad_ = 0;
  int32_t statusLoadLength_ = 0;
  int32_t statusLoadTaken_ = 0;
  size_t statusLoadCell_ = 0;
  bool statusLoadAfterBs_ = false;
  TEmCharMap standardMap_;
  std::array<TEmCharMap*, 1> mapPointers_;
};

}  // namespace ql::t27
