// The keyboard: the local functions of the keys, which keys are accepted,
// the strings the settings give the keys, and the key strings run through
// the module's local set.
#include <string>

#include "api/eventflags.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

// The keys whose string ends in the turnaround character, besides F1 to
// F36.
constexpr int32_t kTurnaroundKeys[] = {kKeyPrgAtt1, kKeyPrgAtt1 + 1, kKeyPrgAtt3, kKeyClear, kKeySendMsg,
                                       kKeyPrintMsg, kKeyPrint,      kKeyShiftPrint, kKeyPrintLine, kKeyReset};

// The four Alt Cursor styles: the blink byte and the shape.
constexpr uint8_t kAltCursorBlink[] = {1, 0, 1, 0};
constexpr int32_t kAltCursorShape[] = {3, 3, 1, 1};

}  // namespace

// ---- the settings' strings ------------------------------------------------------------

void Term3151::PutLtaInKeyString(int32_t key) {
  if (const std::optional<std::u16string_view> own = session_.GetKeyString(key, false)) {
    if (own->empty()) return;
    std::u16string text(*own);
    text.back() = TurnaroundChar();
    session_.StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
    return;
  }
  baseKeys_.SetLast(key, TurnaroundChar());
}

void Term3151::SetupKeyStrings() {
  for (int32_t key = kKeyF1; key <= kKeyF36; ++key) PutLtaInKeyString(key);
  for (const int32_t key : kTurnaroundKeys) PutLtaInKeyString(key);
  SendLineOption = SendKey == 1;
  const std::u16string_view page = u"\x1b" u"8 ";
  const std::u16string_view line = u"\x1b!8 ";
  const std::u16string_view send = SendLineOption ? line : page;
  const std::u16string_view sendLine = SendLineOption ? page : line;
  session_.StoreKeyString(kKeySend, send.data(), static_cast<int32_t>(send.size()));
  session_.StoreKeyString(kKeySendLine, sendLine.data(), static_cast<int32_t>(sendLine.size()));
  PutLtaInKeyString(kKeySend);
  PutLtaInKeyString(kKeySendLine);
}

void Term3151::RestoreDigitKey() {
  if (pendingDigitKey_ < 0) return;
  session_.RemoveKeyString(pendingDigitKey_);
  pendingDigitKey_ = -1;
}

void Term3151::DropRaisedDigit() {
  RestoreDigitKey();
  EndRaisedDigit();
}

void Term3151::EndRaisedDigit() {
  if (!superscript_ && !subscript_) return;
  superscript_ = subscript_ = false;
  ClearStatusField(kStatusDigits);
}

std::optional<std::u16string_view> Term3151Ex::KeyText(int32_t key) { return session_.GetKeyString(key, true); }

void Term3151Ex::SetReturnKeyString(int32_t key) {
  if (key == kKeyEnter && EnterKey == 1) {
    if (const std::optional<std::u16string_view> send = KeyText(kKeySend)) {
      const std::u16string copy(*send);
      session_.StoreKeyString(kKeyEnter, copy.data(), static_cast<int32_t>(copy.size()));
    }
    return;
  }
  const bool newLine = ReturnKey == 1 || Unformatted();
  const std::u16string_view text = !newLine ? u"\x1bM" : NewLineKey == 1 ? u"\r\n" : u"\r";
  session_.StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
}

// ---- acceptance and the local functions -----------------------------------------------------

bool Term3151Ex::AcceptKey(int32_t key) {
  if ((errorShown_ || hostKeyboardLock_ || readKeyboardLock_) && key != kKeyReset) return false;
  if (!superscript_ && !subscript_) return true;
  int32_t digit = -1;
  if (DigitKey(key)) digit = key - kKeyDigit0;
  if (key >= kKeyNumPad0 && key <= kKeyNumPad9 && !drawMode_) digit = key - kKeyNumPad0;
  if (digit < 0) return false;
  const auto changed = static_cast<char16_t>((subscript_ ? 0xE0 : 0xB0) + digit);
  session_.StoreKeyString(key, &changed, 1);
  pendingDigitKey_ = key;
  return true;
}

