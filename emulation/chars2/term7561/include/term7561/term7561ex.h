// The ICL 7561 emulation object the module creates: the hooks on the host
// stream, the characters typed and sent, the control functions the
// dispatch table calls (term7561sequences.h) and the module messages the
// kernel sends.
#pragma once

#include <cstdint>

#include "api/emulationmessages.h"
#include "emulbase/controlparameters.h"
#include "term7561/term7561.h"

namespace ql::term7561 {

class Term7561Ex : public Term7561 {
 public:
  explicit Term7561Ex(EmulSession& session);

  // ---- EmulWrapperBase -------------------------------------------------
  void Start() override;
  void Stop() override;
  // Runs a pending scroll unless the character goes on a run of ESC 9; bit
  // 7 cleared in seven-bit mode. While no scroll waits, the text
  // characters pass without it.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  // The cells that wait for their template settle: the display shows the
  // form whole between two blocks of host data.
  void EndOfHostData() override;
  // Clear Type-Ahead opens the keyboard; while the host holds it locked a
  // key only rings; otherwise the key's action runs (term7561keyboard.cpp).
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The module's own texts pass; a typed character lands in the screen
  // (or rings on a protected cell) and never reaches the host.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;

  // ---- control functions ------------------------------------------------
  void OnClearScreen();
  void OnResetModes() { ResetModes(); }
  void OnColumnAddress(const ControlParameters& parameters);
  void OnRowAddress(const ControlParameters& parameters);
  void OnNewLines(const ControlParameters& parameters);
  // DC1 or NAK, DC2, DC3 or ETB, DC4 and FS c, the field by the control's
  // code: one function for them all, so that the parser's call of a field
  // control goes to the one place the processor expects, whichever field
  // the form opens next.
  void OnFieldControl(const ControlParameters& parameters);
  void OnLineFeed() { NewLine(); }
  void OnSpaces(const ControlParameters& parameters);
  // ETX: the pending state; a keyboard it opens replays the type-ahead.
  void OnEndOfText();
  void OnAwaitHost();
  void OnSendScreen();
  void OnClearAll();
  void OnSetSom() { MoveSom(Cursor()); }
  void OnScrollTwo() { ScrollUp(2); }
  void OnScrollPending();
  void OnSetModes(const ControlParameters& parameters);
  void OnBell();

  // ---- key actions: whether the key is consumed ------------------------------
  bool OnSendKey();
  bool OnNextFieldKey();
  bool OnPrevFieldKey();
  bool OnBackspaceKey();
  bool OnDeleteKey();
  bool OnInsertKey();
  bool OnClearLineKey();
  bool OnEraseLineFromCursorKey();
  bool OnEraseFieldKey();
  bool OnEraseFieldFromCursorKey();
  bool OnFirstNonSpaceKey();
  bool OnAfterLastNonSpaceKey();
  bool OnForwardWordKey();
  bool OnBackwardWordKey();
  bool OnTypedNewLineKey();
  bool OnDeleteLineKey();
  bool OnInsertLineKey();
  bool OnDelete80Key();
  bool OnInsert80Key();
  bool OnDeleteSpacesKey();
  bool OnSelectiveClearKey();
  bool OnPrintAllKey();
  bool OnPrintSomToCursorKey();
  bool OnClearScreenKey();
  bool OnCursorUpKey();
  bool OnCursorDownKey();
  bool OnCursorLeftKey();
  bool OnCursorRightKey();
  bool OnForceSendKey();
  bool OnMoveSomKey();
  bool OnRowStartKey();
  bool OnRowEndKey();
  bool OnMoveToSomKey();
  bool OnNextLineKey();
  bool SingleCharPending() const { return singleCharPending_; }

  // ---- module messages ---------------------------------------------------
  int32_t TerminalIdentity(WPARAM argument, void* record);
  int32_t PlaceCursorForOperator(WPARAM argument, void* record);
  int32_t AdjustSelectionEnd(WPARAM argument, void* record);
  int32_t AdjustSelectionStart(WPARAM argument, void* record);
  int32_t WriteData(WPARAM argument, void* record);
  int32_t WriteFieldData(WPARAM argument, void* record);
  int32_t KeyboardStateQuery(WPARAM argument, void* record);
  int32_t ReadMessageLine(WPARAM argument, void* record);
  int32_t SetMessageLine(WPARAM argument, void* record);
  int32_t CursorQuery(WPARAM argument, void* record);
  int32_t SetKeyboardLock(WPARAM argument, void* record);

 private:
  void RegisterMessageHandlers();
  void WriteKernelData(const EmulationDataRecord& data, bool stopAtDelimiter);
  // A character parameter as a 0-based position: c - 32, -1 below 0x20.
  static int32_t Offset(const ControlParameters& parameters);

  // A live or replayed key: Send Single Char completed, or the key's
  // action; a replayed character is typed.
  bool ProcessKey(const PcKeyEvent& event, int32_t emulationKey, bool replay);
  void ReplayTypeAhead();

  char16_t previousHostChar_ = 0;
  bool singleCharPending_ = false;
  // The key being processed came from the type-ahead replay.
  bool keyReplayed_ = false;
};

}  // namespace ql::term7561
