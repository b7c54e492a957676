// What the engine does with keys before the base's key map and key strings:
// the keyboard lock, compose, the keys it handles itself, typed characters
// beyond the byte range and the direct numeric keypad; and local echo.
#include <string>

#include "emulbase/codepage.h"
#include "emulbase/emulsession.h"
#include "kernelbinding/kernelinterface.h"
#include "vtengine/vt.h"

namespace ql {

namespace {

constexpr uint16_t kNumLock = 0x90;
constexpr uint16_t kKeypadDivide = 0x406F;

// The character a numeric-keypad key types; 0 for other keys.
char16_t KeypadCharacter(uint16_t pcKey) {
  if (pcKey >= 0x60 && pcKey <= 0x69) return static_cast<char16_t>(u'0' + (pcKey - 0x60));
  switch (pcKey) {
    case 0x6A:
      return u'*';
    case 0x6B:
      return u'+';
    case 0x6D:
      return u'-';
    case 0x6E:
      return u'.';
    case kKeypadDivide:
      return u'/';
    default:
      return 0;
  }
}

}  // namespace

bool VT::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (profile_.scancodes) return ScancodeFilterKey(event, emulationKey);
  if (event.character == ql::kNoCharacter && emulationKey == 0) return false;
  if (KeyboardLocked && KeyboardLockDrops(event)) return true;
  const bool composed = profile_.features.compose && Compose && ComposeStep(event, emulationKey);
  if (emulationKey == 0 && event.character != ql::kNoCharacter && SentEncoded(event.character)) {
    SendTypedWideCharacter(event.character);
    return true;
  }
  if (composed) return true;
  if (LocalKeyAction(emulationKey)) return true;
  return emulationKey != 0 && NoNumericKeyMap && KeypadApp == 0 && DirectKeypad(event);
}

// With MacrosBypassKbLock, the characters of key strings that macros and
// scripts type pass the lock.
bool VT::KeyboardLockDrops(const PcKeyEvent& event) const {
  return !(profile_.features.macrosBypassKeyboardLock && MacrosBypassKbLock && event.type == ql::kKeyTypedChar);
}

bool VT::ComposeStep(const PcKeyEvent& event, int32_t emulationKey) {
  if (emulationKey != 0 && emulationKey == profile_.localKeys.compose) {
    composer_.Begin();
    return true;
  }
  const ql::vt::Composer::Step step = composer_.Take(event.pcKey, SuppCharSet);
  switch (step.outcome) {
    case ql::vt::Composer::Outcome::kPassed:
      return false;
    case ql::vt::Composer::Outcome::kKept:
      break;
    case ql::vt::Composer::Outcome::kComposed:
      Session().SendChar(step.character, EmulSession::kSourceAnswer);
      break;
    case ql::vt::Composer::Outcome::kNoMatch:
      Session().Beep();
      break;
  }
  return true;
}

bool VT::LocalKeyAction(int32_t emulationKey) {
  const ql::vt::VtLocalKeys& keys = profile_.localKeys;
  if (emulationKey == 0) return false;
  if (emulationKey == keys.holdScreen) {
    kernel_.Call(kernel_.ExpPauseSession, 0, uint64_t{0});
  } else if (emulationKey == keys.answerback) {
    if (!answerback_.empty()) Session().SendRaw(answerback_.data(), answerback_.size(), EmulSession::kSourceAnswer);
  } else if (emulationKey == keys.printScreen) {
    PrintScreen();
  } else if (emulationKey == keys.ctrlPrintScreen) {
    SetAutoPrint(!autoPrint_);
  } else if (emulationKey == keys.breakKey) {
    Session().SendBreak(0, 0);
  } else {
    return false;
  }
  return true;
}

bool VT::DirectKeypad(const PcKeyEvent& event) {
  if (event.pcKey == kNumLock) return true;
  const char16_t character = KeypadCharacter(event.pcKey);
  if (character == 0) return false;
  Session().SendChar(character, EmulSession::kSourceKeyCharacter);
  return true;
}

// Characters with no single byte of their own go out encoded: those
// beyond Latin-1 always, and every one beyond ASCII in UTF-8 mode.
bool VT::SentEncoded(char16_t character) const {
  return character > 0xFF || (Inputmode == kInputModeUtf8 && character >= 0x80);
}

void VT::SendTypedWideCharacter(char16_t character) {
  const std::string bytes = ql::EncodeInCodePage(character, Inputmode == kInputModeUtf8 ? ql::kUtf8CodePage : CodePage);
  if (!bytes.empty())
    Session().SendBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), EmulSession::kSourceAnswer);
}

// Local echo: what is typed goes to the host and is shown as if the host had
// sent it, except while host data goes to the printer.
int32_t VT::TranslateOutChar(char16_t character, int32_t source) {
  if (LocalEcho && !printerController_ && source <= EmulSession::kSourceKeyString)
    Session().QueueInputChar(character);
  return character;
}

}  // namespace ql
