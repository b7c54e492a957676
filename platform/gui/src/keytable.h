// Which Win32 key a key event is: its virtual key, set-1 scan code and
// extended flag, and the character WM_CHAR carries for it. These are the
// codes key files store, so they follow the PC keyboard exactly:
// non-character keys map by keysym, character keys by physical position
// (evdev code = X keycode - 8), letters by the layout.
#pragma once

#include <optional>

#include "platform/guiwindows.h"

namespace ql::gui {

struct KeyIdentity {
  int virtualKey = 0;
  int scanCode = 0;
  bool extended = false;
  // The key may type a character (a key of the main block, the keypad's
  // digits and operators, Return, Backspace, Tab, Esc, Space).
  bool typesCharacter = false;
};

// The key of an event: its keysym as the layout and the modifiers made it,
// its evdev code, and the keysym its position types on the layout without
// modifiers (0 when not known).
KeyIdentity IdentifyKey(unsigned keysym, unsigned evdevCode, unsigned unshiftedKeysym);

// The character of WM_CHAR for the key with the modifiers held, given the
// character the layout typed for it (0 for none): Return 0x0D (0x0A with
// Ctrl), Backspace 0x08 (0x7F with Ctrl), Tab 0x09, Esc 0x1B, the control
// characters of Ctrl with a letter or one of [ \ ] (with Shift: 6, - and
// 2), else what the layout typed. None for function, navigation and
// modifier keys, and for Ctrl with any other key; AltGr (Ctrl and Alt
// together) types what the layout types.
std::optional<char32_t> KeyCharacter(const KeyIdentity& key, bool control, bool alt, bool shift, char32_t typed);

// The high byte of VkKeyScanW: what must be held.
inline constexpr int kScanShift = 1;
inline constexpr int kScanCtrl = 2;
inline constexpr int kScanAlt = 4;

// VkKeyScanW of a character that keys other than the layout's character
// keys type: Return, Backspace, Tab, Esc and Space, and the control
// characters with Ctrl (the characters of KeyCharacter); none for any
// other character.
std::optional<SHORT> ControlKeyScan(char16_t character);
// What must be held for a shift level of a key: none, Shift, AltGr (Ctrl
// and Alt), Shift with AltGr; none for a level beyond.
int LevelModifiers(int level);

// A key message as the adapter makes it.
struct KeyMessage {
  UINT message = 0;
  KeyIdentity key;
  LPARAM lParam = 0;
  bool control = false;
  bool alt = false;
  bool shift = false;
};

// WM_SYSKEYDOWN (and WM_SYSKEYUP) while Alt is held without Ctrl, and for
// F10.
bool IsSystemKey(int virtualKey, bool altHeld, bool controlHeld);
// lParam of a key message: repeat count 1, scan code, extended bit, the Alt
// bit for the system forms, previous state and transition.
LPARAM KeyLParam(const KeyIdentity& key, bool system, bool altHeld, bool wasDown, bool release);

}  // namespace ql::gui
