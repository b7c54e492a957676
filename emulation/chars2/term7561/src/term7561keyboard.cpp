// The key filter: Clear Type-Ahead, the locked keyboard, Send Single Char
// and the key actions: Send, Next and Prev Field, Backspace, the prints,
// local editing (Delete, Insert, the erasing keys, the moves along the
// field, Typed New Line), and the keys
// that move the cursor and the SOM, clear the screen and force a
// transmission. A key the filter does not consume sends the
// session's key string for it, if it has one.
#include "emulbase/emulsession.h"
#include "term7561/term7561ex.h"
#include "term7561/term7561keys.h"

namespace ql::term7561 {
namespace {

// The Shift key's PC codes, which leave a Send Single Char pending.
constexpr uint16_t kShiftKey = 16;
constexpr uint16_t kExtendedShiftKey = 16400;
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;

// What a key does; true when it is consumed.
using KeyAction = bool (Term7561Ex::*)();
struct KeyActionEntry {
  int16_t key;
  KeyAction action;
};
constexpr KeyActionEntry kKeyActions[] = {
    {kKeySend, &Term7561Ex::OnSendKey},
    {kKeyNextField, &Term7561Ex::OnNextFieldKey},
    {kKeyPrevField, &Term7561Ex::OnPrevFieldKey},
    {kKeyBackspace, &Term7561Ex::OnBackspaceKey},
    {kKeyPrintAll, &Term7561Ex::OnPrintAllKey},
    {kKeyDelete, &Term7561Ex::OnDeleteKey},
    {kKeyInsert, &Term7561Ex::OnInsertKey},
    {kKeyClearLine, &Term7561Ex::OnClearLineKey},
    {kKeyEraseLineFromCursor, &Term7561Ex::OnEraseLineFromCursorKey},
    {kKeyEraseField, &Term7561Ex::OnEraseFieldKey},
    {kKeyEraseFieldFromCursor, &Term7561Ex::OnEraseFieldFromCursorKey},
    {kKeyFirstNonSpace, &Term7561Ex::OnFirstNonSpaceKey},
    {kKeyAfterLastNonSpace, &Term7561Ex::OnAfterLastNonSpaceKey},
    {kKeyForwardWord, &Term7561Ex::OnForwardWordKey},
    {kKeyBackwardWord, &Term7561Ex::OnBackwardWordKey},
    {kKeyTypedNewLine, &Term7561Ex::OnTypedNewLineKey},
    {kKeyDeleteLine, &Term7561Ex::OnDeleteLineKey},
    {kKeyInsertLine, &Term7561Ex::OnInsertLineKey},
    {kKeyDelete80, &Term7561Ex::OnDelete80Key},
    {kKeyInsert80, &Term7561Ex::OnInsert80Key},
    {kKeyDeleteSpaces, &Term7561Ex::OnDeleteSpacesKey},
    {kKeySelectiveClear, &Term7561Ex::OnSelectiveClearKey},
    {kKeyPrintSomToCursor, &Term7561Ex::OnPrintSomToCursorKey},
    {kKeyClearScreen, &Term7561Ex::OnClearScreenKey},
    {kKeyCursorUp, &Term7561Ex::OnCursorUpKey},
    {kKeyCursorDown, &Term7561Ex::OnCursorDownKey},
    {kKeyCursorLeft, &Term7561Ex::OnCursorLeftKey},
    {kKeyCursorRight, &Term7561Ex::OnCursorRightKey},
    {kKeyForceSend, &Term7561Ex::OnForceSendKey},
    {kKeyMoveSom, &Term7561Ex::OnMoveSomKey},
    {kKeyRowStart, &Term7561Ex::OnRowStartKey},
    {kKeyRowEnd, &Term7561Ex::OnRowEndKey},
    {kKeyMoveToSom, &Term7561Ex::OnMoveToSomKey},
    {kKeyNextLine, &Term7561Ex::OnNextLineKey},
};

}  // namespace

bool Term7561Ex::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (!started_) return false;
  if (emulationKey == kKeyClearTypeAhead) {
    LockKeyboard(false);
    SetPendingState(TerminalState::kType);
    Publish(TerminalState::kType);
    if (typeAhead_.Capacity() > 0) typeAhead_.Empty();
    return true;
  }
  if (KeyboardLocked() && EnableKeyboardLock) {
    // Kept for the replay when the host opens the keyboard, else refused.
    if (TypeAheadBufferSize < 1 || !typeAhead_.Store(event, emulationKey)) Session().Beep();
    return true;
  }
  const bool consumed = ProcessKey(event, emulationKey, false);
  SettleTail();
  SyncCursor();
  return consumed;
}

