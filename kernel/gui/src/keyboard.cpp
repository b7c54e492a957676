/*
 * Turns the window's key messages into key press records and offers the presses to the session.
 * ProcessKeyMsg notes when Shift was last released, reads the keys held now and has MakeKeyPress
 * build the record, which TranslateKeypad adjusts for the keypad. Key-down messages then go
 * through HandleKeypress, where the emulation may map the key to one of its own before the session
 * gets it. The time of the last Shift release is the state carried from one message to the next.
 */
#include "gui/keyboard.h"

#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {
namespace {

// The tag of key presses typed on the keyboard.
constexpr int32_t kKeyboardTag = 5;
// The emulation's event flag for key presses.
constexpr uint32_t kEventFlagKeyPresses = 1;
// A keypad key this soon after a Shift release counts as shifted.
constexpr DWORD kShiftRestoreMs = 100;

struct KeypadKey {
  int onCode;
  char16_t onCharacter;  // 0: none
  int offCode;
};

// The keypad keys that Num Lock switches, by their virtual key (either
// form) when not extended.
bool KeypadDigit(int virtualKey, KeypadKey& key) {
  // Either form finds the row: 0x24 and 0x67 both give 0x67 with '7' under Num Lock, and 0x24
  // without a character otherwise.
  static constexpr struct {
    int navigation;
    int digit;
    char16_t character;
  } kKeys[] = {{0x0C, 0x65, u'5'}, {0x21, 0x69, u'9'}, {0x22, 0x63, u'3'}, {0x23, 0x61, u'1'},
               {0x24, 0x67, u'7'}, {0x25, 0x64, u'4'}, {0x26, 0x68, u'8'}, {0x27, 0x66, u'6'},
               {0x28, 0x62, u'2'}, {0x2D, 0x60, u'0'}, {0x2E, 0x6E, u'.'}};
  for (const auto& entry : kKeys) {
    if (virtualKey != entry.navigation && virtualKey != entry.digit) continue;
    key = KeypadKey{entry.digit, entry.character, entry.navigation};
    return true;
  }
  return false;
}

// Replaces the record's code and character by the keypad's: true for a
// keypad key.
bool TranslateKeypad(KeyPressRecord& record, int virtualKey, bool extended, bool shiftJustReleased) {
  // Num Lock is read from the record, so the caller must set that bit before the call.
  const bool numLock = (record.shiftState & kShiftStateNumLock) != 0;
  KeypadKey key{};
  // The separate navigation keys send the same virtual keys with the extended bit, and must not
  // turn into digits.
  if (!extended && KeypadDigit(virtualKey, key)) {
    record.virtualKey = static_cast<uint16_t>(numLock ? key.onCode : key.offCode);
    record.character = numLock ? static_cast<int16_t>(key.onCharacter) : kNoKeyCharacter;
    // Shift with a keypad key under Num Lock comes as a Shift release
    // first: the key is still shifted.
    if (numLock && shiftJustReleased) record.shiftState |= kShiftStateShift;
    return true;
  }
  switch (virtualKey) {
    case VK_RETURN:
      // The main Enter key is not extended and keeps the code and character it came with.
      if (!extended) return false;
      record.virtualKey = kPcKeyExtended | VK_RETURN;
      record.character = u'\n';
      return true;
    case VK_MULTIPLY:
    case VK_ADD:
    case VK_SUBTRACT:
      record.character = static_cast<int16_t>(virtualKey == VK_MULTIPLY ? u'*' : virtualKey == VK_ADD ? u'+' : u'-');
      return true;
    case VK_DIVIDE:
      record.virtualKey = kPcKeyExtended | VK_DIVIDE;
      record.character = u'/';
      return true;
    case VK_NUMLOCK:
      record.character = kNoKeyCharacter;
      return true;
    default:
      return false;
  }
}

// The code of a modifier key itself, which takes no modifier bits: a Shift press is not
// Shift+Shift.
bool IsModifierCode(uint16_t code) {
  switch (code) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case kPcKeyExtended | VK_SHIFT:
    case kPcKeyExtended | VK_CONTROL:
    case kPcKeyExtended | VK_MENU:
      return true;
    default:
      return false;
  }
}

}  // namespace

// GetKeyState gives a negative value for a key that is down, and the low bit is the toggle state
// of a lock key.
HeldKeys HeldKeys::Now() {
  HeldKeys held;
  held.shift = GetKeyState(VK_SHIFT) < 0;
  held.ctrl = GetKeyState(VK_CONTROL) < 0;
  held.alt = GetKeyState(VK_MENU) < 0;
  held.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
  held.numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
  held.scrollLock = (GetKeyState(VK_SCROLL) & 1) != 0;
  return held;
}

