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

// A key the terminal takes itself, and what it does.
struct KeyAction {
  int32_t key;
  void (VIPEx::*action)();
};

// While the keyboard is locked: these five act, every other key rings.
constexpr KeyAction kLockedKeys[] = {
    {kKeyAutoLf, &VIPEx::ToggleAutoLfWithBell}, {kKeyLocal, &VIPEx::ToggleLocalMode},
    {kKeyBreak, &VIPEx::SendBreak},             {kKeyResetError, &VIPEx::ClearError},
    {kKeyResetToInitialState, &VIPEx::TerminalReset},
};

// While it is free (Return aside, which transmits only in text mode with
// TransmitOnReturn): the keys without a string to send.
constexpr KeyAction kFreeKeys[] = {
    {kKeyAutoLf, &VIPEx::ToggleAutoLf},
    {kKeyLocal, &VIPEx::ToggleLocalMode},
    {kKeyBreak, &VIPEx::SendBreak},
    {kKeyControlTransmit, &VIPEx::ControlTransmit},
};

template <size_t N>
const KeyAction* FindKey(const KeyAction (&table)[N], int32_t key) {
  for (const KeyAction& entry : table)
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace

void VIPEx::ToggleAutoLf() {
  Active().AutoLF = !Active().AutoLF;
  SetAutoLf(Active().AutoLF);
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::ToggleAutoLfWithBell() {
  ToggleAutoLf();
  Bell();
}

void VIPEx::ToggleLocalMode() {
  SetLocalMode(!localMode_);
  Bell();
  RefreshStatus(VipStatusLine::kIndicators);
}

void VIPEx::SendBreak() { Session().SendBreak(0, 0); }

void VIPEx::ControlTransmit() {
  if (InCharacterMode()) Transmit();
}

bool VIPEx::FilterKey(PcKeyEvent& event, int32_t key) {
  const bool typed = key <= 0;
  if (typed && event.character == kNoCharacter) return false;
  // What was typed before the key is on the page before it acts.
  if (!InCharacterMode() || LocalMode() || !Active().Echoplex) Session().TakeQueuedInput();
  if (KeyboardLocked()) {
    if (const KeyAction* entry = FindKey(kLockedKeys, key))
      (this->*entry->action)();
    else
      Bell();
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
  const KeyAction* entry = FindKey(kFreeKeys, key);
  if (!entry) return false;
  (this->*entry->action)();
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
