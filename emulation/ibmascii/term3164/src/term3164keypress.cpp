// A key press: its local functions, the digit keys, LOCAL, what each
// operating mode does with the key, and the INSERT prefix.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term3164/term3164ex.h"

namespace ql::term3164 {
namespace {

// What an operating mode does with a key that is not consumed before.
enum class KeyAction : uint8_t { kSend, kConsume, kLocal, kLocalAndSend, kBeep };

// One class of key and its action in character, block and echo mode. FilterKey picks the row by
// key and then the column by OperatingMode.
struct ModeRow {
  KeyAction character;
  KeyAction block;
  KeyAction echo;
};

constexpr ModeRow kPrintRow{KeyAction::kConsume, KeyAction::kConsume, KeyAction::kSend};
// DEL is refused with a beep in block mode; in character mode it acts locally and still goes on to
// the host.
constexpr ModeRow kDelRow{KeyAction::kLocalAndSend, KeyAction::kBeep, KeyAction::kSend};
constexpr ModeRow kClearRow{KeyAction::kLocalAndSend, KeyAction::kLocalAndSend, KeyAction::kSend};
constexpr ModeRow kSendAidRow{KeyAction::kSend, KeyAction::kSend, KeyAction::kSend};
// Differs from kSendAidRow in block mode alone, where the send key is carried out locally and
// consumed.
constexpr ModeRow kSendTextRow{KeyAction::kSend, KeyAction::kLocal, KeyAction::kSend};
constexpr ModeRow kFunctionRow{KeyAction::kSend, KeyAction::kSend, KeyAction::kSend};
constexpr ModeRow kLocalFunctionRow{KeyAction::kLocal, KeyAction::kLocal, KeyAction::kConsume};
constexpr ModeRow kOtherRow{KeyAction::kLocalAndSend, KeyAction::kLocal, KeyAction::kSend};

bool SendKeyOf(int32_t key) { return key == kKeySend || key == kKeySendLine || key == kKeySendMsg; }
bool PrintKeyOf(int32_t key) { return key == kKeyPrint || key == kKeyPrintLine || key == kKeyPrintMsg; }

}  // namespace

// Returns true when the key is used up here and false when it is still to be sent. The order of
// the tests matters: local functions come first, then unchanged digits, then LOCAL, and the mode
// table sees what is left.
bool Term3164Ex::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key <= 0 && event.character == kNoCharacter) return false;
  // From here on 0 stands for a plain typed character without a key number, which the branches
  // below test for.
  if (key < 0) key = 0;
  if (LocalKeyFunction(key)) return true;

  // An unchanged digit key sends its typed character in every mode.
  if (DigitKey(key)) {
    const char16_t digit = static_cast<char16_t>(u'0' + key - kKeyDigit0);
    const std::optional<std::u16string_view> text = KeyText(key);
    // A digit key whose text was changed, say to a longer string, falls through and is treated
    // like other keys. A key without text counts as unchanged.
    if (!text || *text == std::u16string_view(&digit, 1)) {
      const char16_t typed = event.character == kNoCharacter || event.character == 0 ? digit : event.character;
      session_.SendChars(&typed, 1, EmulSession::kSourceKeyCharacter);
      return true;
    }
  }

  if (localMode_) {
    if (PrintKeyOf(key) || SendKeyOf(key) || key == kKeyReset) return true;
    // Function keys count from 1, so kKeyF1 + 4 is tested as 5. In LOCAL a function key that is
    // not set to local is swallowed.
    if (FunctionKey(key) && !FunctionKeyLocal(key - kKeyF1 + 1)) return true;
    if (key == 0) {
      const char16_t typed = event.character;
      QueueLocalInput(&typed, 1);
    } else {
      ExecuteKeyLocally(key);
    }
    return true;
  }
  // These keys leave before the mode table and before the INSERT prefix, so neither applies to
  // them.
  if (key == kKeyPrgAtt1 || key == kKeyPrgAtt2 || key == kKeyPrgAtt3) return false;

  const ModeRow* row = &kOtherRow;
  if (PrintKeyOf(key))
    row = &kPrintRow;
  else if (key == kKeyDel)
    row = &kDelRow;
  else if (key == kKeyClear)
    row = &kClearRow;
  else if (SendKeyOf(key))
    row = SendDataFormat == 1 ? &kSendAidRow : &kSendTextRow;
  else if (FunctionKey(key))
    row = FunctionKeyLocal(key - kKeyF1 + 1) ? &kLocalFunctionRow : &kFunctionRow;

  // An operating mode other than the three tested below leaves the key to be sent.
  KeyAction action = KeyAction::kSend;
  if (OperatingMode == kCharacterMode)
    action = row->character;
  else if (OperatingMode == kBlockMode)
    action = row->block;
  else if (OperatingMode == kEchoMode)
    action = row->echo;
  if (OperatingMode == kEchoMode && !FunctionKey(key) && (superscript_ || subscript_)) {
    superscript_ = subscript_ = false;
    ClearStatus(kFieldCheckColumn, kFieldCheckLastColumn);
  }

  bool consumed = false;
  switch (action) {
    case KeyAction::kSend: break;
    case KeyAction::kConsume: consumed = true; break;
    case KeyAction::kBeep:
      session_.Beep();
      consumed = true;
      break;
    case KeyAction::kLocal:
    case KeyAction::kLocalAndSend:
      if (key == 0) {
        const char16_t typed = event.character;
        QueueLocalInput(&typed, 1);
      } else {
        ExecuteKeyLocally(key);
      }
      // With kLocalAndSend the key has acted on the page but stays unconsumed, so it also reaches
      // the INSERT test below.
      consumed = action == KeyAction::kLocal;
      break;
  }
  if (consumed || !insertMode_) return consumed;

  // INSERT: ESC P goes before a printable character.
  bool printable = false;
  if (key == 0) {
    printable = event.character >= u' ' && event.character != kNoCharacter;
  } else if (const std::optional<std::u16string_view> text = KeyText(key)) {
    // The size test guards the index against an empty text. It also keeps sequences out: Up
    // Arrow's ESC A has two characters and gets no prefix.
    printable = text->size() == 1 && (*text)[0] >= u' ' && (*text)[0] <= 0x7F;
  }
  // The prefix is transmitted now, ahead of the key itself, which the false result leaves to be
  // sent.
  if (printable) TransmitLiteral(u"\x1bP", kToHost, true);
  return false;
}

}  // namespace ql::term3164
