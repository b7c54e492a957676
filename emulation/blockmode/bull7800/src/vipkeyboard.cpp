// The keys the terminal takes itself, and where typed characters and key
// strings go: through the terminal's own tables (text and form mode,
// character mode without echoplex, local mode) or to the host.
#include "blockstore/results.h"
#include "bull7800/bull7800keys.h"
#include "bull7800/vipex.h"
#include "emulbase/emulsession.h"

namespace ql::bull {
namespace {

constexpr char16_t kFirstTyped = 0x20;
constexpr char16_t kLastTyped = 0x7E;

// The keys the host may bar (ESC [ j).
bool Barrable(int32_t key) { return (key >= kKeySetAttribute && key <= kKeyCharMode) || key == kKeyEscape; }

}  // namespace

void VIPEx::ToggleAutoLf() {
  Active().AutoLF = !Active().AutoLF;
  SetAutoLf(Active().AutoLF);
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::ToggleLocalMode() {
  localMode_ = !localMode_;
  Bell();
  RefreshStatus(VipStatusLine::kIndicators);
}

bool VIPEx::FilterKey(PcKeyEvent& event, int32_t key) {
  const bool typed = key <= 0;
  if (typed && event.character == kNoCharacter) return false;
  // What was typed before the key is on the page before it acts.
  if (!InCharacterMode() || LocalMode() || !Active().Echoplex) Session().TakeQueuedInput();
  if (KeyboardLocked()) {
    if (key == kKeyAutoLf) {
      ToggleAutoLf();
      Bell();
    } else if (key == kKeyLocal) {
      ToggleLocalMode();
    } else if (key == kKeyBreak) {
      Session().SendBreak(0, 0);
    } else if (key == kKeyResetError) {
      ClearError();
    } else if (key == kKeyResetToInitialState) {
      TerminalReset();
    } else {
      Bell();
    }
    return true;
  }
  if (FunctionKeysBarred() && Barrable(key)) {
    EnterError(kInvalidCommand);
    return true;
  }
  if (typed) return !CharacterPasses(event.character);
  if (key == kKeyReturn && InTextMode() && Active().TransmitOnReturn) {
    TransmitOnReturn();
    return true;
  }
  if (key == kKeyAutoLf) {
    ToggleAutoLf();
  } else if (key == kKeyLocal) {
    ToggleLocalMode();
  } else if (key == kKeyBreak) {
    Session().SendBreak(0, 0);
  } else if (key == kKeyControlTransmit) {
    if (InCharacterMode()) Transmit();
  } else {
    return false;
  }
  return true;
}

bool VIPEx::CharacterPasses(char16_t character) {
  if (character >= kFirstTyped && character <= kLastTyped && textStartPending_) {
    textStartRow_ = CursorMemoryRow();
    textStartColumn_ = CursorMemoryColumn();
    textStartPending_ = false;
  }
  if (!InFormMode()) return true;
  block::BlockWindow* window = Window();
  const int32_t result = window ? window->CheckEntryAtCursor(character) : block::kStoreOk;
  if (result == block::kStoreOk) return true;
  if (result == block::kStoreRefused)
    Bell();
  else
    EnterError(result);
  return false;
}

int32_t VIPEx::TranslateOutChar(char16_t character, int32_t source) {
  if (source != EmulSession::kSourceTyped && source != EmulSession::kSourceKeyCharacter &&
      source != EmulSession::kSourceKeyString)
    return character;
  const bool runsHere = LocalMode() || !InCharacterMode();
  if (runsHere || !Active().Echoplex) Session().QueueInputChar(character);
  return runsHere ? kDropped : character;
}

}  // namespace ql::bull