bool Term3151Ex::LocalKeyFunction(int32_t key) {
  if (!AcceptKey(key)) {
    session_.Beep();
    return true;
  }
  // What each local key does; true when nothing more is done with it (no
  // key string goes to the host).
  using Action = bool (*)(Term3151Ex& t, int32_t key);
  struct LocalKey {
    int32_t key;
    Action action;
  };
  static constexpr LocalKey kLocalKeys[] = {
      {kKeyLineDraw, [](Term3151Ex& t, int32_t) { return t.ToggleDraw(), true; }},
      {kKeyReturn, [](Term3151Ex& t, int32_t k) { return t.SetReturnKeyString(k), false; }},
      {kKeyEnter, [](Term3151Ex& t, int32_t k) { return t.SetReturnKeyString(k), false; }},
      {kKeyPrint, [](Term3151Ex& t, int32_t k) { return t.ExecuteKeyLocally(k), false; }},
      {kKeyPrintLine, [](Term3151Ex& t, int32_t k) { return t.ExecuteKeyLocally(k), false; }},
      {kKeyPrintMsg, [](Term3151Ex& t, int32_t k) { return t.ExecuteKeyLocally(k), false; }},
      {kKeyTrace, [](Term3151Ex& t, int32_t) { return t.SetTrace(!t.trace_), true; }},
      {kKeyHold, [](Term3151Ex& t, int32_t) { return t.ToggleHold(), true; }},
      {kKeyInsertChar,
       [](Term3151Ex& t, int32_t) {
         if (t.InsertKey == 1) return false;
         t.ToggleInsert();
         return true;
       }},
      {kKeyReset,
       [](Term3151Ex& t, int32_t) {
         t.ResetKey();
         return !t.resetKeyString_;
       }},
      {kKeyCancel, [](Term3151Ex& t, int32_t) { return t.CancelKey(), true; }},
      {kKeyAltCursor, [](Term3151Ex& t, int32_t) { return t.NextAltCursor(), true; }},
      {kKeyMsg, [](Term3151Ex& t, int32_t) { return t.ToggleMessageLine(), true; }},
      {kKeySuperscript,
       [](Term3151Ex& t, int32_t) {
         t.superscript_ = true;
         t.WriteStatus(kStatusDigits, u"SUPERSCRIPT");
         return true;
       }},
      {kKeySubscript,
       [](Term3151Ex& t, int32_t) {
         t.subscript_ = true;
         t.WriteStatus(kStatusDigits, u"SUBSCRIPT");
         return true;
       }},
      {kKeyLocal, [](Term3151Ex& t, int32_t) { return t.ToggleLocal(), true; }},
  };
  for (const LocalKey& local : kLocalKeys)
    if (local.key == key) return local.action(*this, key);
  if (key >= kKeyFirstLineDraw && key <= kKeyLastLineDraw) lineDrawTyped_ = true;
  return false;
}

void Term3151Ex::ToggleDraw() {
  drawMode_ = !drawMode_;
  keyTables_[kLineDrawDigitSet].enabled = drawMode_ ? 0 : 1;
  keyTables_[kLineDrawSet].enabled = drawMode_ ? 1 : 0;
  if (drawMode_)
    WriteStatus(kStatusDraw, u"DRAW");
  else
    ClearStatusField(kStatusDraw);
}

void Term3151Ex::ToggleInsert() {
  insertMode_ = !insertMode_;
  if (insertMode_)
    WriteStatus(kStatusInsert, u"INSERT");
  else
    ClearStatusField(kStatusInsert);
}

void Term3151Ex::ToggleHold() {
  holdMode_ = !holdMode_;
  // Host data wait in the link while the screen is held.
  session_.EventEnable(kEventFlagHostInput, holdMode_ ? 0 : 1);
  if (holdMode_)
    WriteStatus(kStatusMessage, u"HOLD SCREEN");
  else
    ClearStatusField(kStatusMessage);
}

void Term3151Ex::ToggleLocal() {
  local_ = !local_;
  if (local_) {
    WriteStatus(kStatusMode, u"LOCAL");
  } else {
    ClearStatusField(kStatusMode);
    ShowModeIndicator();
  }
  // The host's status text keeps its set until its ESC =.
  if (wantedSet_ == kStatusWriteSet) return;
  SetWantedSet(local_ ? kLocalModeSet : passThroughDepth_ > 0 ? kPassThroughSet : NormalSet());
}

void Term3151Ex::ToggleMessageLine() {
  messageLine_ = !messageLine_;
  if (messageLine_)
    OnShowHostStatus();
  else
    ShowModuleStatusLine();
}

void Term3151Ex::NextAltCursor() {
  altCursorStyle_ = (altCursorStyle_ + 1) % 4;
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = 1;
  details.blink = kAltCursorBlink[static_cast<size_t>(altCursorStyle_)];
  details.shape = kAltCursorShape[static_cast<size_t>(altCursorStyle_)];
  screen_.SetCursorDetails(details);
}

void Term3151Ex::ResetKey() {
  ClearStatusField(kStatusMessage);
  errorShown_ = false;
  hostKeyboardLock_ = false;
  UnlockAfterRead();
  if (insertMode_) ToggleInsert();
}

void Term3151Ex::CancelKey() {
  UnlockAfterRead();
  if (passThroughDepth_ > 0) {
    SetPassThroughDepth(0);
    // The printing set has nothing left to print.
    if (wantedSet_ == kPassThroughSet) SetWantedSet(NormalSet());
  }
  StopAuxInput();
  session_.SetNextCharHook(nullptr);
  CancelPrinting();
  ClosePassThroughJob();
  ClearStatusField(kStatusMessage);
}

// ---- local execution of keys ------------------------------------------------------------------

bool Term3151Ex::FunctionKeyProgrammed(int32_t key) const {
  const int32_t index = key - kKeyF1;
  return index >= 0 && index < kFunctionKeys && (programmedKeys_ >> index & 1) != 0;
}

void Term3151Ex::ExecuteKeyLocally(int32_t key) {
  const std::optional<std::u16string_view> text = KeyText(key);
  if (!text || text->empty()) return;
  std::u16string_view run = *text;
  if (!FunctionKey(key) && run.size() > 1 && run.back() == TurnaroundChar()) run.remove_suffix(1);
  ExecuteLocally(run);
}

void Term3151Ex::ExecuteTypedLocally(char16_t character) { ExecuteLocally({&character, 1}); }

void Term3151Ex::InsertTypedCharacter(char16_t character) {
  const int32_t saved = addressed_;
  if (addressed_ != cursorPartition_) SelectPartition(cursorPartition_, true);
  // A character that goes in tags its field as modified.
  operatorInsert_ = true;
  InsertCharacter(character);
  operatorInsert_ = false;
  if (addressed_ != saved) SelectPartition(saved, true);
}

}  // namespace ql::term3151
