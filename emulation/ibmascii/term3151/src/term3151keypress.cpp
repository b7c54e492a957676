// A key press: the backspace check, its local function, LOCAL, what each
// operating mode does with the key, and the INSERT prefix.
#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

// What an operating mode does with a key its local function left.
enum class KeyAction : uint8_t { kSend, kConsume, kLocal, kLocalAndSend, kBeep, kPrintKey, kReset, kResetAndSend };

struct ModeRow {
  KeyAction character;
  KeyAction block;
  KeyAction echo;
};

constexpr ModeRow kSendRow{KeyAction::kSend, KeyAction::kLocal, KeyAction::kSend};
// The print keys printed already, as their local function.
constexpr ModeRow kPrintRow{KeyAction::kPrintKey, KeyAction::kConsume, KeyAction::kSend};
constexpr ModeRow kDelRow{KeyAction::kLocalAndSend, KeyAction::kBeep, KeyAction::kSend};
constexpr ModeRow kFunctionRow{KeyAction::kSend, KeyAction::kSend, KeyAction::kSend};
constexpr ModeRow kProgrammedRow{KeyAction::kLocal, KeyAction::kLocal, KeyAction::kLocal};
// Reset gets here only while it has its string.
constexpr ModeRow kResetRow{KeyAction::kReset, KeyAction::kResetAndSend, KeyAction::kResetAndSend};
constexpr ModeRow kOtherRow{KeyAction::kLocalAndSend, KeyAction::kLocal, KeyAction::kSend};

bool SendKeyOf(int32_t key) { return key == kKeySend || key == kKeySendLine || key == kKeySendMsg; }
bool PrintKeyOf(int32_t key) { return key == kKeyPrint || key == kKeyPrintLine || key == kKeyPrintMsg; }

}  // namespace

bool Term3151Ex::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key <= 0 && event.character == kNoCharacter) return false;
  if (key < 0) key = 0;
  const char16_t typed = event.character;
  backspaceChecked_ = BackspaceCheck && key == kKeyBackspace;
  bool consumed = true;
  if (!LocalKeyFunction(key)) {
    if (local_) {
      LocalModeKey(typed, key);
    } else if (key >= kKeyPrgAtt1 && key <= kKeyPrgAtt3) {
      InsertPrefix(typed, key);
      consumed = false;
    } else {
      if (OperatingMode == kCharMode)
        consumed = CharacterModeKey(typed, key);
      else if (OperatingMode == kBlockMode)
        consumed = BlockModeKey(typed, key);
      else if (OperatingMode == kEchoMode)
        consumed = EchoModeKey(typed, key);
      else
        return false;
      if (!consumed) InsertPrefix(typed, key);
    }
  }
  // A raised or lowered digit that nothing sends and nothing runs locally
  // ends here, its key with its own string back; one queued to run ends
  // when it is shown.
  if (consumed && pendingDigitKey_ == key && key > 0 && localCharsPending_ == 0) DropRaisedDigit();
  return consumed;
}

void Term3151Ex::LocalModeKey(char16_t character, int32_t key) {
  if (key == 0) {
    ExecuteTypedLocally(character);
    return;
  }
  if (PrintKeyOf(key) || SendKeyOf(key) || key == kKeyReset) return;
  if (FunctionKey(key) && !FunctionKeyProgrammed(key)) return;
  ExecuteKeyLocally(key);
}

namespace {

const ModeRow& RowOf(int32_t key, bool programmed) {
  if (SendKeyOf(key)) return kSendRow;
  if (PrintKeyOf(key)) return kPrintRow;
  if (key == kKeyDel) return kDelRow;
  if (key == kKeyReset) return kResetRow;
  if (FunctionKey(key)) return programmed ? kProgrammedRow : kFunctionRow;
  return kOtherRow;
}

}  // namespace

bool Term3151Ex::CharacterModeKey(char16_t character, int32_t key) {
  if (key == 0) {
    ExecuteTypedLocally(character);
    return false;
  }
  const KeyAction action = RowOf(key, FunctionKeyProgrammed(key)).character;
  switch (action) {
    case KeyAction::kPrintKey: return !printKeysEnabled_;
    case KeyAction::kReset: PartialReset(); return true;
    case KeyAction::kLocal: ExecuteKeyLocally(key); return true;
    case KeyAction::kLocalAndSend: ExecuteKeyLocally(key); return false;
    default: return false;
  }
}

bool Term3151Ex::BlockModeKey(char16_t character, int32_t key) {
  if (key == 0) {
    if (insertMode_)
      InsertTypedCharacter(character);
    else
      ExecuteTypedLocally(character);
    return true;
  }
  if (SendKeyOf(key) && SendDataFormat == 1) {
    // <AID><LTA>: the key's string goes at once, ending in the turnaround
    // character.
    if (const std::optional<std::u16string_view> text = KeyText(key); text && !text->empty()) {
      std::u16string sent(*text);
      sent.back() = TurnaroundChar();
      session_.SendChars(sent.data(), sent.size(), EmulSession::kSourceAnswer);
    }
    return true;
  }
  switch (RowOf(key, FunctionKeyProgrammed(key)).block) {
    case KeyAction::kBeep: session_.Beep(); return true;
    case KeyAction::kConsume: return true;
    case KeyAction::kResetAndSend: PartialReset(); return false;
    case KeyAction::kLocal: ExecuteKeyLocally(key); return true;
    default: return false;
  }
}

bool Term3151Ex::EchoModeKey(char16_t, int32_t key) {
  if (!FunctionKey(key)) EndRaisedDigit();
  if (key == 0) return false;
  switch (RowOf(key, FunctionKeyProgrammed(key)).echo) {
    case KeyAction::kResetAndSend: PartialReset(); return false;
    case KeyAction::kLocal: ExecuteKeyLocally(key); return true;
    default: return false;
  }
}

void Term3151Ex::InsertPrefix(char16_t character, int32_t key) {
  if (!insertMode_ || OperatingMode == kBlockMode) return;
  bool printable = false;
  if (key == 0) {
    printable = character >= u' ' && character != kNoCharacter;
  } else if (const std::optional<std::u16string_view> text = KeyText(key)) {
    printable = text->size() == 1 && (*text)[0] >= u' ';
  }
  if (!printable) return;
  AppendOutput(u"\x1bP \b");
  FlushOutput(kToHost);
}

}  // namespace ql::term3151
