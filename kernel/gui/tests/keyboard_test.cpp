// Key messages as PC key events: codes, modifiers, characters and kinds.
#include "gui/keyboard.h"

#include <gtest/gtest.h>

#include <optional>

namespace ql::gui::test {
namespace {

// A key message's lParam: scan code, extended bit and the flags.
LPARAM KeyParam(int scanCode, bool extended, bool repeat = false, bool release = false) {
  // The low 1 is the message's repeat count; the scan code goes above it, from bit kKeyScanShift
  // on.
  LPARAM lParam = 1 | (static_cast<LPARAM>(scanCode) << kKeyScanShift);
  if (extended) lParam |= kKeyExtendedBit;
  // A repeat and a release both find the key already down, so both carry the previous-state bit;
  // only the transition bit tells them apart. The rows "a repeated" and "a released" rest on this.
  if (repeat || release) lParam |= kKeyPreviousBit;
  if (release) lParam |= kKeyTransitionBit;
  return lParam;
}

// The fields from message to held are what MakeKeyPress is given; code, typed and action are what
// its record must hold.
struct Case {
  const char* name;
  UINT message;
  int virtualKey;
  LPARAM lParam;
  // -1 where the message brings no character.
  int32_t character;
  HeldKeys held;
  // The low byte is the PC key. The high byte adds 0x01 for Shift, 0x02 for Ctrl, 0x04 for Alt and
  // 0x40 for right Shift, the grey keys, keypad Enter and keypad /. So Ctrl+grey Up is 0x26 with
  // 0x42 above it, 0x4226. A Shift key does not count itself as a modifier, and Num Lock gets no
  // 0x40 although its message is extended.
  uint16_t code;
  // Empty where the record must hold kNoKeyCharacter. It can differ from the character passed in:
  // keypad Enter arrives with '\r' and gives '\n', and Shift+keypad 8 arrives with none and gives
  // '8'.
  std::optional<char16_t> typed;
  int32_t action = kKeyActionDown;
};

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
    // The final false says that no Shift release came just before the key.
    const KeyPressRecord record =
        MakeKeyPress(entry.message, entry.virtualKey, entry.lParam, entry.character, entry.held, false);
    EXPECT_EQ(record.virtualKey, entry.code);
    EXPECT_EQ(record.character, entry.typed ? static_cast<int16_t>(*entry.typed) : kNoKeyCharacter);
    const int32_t action = record.action;  // the record is packed
    EXPECT_EQ(action, entry.action);
    EXPECT_EQ(record.emulationKey, 0);
  }
}

TEST(KeyPressTest, ShiftStateCarriesModifiersAndLocks) {
  const HeldKeys held{.shift = true, .ctrl = true, .alt = true, .capsLock = true, .numLock = true, .scrollLock = true};
  const KeyPressRecord record = MakeKeyPress(WM_KEYDOWN, 'X', KeyParam(0x2D, false), -1, held, false);
  const uint32_t shiftState = record.shiftState;  // the record is packed
  EXPECT_EQ(shiftState, kShiftStateShift | kShiftStateCtrl | kShiftStateAlt | kShiftStateCapsLock |
                                   kShiftStateNumLock | kShiftStateScrollLock);
  // 0x07 for Shift, Ctrl and Alt above 'X' (0x58). The three locks show in shiftState only and
  // leave the code alone.
  EXPECT_EQ(record.virtualKey, 0x0758);
}

TEST(KeyPressTest, AKeypadKeyRightAfterAShiftReleaseIsShifted) {
  // Shift with a keypad key under Num Lock arrives as a Shift release first.
  const KeyPressRecord restored = MakeKeyPress(WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1, NumLock(), true);
  // VK_UP on a key that is not extended turns back into keypad 8 (0x68), with 0x01 for the Shift
  // that the held keys no longer show.
  EXPECT_EQ(restored.virtualKey, 0x0168);
  EXPECT_EQ(restored.character, u'8');
  const uint32_t shiftState = restored.shiftState;  // the record is packed
  // The restored Shift must also reach shiftState, or the record would contradict its own code.
  EXPECT_EQ(shiftState & kShiftStateShift, kShiftStateShift);
  // Without Num Lock nothing is restored.
  const KeyPressRecord plain = MakeKeyPress(WM_KEYDOWN, VK_UP, KeyParam(0x48, false), -1, {}, true);
  EXPECT_EQ(plain.virtualKey, 0x0026);
}

}  // namespace
}  // namespace ql::gui::test
