// The keyboard: the local functions of the keys, which keys are accepted,
// the strings the settings give the keys, and the local execution of key
// strings through the module's own parser.
#include <algorithm>
#include <new>

#include "api/eventflags.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term3164/term3164.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {
namespace {

constexpr char16_t kTurnaroundChars[] = {kCr, kEot, kEtx, kDc3};

// The keys whose string ends in the turnaround character.
constexpr int32_t kTurnaroundKeys[] = {kKeyPrgAtt1, kKeyPrgAtt2, kKeyPrgAtt3, kKeyClear,
                                       kKeySendMsg, kKeyPrintMsg, kKeyPrintLine};

// The cursor-details record of the four Alt Cursor styles: the second
// byte, and the value at byte 2.
constexpr uint8_t kAltCursorShapes[] = {1, 0, 1, 0};
constexpr int32_t kAltCursorValues[] = {3, 3, 1, 1};

}  // namespace

char16_t Term3164::TurnaroundChar() const {
  return kTurnaroundChars[static_cast<size_t>(std::clamp(TurnaroundCh, 0, 3))];
}

bool Term3164::FunctionKeyLocal(int32_t number) const {
  if (number < 1 || number > 24) return false;
  const int32_t bit = number - 1;
  return (functionKeyLocalBits_[static_cast<size_t>(bit / 8)] >> (7 - bit % 8) & 1) != 0;
}

