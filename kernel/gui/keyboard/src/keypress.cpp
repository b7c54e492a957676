#include "guikeyboard/keypress.h"

namespace ql {
namespace {

// Pause's scan code; Break's is 0x46, extended.
constexpr LPARAM kPauseScan = 0x45;

struct KeypadKey {
  int navigation;      // the code without Num Lock
  int digit;           // the code with it
  char16_t character;  // what it types with it
};

// The keypad keys that Num Lock switches, found by either code when not
// extended: the grey block's keys are extended.
const KeypadKey* FindKeypadDigit(int virtualKey) {
  static constexpr KeypadKey kKeys[] = {{0x0C, 0x65, u'5'}, {0x21, 0x69, u'9'}, {0x22, 0x63, u'3'}, {0x23, 0x61, u'1'},
                                        {0x24, 0x67, u'7'}, {0x25, 0x64, u'4'}, {0x26, 0x68, u'8'}, {0x27, 0x66, u'6'},
                                        {0x28, 0x62, u'2'}, {0x2D, 0x60, u'0'}, {0x2E, 0x6E, u'.'}};
  for (const KeypadKey& key : kKeys)
    if (virtualKey == key.navigation || virtualKey == key.digit) return &key;
  return nullptr;
}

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

void BreakAsPause(UINT message, int& virtualKey, LPARAM& lParam) {
  if (message != WM_KEYDOWN || virtualKey != VK_CANCEL) return;
  virtualKey = VK_PAUSE;
  lParam = (lParam & ~(0xFFLL << kKeyScanShift) & ~kKeyExtendedBit) | (kPauseScan << kKeyScanShift);
}

bool TranslateKeypad(KeyPressRecord& record, int virtualKey, bool extended, bool shiftJustReleased) {
  const bool numLock = (record.shiftState & kShiftStateNumLock) != 0;
  if (const KeypadKey* key = extended ? nullptr : FindKeypadDigit(virtualKey)) {
    record.virtualKey = static_cast<uint16_t>(numLock ? key->digit : key->navigation);
    record.character = numLock ? static_cast<int16_t>(key->character) : kKeyPressNoCharacter;
    // Shift with a keypad key under Num Lock may come as a Shift release
    // first: the key is still shifted.
    if (numLock && shiftJustReleased) record.shiftState |= kShiftStateShift;
    return true;
  }
  switch (virtualKey) {
    case VK_RETURN:
      if (!extended) return false;
      record.virtualKey = kPcKeyExtended | VK_RETURN;
      record.character = u'\n';
      return true;
    case VK_MULTIPLY:
      record.character = u'*';
      return true;
    case VK_ADD:
      record.character = u'+';
      return true;
    case VK_SUBTRACT:
      record.character = u'-';
      return true;
    case VK_DIVIDE:
      record.virtualKey = kPcKeyExtended | VK_DIVIDE;
      record.character = u'/';
      return true;
    case VK_NUMLOCK:
      record.character = kKeyPressNoCharacter;
      return true;
    default:
      return false;
  }
}

KeyPressRecord MakeKeyPress(int virtualKey, LPARAM lParam, int32_t character, const HeldKeys& held,
                            bool shiftJustReleased) {
  KeyPressRecord record{};
  record.virtualKey = static_cast<uint16_t>(virtualKey);
  record.character = character < 0 ? kKeyPressNoCharacter : static_cast<int16_t>(character);
  record.action = (lParam & kKeyTransitionBit)  ? kKeyActionUp
                  : (lParam & kKeyPreviousBit) ? kKeyActionRepeat
                                               : kKeyActionDown;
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
  if (TranslateKeypad(record, virtualKey, extended, shiftJustReleased) && (record.shiftState & kShiftStateShift))
    modifiers |= kPcKeyShift;
  if (held.capsLock) record.shiftState |= kShiftStateCapsLock;
  if (held.scrollLock) record.shiftState |= kShiftStateScrollLock;
  // Num Lock is never extended, although its messages say so.
  if (record.virtualKey != VK_NUMLOCK && extended) record.virtualKey |= kPcKeyExtended;
  if (!IsModifierCode(record.virtualKey)) record.virtualKey |= modifiers;
  return record;
}

}  // namespace ql
