// A key press: the backspace check, its local function, LOCAL, what each
// operating mode does with the key, and the INSERT prefix.
#include <algorithm>
#include <iterator>

#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {
namespace {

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
      using ModeKey = bool (Term3151Ex::*)(char16_t character, int32_t key);
      struct Mode {
        int32_t mode;
        ModeKey key;
      };
      static constexpr Mode kModes[] = {{kCharMode, &Term3151Ex::CharacterModeKey},
                                        {kBlockMode, &Term3151Ex::BlockModeKey},
                                        {kEchoMode, &Term3151Ex::EchoModeKey}};
      const Mode* mode = std::find_if(std::begin(kModes), std::end(kModes),
                                      [&](const Mode& m) { return m.mode == OperatingMode; });
      // Another mode value sends every key unchanged.
      if (mode == std::end(kModes)) return false;
      consumed = (this->*mode->key)(typed, key);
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

const Term3151Ex::ModeKeyRow& Term3151Ex::ModeKeyRowOf(int32_t key, bool programmed) {
  static constexpr ModeKeyAction kSend = [](Term3151Ex&, int32_t) { return false; };
  static constexpr ModeKeyAction kConsume = [](Term3151Ex&, int32_t) { return true; };
  static constexpr ModeKeyAction kLocal = [](Term3151Ex& t, int32_t k) { return t.ExecuteKeyLocally(k), true; };
  static constexpr ModeKeyAction kLocalAndSend = [](Term3151Ex& t, int32_t k) {
    return t.ExecuteKeyLocally(k), false;
  };
  static constexpr ModeKeyAction kBeep = [](Term3151Ex& t, int32_t) { return t.session_.Beep(), true; };
  // The print keys printed already, as their local function; the host gets
  // their string while the print keys are off.
  static constexpr ModeKeyAction kPrintKey = [](Term3151Ex& t, int32_t) { return !t.printKeysEnabled_; };
  static constexpr ModeKeyAction kReset = [](Term3151Ex& t, int32_t) { return t.PartialReset(), true; };
  static constexpr ModeKeyAction kResetAndSend = [](Term3151Ex& t, int32_t) { return t.PartialReset(), false; };

  static constexpr ModeKeyRow kSendRow{kSend, kLocal, kSend};
  static constexpr ModeKeyRow kPrintRow{kPrintKey, kConsume, kSend};
  static constexpr ModeKeyRow kDelRow{kLocalAndSend, kBeep, kSend};
  static constexpr ModeKeyRow kFunctionRow{kSend, kSend, kSend};
  static constexpr ModeKeyRow kProgrammedRow{kLocal, kLocal, kLocal};
  // Reset gets here only while it has its string.
  static constexpr ModeKeyRow kResetRow{kReset, kResetAndSend, kResetAndSend};
  static constexpr ModeKeyRow kOtherRow{kLocalAndSend, kLocal, kSend};
  if (SendKeyOf(key)) return kSendRow;
  if (PrintKeyOf(key)) return kPrintRow;
  if (key == kKeyDel) return kDelRow;
  if (key == kKeyReset) return kResetRow;
  if (FunctionKey(key)) return programmed ? kProgrammedRow : kFunctionRow;
  return kOtherRow;
}

bool Term3151Ex::CharacterModeKey(char16_t character, int32_t key) {
  if (key == 0) {
    ExecuteTypedLocally(character);
    return false;
  }
  return ModeKeyRowOf(key, FunctionKeyProgrammed(key)).character(*this, key);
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
  return ModeKeyRowOf(key, FunctionKeyProgrammed(key)).block(*this, key);
}

bool Term3151Ex::EchoModeKey(char16_t, int32_t key) {
  if (!FunctionKey(key)) EndRaisedDigit();
  if (key == 0) return false;
  return ModeKeyRowOf(key, FunctionKeyProgrammed(key)).echo(*this, key);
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