void Term3164::SetFunctionKeyLocal(int32_t number, bool local) {
  if (number < 1 || number > 24) return;
  const int32_t bit = number - 1;
  uint8_t& byte = functionKeyLocalBits_[static_cast<size_t>(bit / 8)];
  const auto mask = static_cast<uint8_t>(0x80 >> (bit % 8));
  byte = local ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

std::optional<std::u16string_view> Term3164::KeyText(int32_t key) { return session_.GetKeyString(key, true); }

// ---- the settings' strings ------------------------------------------------------------

void Term3164::PutLtaInKeyString(int32_t key) {
  const char16_t lta = TurnaroundChar();
  if (const std::optional<std::u16string_view> own = session_.GetKeyString(key, false)) {
    if (own->empty()) return;
    std::u16string text(*own);
    text.back() = lta;
    session_.StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
    return;
  }
  baseKeys_.SetLast(key, lta);
}

void Term3164::SetupKeyStrings() {
  for (int32_t key = kKeyF1; key <= kKeyF24; ++key) PutLtaInKeyString(key);
  for (int32_t key : kTurnaroundKeys) PutLtaInKeyString(key);
  // ESC W and ESC SP W are refused from the keyboard: every value prints
  // the page.
  const std::u16string print = u"\x1b!W ";
  session_.StoreKeyString(kKeyPrint, print.data(), static_cast<int32_t>(print.size()));
  PutLtaInKeyString(kKeyPrint);
  if (InsertKey == 1) {
    const std::u16string insert = u"\x1bP \b";
    session_.StoreKeyString(kKeyInsertChar, insert.data(), static_cast<int32_t>(insert.size()));
  } else {
    session_.RemoveKeyString(kKeyInsertChar);
  }
  sendKeyIsLine_ = SendKey == 1;
  const std::u16string page = std::u16string(u"\x1b" u"8") + TurnaroundChar();
  const std::u16string line = std::u16string(u"\x1b!8") + TurnaroundChar();
  const std::u16string& send = sendKeyIsLine_ ? line : page;
  const std::u16string& sendLine = sendKeyIsLine_ ? page : line;
  session_.StoreKeyString(kKeySend, send.data(), static_cast<int32_t>(send.size()));
  session_.StoreKeyString(kKeySendLine, sendLine.data(), static_cast<int32_t>(sendLine.size()));
}

void Term3164::SetReturnKeyString(int32_t key) {
  if (key == kKeyEnter && EnterKey == 1) {
    if (const std::optional<std::u16string_view> send = session_.GetKeyString(kKeySend, false))
      session_.StoreKeyString(kKeyEnter, send->data(), static_cast<int32_t>(send->size()));
    return;
  }
  std::u16string text;
  if (ReturnKey == 1 || UnformattedPage())
    text = NewLineKey == 1 ? u"\r\n" : u"\r";
  else
    text = u"\x1bM";
  session_.StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
}

// ---- acceptance and the local functions -----------------------------------------------------

bool Term3164::AcceptKey(int32_t key) {
  if (hostBusy_ && OperatingMode != kBlockMode) return false;
  if ((errorShown_ || keyboardLocked_ || mdtLockPending_) && key != kKeyReset) return false;
  if (!superscript_ && !subscript_) return true;
  int32_t digit = -1;
  if (DigitKey(key)) digit = key - kKeyDigit0;
  if (key >= kKeyNumPad0 && key <= kKeyNumPad9 && !drawMode_) digit = key - kKeyNumPad0;
  if (digit < 0) return false;
  const char16_t raised = static_cast<char16_t>((subscript_ ? 0xE0 : 0xB0) + digit);
  session_.StoreKeyString(key, &raised, 1);
  pendingKeyReset_ = key;
  return true;
}

bool Term3164::LocalKeyFunction(int32_t key) {
  if (!AcceptKey(key)) {
    session_.Beep();
    return true;
  }
  switch (key) {
    case kKeyLineDraw: ToggleDraw(); return true;
    case kKeyReturn:
    case kKeyEnter: SetReturnKeyString(key); return false;
    case kKeyInsertChar:
      if (InsertKey == 1) return false;
      ToggleInsert();
      return true;
    case kKeyPrint:
    case kKeyPrintLine:
    case kKeyPrintMsg: ExecuteKeyLocally(key); return false;
    case kKeyHold: ToggleHold(); return true;
    case kKeyTrace: SetTrace(!traceMode_); return true;
    case kKeyReset: ResetKey(); return true;
    case kKeyCancel: CancelMdtLock(); return true;
    case kKeyAltCursor: NextAltCursor(); return true;
    case kKeyMsg:
      if (indicatorsShown_)
        ShowHostStatusText();
      else
        ShowIndicatorLine();
      return true;
    case kKeySuperscript:
      superscript_ = true;
      WriteStatus(kFieldCheckColumn, u"SUPERSCRIPT");
      return true;
    case kKeySubscript:
      subscript_ = true;
      WriteStatus(kFieldCheckColumn, u"SUBSCRIPT");
      return true;
    case kKeyLocal: ToggleLocal(); return true;
    default:
      if (key >= kKeyFirstLineDraw && key <= kKeyLastLineDraw) lineDrawTyped_ = true;
      return false;
  }
}

void Term3164::ToggleDraw() {
  drawMode_ = !drawMode_;
  keyTables_[kLineDrawDigitSet].enabled = drawMode_ ? 0 : 1;
  keyTables_[kLineDrawSet].enabled = drawMode_ ? 1 : 0;
  if (drawMode_)
    WriteStatus(kDrawColumn, u"DRAW");
  else
    ClearStatus(kDrawColumn, kDrawColumn + 3);
}

void Term3164::ToggleInsert() {
  insertMode_ = !insertMode_;
  if (insertMode_)
    WriteStatus(kInsertColumn, u"INSERT");
  else
    ClearStatus(kInsertColumn, kInsertColumn + 5);
}

void Term3164::ToggleHold() {
  holdMode_ = !holdMode_;
  session_.EventEnable(kEventFlagHostInput, holdMode_ ? 0 : 1);
  if (holdMode_)
    ShowOperatorMessage(kHoldScreen);
  else
    ClearStatus(kMessageColumn, kMessageLastColumn);
}

void Term3164::ToggleLocal() {
  localMode_ = !localMode_;
  if (localMode_) {
    WriteStatus(kModeColumn, u"LOCAL");
    if (requestedTable_ != kStatusTextTable) SetRequestedTable(kLocalTable);
    return;
  }
  ClearStatus(kModeColumn, kModeColumn + 5);
  ShowModeIndicator();
  if (requestedTable_ == kStatusTextTable) return;
  SetRequestedTable(printDepth_ > 0 ? kPrintPassThroughTable : transparentMode_ ? kTransparentTable : kMainTable);
}

void Term3164::NextAltCursor() {
  altCursorStyle_ = (altCursorStyle_ + 1) % 4;
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = 1;
  details.blink = kAltCursorShapes[static_cast<size_t>(altCursorStyle_)];
  details.shape = kAltCursorValues[static_cast<size_t>(altCursorStyle_)];
  screen_.SetCursorDetails(details);
}

void Term3164::ResetKey() {
  ClearStatus(kMessageColumn, kMessageLastColumn);
  errorShown_ = false;
  keyboardLocked_ = false;
  CompleteMdtLock();
  if (insertMode_) ToggleInsert();
}

void Term3164::ClearKeyboardState() {
  if (drawMode_) ToggleDraw();
  localMode_ = insertMode_ = superscript_ = subscript_ = lineDrawTyped_ = false;
  pendingKeyReset_ = -1;
  functionKeyLocalBits_ = {};
  keyTables_[kBaseKeySet].enabled = 1;
  localQueue_.clear();
  localQueueRead_ = 0;
  if (localQueueActive_) {
    localQueueActive_ = false;
    session_.SetInputSourceHook(nullptr);
    session_.SetAfterDispatchHook(nullptr);
  }
}

// ---- local execution -----------------------------------------------------------------------

void Term3164::ExecuteKeyLocally(int32_t key) {
  const std::optional<std::u16string_view> text = KeyText(key);
  if (!text || text->empty()) return;
  std::u16string_view run = *text;
  if (!FunctionKey(key) && run.size() > 1 && run.back() == TurnaroundChar()) run.remove_suffix(1);
  QueueLocalInput(run.data(), run.size());
}

void Term3164::QueueLocalInput(const char16_t* characters, size_t count) {
  if (count == 0) return;
  try {
    std::vector<uint8_t> queue(localQueue_.begin() + static_cast<std::ptrdiff_t>(localQueueRead_), localQueue_.end());
    for (size_t i = 0; i < count; ++i) queue.push_back(static_cast<uint8_t>(characters[i]));
    localQueue_ = std::move(queue);
  } catch (const std::bad_alloc&) {
    // The earlier queue stays as it was.
    return;
  }
  localQueueRead_ = 0;
  localQueueActive_ = true;
  session_.EventEnable(kEventFlagHostInput, 0);
  session_.SetAfterDispatchHook(nullptr);
  session_.SetInputSourceHook(&Term3164::NextLocalInputChar);
  SelectOperatorContext();
  if (localExecTable_ != currentTable_) {
    currentTable_ = localExecTable_;
    session_.SelectSequenceTable(currentTable_);
    session_.SetSequenceMode(currentTable_ == kMainTable ? kSequenceModeShowCharacter : kSequenceModeShowSequence);
  }
}

uint16_t Term3164::NextLocalInputChar(EmulSession& session) {
  auto* terminal = dynamic_cast<Term3164*>(session.Emulation());
  if (!terminal || terminal->localQueueRead_ >= terminal->localQueue_.size()) {
    session.SetInputSourceHook(nullptr);
    return 0xFFFF;
  }
  const uint8_t byte = terminal->localQueue_[terminal->localQueueRead_++];
  if (terminal->localQueueRead_ >= terminal->localQueue_.size()) {
    // The end waits for the last command to run.
    session.SetInputSourceHook(nullptr);
    session.SetAfterDispatchHook(&Term3164::EndLocalInput);
  }
  return byte;
}

void Term3164::EndLocalInput(EmulSession& session) {
  if (auto* terminal = dynamic_cast<Term3164*>(session.Emulation())) terminal->FinishLocalInput();
}

void Term3164::FinishLocalInput() {
  session_.SetAfterDispatchHook(nullptr);
  if (!LocalInputExhausted()) return;
  FlushRun();
  localQueue_.clear();
  localQueueRead_ = 0;
  localQueueActive_ = false;
  PlaceDisplayCursor();
  // A transfer the keys started keeps host input paused until its end.
  if (!holdMode_) transfer_.ResumeHostInput();
  SelectHostContext();
  if (requestedTable_ != currentTable_) {
    currentTable_ = requestedTable_;
    session_.SelectSequenceTable(currentTable_);
    session_.SetSequenceMode(currentTable_ == kMainTable ? kSequenceModeShowCharacter : kSequenceModeShowSequence);
  }
}

}  // namespace ql::term3164
