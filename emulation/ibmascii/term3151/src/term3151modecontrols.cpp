// The host's mode switches and function keys: the keyboard lock (ESC :
// and ESC ;), NUL as a space, the print keys, the Reset key's string, the
// function keys the host programs (ESC ! = k m text ESC =) and resets
// (ESC t k, ESC SP t), and the cursor's shape (ESC F c).
#include <string>

#include "emulbase/emulsession.h"
#include "term3151/term3151ex.h"
#include "term3151/term3151keys.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kEscape = 0x1B;
// A programmed key's text holds at most this many characters.
constexpr size_t kProgramText = 64;

void TakeProgramChar(EmulSession& session, uint8_t byte) {
  if (auto* terminal = dynamic_cast<Term3151Ex*>(session.Emulation())) terminal->NextProgramChar(byte);
}

}  // namespace

// ---- the keyboard lock ---------------------------------------------------------------------

void Term3151Ex::OnLockKeyboard() {
  if (hostKeyboardLock_) return;
  hostKeyboardLock_ = true;
  WriteStatus(kStatusMessage, u"KEYS LOCKED");
}

void Term3151Ex::OnUnlockKeyboard() {
  // A read's lock waits for ESC S.
  if (readKeyboardLock_ || !hostKeyboardLock_) return;
  hostKeyboardLock_ = false;
  ClearStatusField(kStatusMessage);
}

// ---- modes ------------------------------------------------------------------------------------

void Term3151Ex::OnNulAsSpaceOn() { SetNulAsSpace(true); }

void Term3151Ex::OnNulAsSpaceOff() { SetNulAsSpace(false); }

void Term3151Ex::OnPrintKeysOn() { printKeysEnabled_ = true; }

void Term3151Ex::OnPrintKeysOff() { printKeysEnabled_ = false; }

void Term3151Ex::OnResetKeyStringOn() {
  resetKeyString_ = true;
  const char16_t text[] = {kEscape, u'!', u'z', static_cast<char16_t>(TurnaroundCh & 0xFF)};
  session_.StoreKeyString(kKeyReset, text, static_cast<int32_t>(std::size(text)));
}

void Term3151Ex::OnResetKeyStringOff() {
  resetKeyString_ = false;
  session_.RemoveKeyString(kKeyReset);
}

// ---- function keys ------------------------------------------------------------------------------

void Term3151Ex::OnProgramKey(const ControlParameters& parameters) {
  programKey_ = {};
  programKey_.index = parameters.Character(0) - u'!';
  programKey_.active = true;
  session_.SetNextCharHook(&TakeProgramChar);
}

void Term3151Ex::NextProgramChar(uint8_t byte) {
  if (!programKey_.active) return;
  const auto keep = [this](char16_t c) {
    if (programKey_.text.size() < kProgramText) programKey_.text += c;
  };
  if (programKey_.escapeSeen) {
    programKey_.escapeSeen = false;
    if (byte == u'=') {
      FinishProgramKey();
      return;
    }
    keep(kEscape);
    keep(byte);
  } else if (byte == kEscape) {
    // Held back until the next character says whether it ends the text.
    programKey_.escapeSeen = true;
  } else {
    keep(byte);
  }
  session_.SetNextCharHook(&TakeProgramChar);
}

void Term3151Ex::FinishProgramKey() {
  programKey_.active = false;
  const int32_t index = programKey_.index;
  if (index >= 0 && index < kFunctionKeys) {
    // Kept byte for byte: a host text sends its bytes and never runs
    // locally, so neither form marks the key as programmed.
    session_.StoreKeyString(kKeyF1 + index, programKey_.text.data(), static_cast<int32_t>(programKey_.text.size()));
    programmedKeys_ &= ~(uint32_t{1} << index);
  }
  programKey_.text.clear();
}

void Term3151Ex::OnResetKey(const ControlParameters& parameters) {
  const int32_t index = parameters.Character(0) - u'A';
  if (index < 0 || index >= kFunctionKeys) return;
  session_.RemoveKeyString(kKeyF1 + index);
  programmedKeys_ &= ~(uint32_t{1} << index);
}

void Term3151Ex::OnResetAllKeys() {
  for (int32_t index = 0; index < kFunctionKeys; ++index) session_.RemoveKeyString(kKeyF1 + index);
  programmedKeys_ = 0;
}

// ---- the cursor's shape -------------------------------------------------------------------------------

void Term3151Ex::OnCursorShape(const ControlParameters& parameters) {
  const auto c = static_cast<uint8_t>(parameters.Character(0));
  CursorDetailsRecord details{};
  screen_.ReadCursorDetails(details);
  details.visible = (c & 0x01) == 0 ? 1 : 0;
  details.blink = (c & 0x04) != 0 ? 1 : 0;
  details.shape = (c & 0x02) != 0 ? 3 : 1;
  screen_.SetCursorDetails(details);
}

}  // namespace ql::term3151