KeyPressRecord MakeKeyPress(UINT message, int virtualKey, LPARAM lParam, int32_t character, const HeldKeys& held,
                            bool shiftJustReleased) {
  // Ctrl+Break is Pause with Ctrl, at Pause's scan code.
  if (message == WM_KEYDOWN && virtualKey == VK_CANCEL) {
    virtualKey = VK_PAUSE;
    // The old scan code is cleared first, since bits of it would survive the OR: 0x46 | 0x45 is
    // 0x47.
    lParam = (lParam & ~(0xFFLL << kKeyScanShift) & ~kKeyExtendedBit) | (0x45LL << kKeyScanShift);
  }
  KeyPressRecord record{};
  record.virtualKey = static_cast<uint16_t>(virtualKey);
  record.character = character < 0 ? kNoKeyCharacter : static_cast<int16_t>(character);
  // A release has the previous-state bit set too, so the transition bit is tested first; otherwise
  // releases would count as repeats.
  record.action = (lParam & kKeyTransitionBit)  ? kKeyActionUp
                  : (lParam & kKeyPreviousBit) ? kKeyActionRepeat
                                               : kKeyActionDown;
  // Collected apart from the code, because TranslateKeypad may replace the whole virtual key.
  uint16_t modifiers = 0;
  if (held.shift) {
    record.shiftState |= kShiftStateShift;
    modifiers |= kPcKeyShift;
  }
  if (held.ctrl) {
    record.shiftState |= kShiftStateCtrl;
    modifiers |= kPcKeyCtrl;
  }
  if (held.alt) {
    record.shiftState |= kShiftStateAlt;
    modifiers |= kPcKeyAlt;
  }
  if (held.numLock) record.shiftState |= kShiftStateNumLock;
  const bool extended = (lParam & kKeyExtendedBit) != 0;
  // TranslateKeypad may have added Shift to the state after held.shift was read as up; the code's
  // modifiers must then follow.
  if (TranslateKeypad(record, virtualKey, extended, shiftJustReleased) && (record.shiftState & kShiftStateShift))
    modifiers |= kPcKeyShift;
  if (held.capsLock) record.shiftState |= kShiftStateCapsLock;
  if (held.scrollLock) record.shiftState |= kShiftStateScrollLock;
  // Num Lock is never extended, although its messages say so.
  if (record.virtualKey != VK_NUMLOCK && extended) record.virtualKey |= kPcKeyExtended;
  // Compared after the extended bit is in, which is why IsModifierCode lists both forms of each
  // key.
  if (!IsModifierCode(record.virtualKey)) record.virtualKey |= modifiers;
  const int scanCode = static_cast<int>((lParam >> kKeyScanShift) & 0x7F);
  // Both Shift keys send VK_SHIFT; scan code 0x36 is the right one.
  if (record.virtualKey == VK_SHIFT && scanCode == 0x36) record.virtualKey = kPcKeyRightShift;
  return record;
}

bool Keyboard::ProcessKeyMsg(UINT message, int virtualKey, LPARAM lParam, int32_t character) {
  session_.TraceLog()->Print(3, kTraceKeyboard, u"Keyboard::ProcessKeyMsg(%s, Key=%d(0x%x), lp=0x%x, ch=0x%x)",
                             message == WM_KEYDOWN      ? u"WM_KEYDOWN"
                             : message == WM_KEYUP      ? u"WM_KEYUP"
                             : message == WM_SYSKEYDOWN ? u"WM_SYSKEYDOWN"
                             : message == WM_SYSKEYUP   ? u"WM_SYSKEYUP"
                                                        : u"WM_CHAR",
                             virtualKey, virtualKey, static_cast<uint32_t>(lParam), character);
  const DWORD now = GetTickCount();
  // Unsigned subtraction survives the wrap of the tick count: a release at 0xFFFFFFF0 and a key at
  // 0x10 are 32 ms apart.
  const bool shiftJustReleased = now - lastShiftRelease_ < kShiftRestoreMs;
  if (message == WM_KEYUP && virtualKey == VK_SHIFT) lastShiftRelease_ = now;
  KeyPressRecord record = MakeKeyPress(message, virtualKey, lParam, character, HeldKeys::Now(), shiftJustReleased);
  // Releases and characters go no further and are reported as not handled.
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
  return HandleKeypress(record);
}

bool Keyboard::HandleKeypress(KeyPressRecord& record) {
  EmulLink& emulation = session_.Emulation();
  // Without a key mapper the emulation key stays 0, as MakeKeyPress left it.
  if (emulation.EmKeyMapMngr) {
    uint64_t emulationKey = 0;
    emulation.EmKeyMapMngr(emulation.Handle, kKeyMapRequestEmulationKey, record.virtualKey, nullptr, &emulationKey);
    record.emulationKey = static_cast<uint16_t>(emulationKey);
  }
  session_.TraceLog()->Print(3, kTraceKeyboard,
                             u"Keyboard::HandleKeypress : mapped to vkey : vkey = %d(0x%x), emkey = %d",
                             record.virtualKey, record.virtualKey, record.emulationKey);
  // An emulation that does not take key presses leaves the selection alone too.
  if (!emulation.EventFlag(kEventFlagKeyPresses)) return false;
  // A first press that types something ends the selection.
  if (record.action == kKeyActionDown && (record.character != kNoKeyCharacter || record.emulationKey != 0))
    session_.CancelSelection();
  // Any result but TE_KEYNOTUSED, an error included, counts as handled.
  return session_.InsertKbdPress(&record, 1, kKeyboardTag) != TE_KEYNOTUSED;
}

}  // namespace ql