bool Term7561Ex::ProcessKey(const PcKeyEvent& event, int32_t emulationKey, bool replay) {
  if (singleCharPending_) {
    if (event.character >= kFirstPrintable && event.character <= kLastPrintable)
      SendSingleCharacter(static_cast<char16_t>(event.character));
    singleCharPending_ = event.pcKey == kShiftKey || event.pcKey == kExtendedShiftKey;
    return true;
  }
  if (emulationKey == kKeySendSingleChar) {
    singleCharPending_ = true;
    return false;
  }
  keyReplayed_ = replay;
  for (const KeyActionEntry& entry : kKeyActions)
    if (entry.key == emulationKey) return (this->*entry.action)();
  // A replayed character is typed as the base types a live one.
  if (replay && emulationKey <= 0 && event.character != kNoCharacter) {
    const auto c = static_cast<char16_t>(event.character);
    Session().SendChars(&c, 1, EmulSession::kSourceKeyCharacter);
  }
  return false;
}

void Term7561Ex::ReplayTypeAhead() {
  bool lastOne = false;
  while (const std::optional<TypeAhead::Entry> entry = typeAhead_.Take()) {
    ProcessKey(entry->event, entry->key, true);
    // A transmission ends the replay; Send Single Char after its character.
    if (lastOne || entry->key == kKeySend || entry->key == kKeyForceSend) break;
    lastOne = entry->key == kKeySendSingleChar;
  }
  SettleTail();
  SyncCursor();
}

bool Term7561Ex::OnSendKey() {
  Send();
  return true;
}

bool Term7561Ex::OnNextFieldKey() {
  NextField();
  return true;
}

bool Term7561Ex::OnPrevFieldKey() {
  PrevField();
  return true;
}

bool Term7561Ex::OnBackspaceKey() {
  Backspace();
  return false;
}

bool Term7561Ex::OnDeleteKey() {
  ShiftCharacter(false);
  return false;
}

bool Term7561Ex::OnInsertKey() {
  ShiftCharacter(true);
  return false;
}

bool Term7561Ex::OnClearLineKey() {
  EraseStretch(EraseKind::kLine);
  return true;
}

bool Term7561Ex::OnEraseLineFromCursorKey() {
  EraseStretch(EraseKind::kLineFromCursor);
  return true;
}

bool Term7561Ex::OnEraseFieldKey() {
  EraseStretch(EraseKind::kField);
  return true;
}

bool Term7561Ex::OnEraseFieldFromCursorKey() {
  EraseStretch(EraseKind::kFieldFromCursor);
  return true;
}

bool Term7561Ex::OnFirstNonSpaceKey() {
  MoveInExtent(ExtentMove::kFirstNonSpace);
  return true;
}

bool Term7561Ex::OnAfterLastNonSpaceKey() {
  MoveInExtent(ExtentMove::kAfterLastNonSpace);
  return true;
}

bool Term7561Ex::OnForwardWordKey() {
  MoveInExtent(ExtentMove::kForwardWord);
  return false;
}

bool Term7561Ex::OnBackwardWordKey() {
  MoveInExtent(ExtentMove::kBackwardWord);
  return false;
}

bool Term7561Ex::OnTypedNewLineKey() {
  TypedNewLine();
  return true;
}

bool Term7561Ex::OnDeleteLineKey() {
  ShiftLines(LineOperation::kDeleteLine);
  return true;
}

bool Term7561Ex::OnInsertLineKey() {
  ShiftLines(LineOperation::kInsertLine);
  return true;
}

bool Term7561Ex::OnDelete80Key() {
  ShiftLines(LineOperation::kDelete80);
  return true;
}

bool Term7561Ex::OnInsert80Key() {
  ShiftLines(LineOperation::kInsert80);
  return true;
}

bool Term7561Ex::OnDeleteSpacesKey() {
  DeleteRun();
  return false;
}

bool Term7561Ex::OnSelectiveClearKey() {
  SelectiveClear();
  return true;
}

bool Term7561Ex::OnPrintAllKey() {
  Print(0, kCells - 1, keyReplayed_);
  return true;
}

bool Term7561Ex::OnPrintSomToCursorKey() {
  Print(Position(Som()), Position(Cursor()), keyReplayed_);
  return true;
}

bool Term7561Ex::OnClearScreenKey() {
  OnClearAll();
  return true;
}

bool Term7561Ex::OnCursorUpKey() {
  CursorUp();
  return false;
}

bool Term7561Ex::OnCursorDownKey() {
  CursorDown();
  return false;
}

bool Term7561Ex::OnCursorLeftKey() {
  CursorLeft();
  return false;
}

bool Term7561Ex::OnCursorRightKey() {
  CursorRight();
  return false;
}

bool Term7561Ex::OnForceSendKey() {
  if (Modes().forcedSend) Transmit();
  return true;
}

bool Term7561Ex::OnMoveSomKey() {
  if (!Modes().somFixed) MoveSom(Cursor());
  return true;
}

bool Term7561Ex::OnRowStartKey() {
  MoveCursor(Cursor().row, 0);
  return true;
}

bool Term7561Ex::OnRowEndKey() {
  MoveCursor(Cursor().row, kColumns - 1);
  return true;
}

bool Term7561Ex::OnMoveToSomKey() {
  MoveCursor(Som().row, Som().column);
  return true;
}

bool Term7561Ex::OnNextLineKey() {
  MoveCursor(Cursor().row, 0);
  CursorDown();
  return true;
}

}  // namespace ql::term7561
