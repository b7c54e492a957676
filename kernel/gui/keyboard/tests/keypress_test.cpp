// Key messages as PC key events: codes, modifiers, characters and kinds,
// as the keyboard makes them (Break as Pause, the record, right Shift).
#include "guikeyboard/keypress.h"

#include <gtest/gtest.h>

#include <optional>

#include "guikeyboard/keynames.h"

namespace ql::keyboard::test {
namespace {

// A key message's lParam: scan code, extended bit and the flags.
LPARAM KeyParam(int scanCode, bool extended, bool repeat = false, bool release = false) {
  LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode) << kKeyScanShift);
  if (extended) lParam |= kKeyExtendedBit;
  if (repeat || release) lParam |= kKeyPreviousBit;
  if (release) lParam |= kKeyTransitionBit;
  return lParam;
}

struct Case {
  const char* name;
  UINT message;
  int virtualKey;
  LPARAM lParam;
  int32_t character;
  HeldKeys held;
  uint16_t code;
  std::optional<char16_t> typed;
  int32_t action = kKeyActionDown;
};

// The record of a key message, through the keyboard's steps.
KeyPressRecord Translate(UINT message, int virtualKey, LPARAM lParam, int32_t character, const HeldKeys& held,
                         bool shiftJustReleased = false) {
  BreakAsPause(message, virtualKey, lParam);
  KeyPressRecord record = MakeKeyPress(virtualKey, lParam, character, held, shiftJustReleased);
  EXPECT_EQ(TKeyNames::FilterKey(record, virtualKey, lParam), 1);
  return record;
}

HeldKeys Shift() { return HeldKeys{.shift = true}; }
HeldKeys Ctrl() { return HeldKeys{.ctrl = true}; }
HeldKeys NumLock() { return HeldKeys{.numLock = true}; }

TEST(KeyPressTest, KeyMessagesBecomePcKeyEvents) {
  const Case cases[] = {
      {"Ctrl+Break is Pause with Ctrl", WM_KEYDOWN, VK_CANCEL, KeyParam(0x46, true), -1, Ctrl(), 0x0213, {}},
      {"left Shift", WM_KEYDOWN, VK_SHIFT, KeyParam(0x2A, false), -1, Shift(), 0x0010, {}},
      {"right Shift", WM_KEYDOWN, VK_SHIFT, KeyParam(0x36, false), -1, Shift(), 0x4010, {}},
      {"Shift+A", WM_KEYDOWN, 'A', KeyParam(0x1E, false), 'A', Shift(), 0x0141, u'A'},
      {"AltGr+Q", WM_KEYDOWN, 'Q', KeyParam(0x10, false), '@', HeldKeys{.ctrl = true, .alt = true}, 0x0651, u'@'},
      {"grey Up", WM_KEYDOWN, VK_UP, KeyParam(0x48, true), -1, {}, 0x4026, {}},
      {"Ctrl+grey Up", WM_KEYDOWN, VK_UP, KeyParam(0x48, true), -1, Ctrl(), 0x4226, {}},
      {"keypad 8 without Num Lock", WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1, {}, 0x0026, {}},
      {"keypad 5 without Num Lock", WM_KEYDOWN, VK_CLEAR, KeyParam(0x4C, false), -1, {}, 0x000C, {}},
      {"keypad 5 with Num Lock", WM_KEYDOWN, 0x65, KeyParam(0x4C, false), '5', NumLock(), 0x0065, u'5'},
      {"Shift+keypad 8 with Num Lock", WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1,
       HeldKeys{.shift = true, .numLock = true}, 0x0168, u'8'},
      {"keypad Enter", WM_KEYDOWN, VK_RETURN, KeyParam(0x1C, true), '\r', {}, 0x400D, u'\n'},
      {"main Enter", WM_KEYDOWN, VK_RETURN, KeyParam(0x1C, false), '\r', {}, 0x000D, u'\r'},
      {"keypad /", WM_KEYDOWN, VK_DIVIDE, KeyParam(0x35, true), '/', {}, 0x406F, u'/'},
      {"Num Lock", WM_KEYDOWN, VK_NUMLOCK, KeyParam(0x45, true), -1, NumLock(), 0x0090, {}},
      {"a repeated", WM_KEYDOWN, 'A', KeyParam(0x1E, false, true), 'a', {}, 0x0041, u'a', kKeyActionRepeat},
      {"a released", WM_KEYUP, 'A', KeyParam(0x1E, false, false, true), -1, {}, 0x0041, {}, kKeyActionUp},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    const KeyPressRecord record = Translate(entry.message, entry.virtualKey, entry.lParam, entry.character, entry.held);
    EXPECT_EQ(record.virtualKey, entry.code);
    EXPECT_EQ(record.character, entry.typed ? static_cast<int16_t>(*entry.typed) : kKeyPressNoCharacter);
    const int32_t action = record.action;  // the record is packed
    EXPECT_EQ(action, entry.action);
    EXPECT_EQ(record.emulationKey, 0);
  }
}

TEST(KeyPressTest, ShiftStateCarriesModifiersAndLocks) {
  const HeldKeys held{.shift = true, .ctrl = true, .alt = true, .capsLock = true, .numLock = true, .scrollLock = true};
  const KeyPressRecord record = Translate(WM_KEYDOWN, 'X', KeyParam(0x2D, false), -1, held);
  const uint32_t shiftState = record.shiftState;  // the record is packed
  EXPECT_EQ(shiftState, kShiftStateShift | kShiftStateCtrl | kShiftStateAlt | kShiftStateCapsLock |
                                   kShiftStateNumLock | kShiftStateScrollLock);
  EXPECT_EQ(record.virtualKey, 0x0758);
}

TEST(KeyPressTest, AKeypadKeyRightAfterAShiftReleaseIsShifted) {
  // Shift with a keypad key under Num Lock arrives as a Shift release first.
  const KeyPressRecord restored = Translate(WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1, NumLock(), true);
  EXPECT_EQ(restored.virtualKey, 0x0168);
  EXPECT_EQ(restored.character, u'8');
  const uint32_t shiftState = restored.shiftState;  // the record is packed
  EXPECT_EQ(shiftState & kShiftStateShift, kShiftStateShift);
  // Without Num Lock nothing is restored.
  const KeyPressRecord plain = Translate(WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1, {}, true);
  EXPECT_EQ(plain.virtualKey, 0x0026);
}

TEST(KeyPressTest, CtrlBreakIsPauseAtPausesScanCode) {
  int virtualKey = VK_CANCEL;
  LPARAM lParam = KeyParam(0x46, true, true);
  BreakAsPause(WM_KEYDOWN, virtualKey, lParam);
  EXPECT_EQ(virtualKey, VK_PAUSE);
  EXPECT_EQ((lParam >> kKeyScanShift) & 0xFF, 0x45);
  EXPECT_EQ(lParam & kKeyExtendedBit, 0);
  // The count and the previous state stay.
  EXPECT_EQ(lParam & 0xFFFF, 1);
  EXPECT_EQ(lParam & kKeyPreviousBit, kKeyPreviousBit);
  // Only a key-down.
  int released = VK_CANCEL;
  LPARAM up = KeyParam(0x46, true, false, true);
  BreakAsPause(WM_KEYUP, released, up);
  EXPECT_EQ(released, VK_CANCEL);
  EXPECT_EQ(up, KeyParam(0x46, true, false, true));
}

}  // namespace
}  // namespace ql::keyboard::test
