// A key message as a PC key event (KeyPressRecord): the PC key code with its
// modifier and extended bits, the character, the kind and the shift state,
// with the keypad's digits and operators under Num Lock and its navigation
// codes without.
#pragma once

#include <cstdint>

#include "api/records.h"
#include "platform/guiwindows.h"

namespace ql {

// PC key codes: the virtual key in the low byte and these bits.
inline constexpr uint16_t kPcKeyShift = 0x0100;
inline constexpr uint16_t kPcKeyCtrl = 0x0200;
inline constexpr uint16_t kPcKeyAlt = 0x0400;
inline constexpr uint16_t kPcKeyExtended = 0x4000;

// Key press kinds and shift-state bits of a KeyPressRecord.
inline constexpr int32_t kKeyActionDown = 1;
inline constexpr int32_t kKeyActionUp = 2;
inline constexpr int32_t kKeyActionRepeat = 3;
inline constexpr uint32_t kShiftStateShift = 0x01;
inline constexpr uint32_t kShiftStateCtrl = 0x02;
inline constexpr uint32_t kShiftStateAlt = 0x04;
inline constexpr uint32_t kShiftStateCapsLock = 0x08;
inline constexpr uint32_t kShiftStateNumLock = 0x10;
inline constexpr uint32_t kShiftStateScrollLock = 0x20;

// The character of a key that types none.
inline constexpr int16_t kKeyPressNoCharacter = -1;

// The modifiers held and the locks on when a key message is handled.
struct HeldKeys {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;

  // As GetKeyState reports them now.
  static HeldKeys Now();
};

// Ctrl+Break (a key-down of VK_CANCEL) is Pause at Pause's scan code 0x45,
// not extended; the other bits of lParam stay.
void BreakAsPause(UINT message, int& virtualKey, LPARAM& lParam);

// The PC key event of a key message with the character the key typed (-1
// for none) and what is held: code, character, kind and shift state; the
// keypad translated; the extended bit (never on Num Lock) and the modifier
// bits (never on the modifier keys themselves) added to the code. A keypad
// key right after a Shift release (shiftJustReleased) counts as shifted.
// The emulation key stays 0.
KeyPressRecord MakeKeyPress(int virtualKey, LPARAM lParam, int32_t character, const HeldKeys& held,
                            bool shiftJustReleased);

// Replaces the record's code and character by the keypad's, by its Num Lock
// bit: true for a keypad key. Under Num Lock, a keypad key right after a
// Shift release gets the Shift bit of the shift state back.
bool TranslateKeypad(KeyPressRecord& record, int virtualKey, bool extended, bool shiftJustReleased);

}  // namespace ql
