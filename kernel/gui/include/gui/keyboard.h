// The GUI session's keyboard: turns the key messages of its window into
// PC key events (KeyPressRecord) with the emulation's key for them, and
// hands them to the session, which gives them to the emulation module.
#pragma once

#include <cstdint>

#include "api/records.h"
#include "platform/guiwindows.h"

class TSession;

namespace ql {

// PC key codes: the virtual key in the low byte and these bits.
inline constexpr uint16_t kPcKeyShift = 0x0100;
inline constexpr uint16_t kPcKeyCtrl = 0x0200;
inline constexpr uint16_t kPcKeyAlt = 0x0400;
inline constexpr uint16_t kPcKeyExtended = 0x4000;
inline constexpr uint16_t kPcKeyRightShift = 0x4010;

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
inline constexpr int16_t kNoKeyCharacter = -1;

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

// The PC key event of a key message: the PC key code with its modifier and
// extended bits, the character (kNoKeyCharacter for none), the kind and
// the shift state. The keypad gives digits and operators with Num Lock on
// and navigation codes with it off; Ctrl+Break is Pause with Ctrl. A keypad
// key right after a Shift release (shiftJustReleased) counts as shifted.
KeyPressRecord MakeKeyPress(UINT message, int virtualKey, LPARAM lParam, int32_t character, const HeldKeys& held,
                            bool shiftJustReleased);

class Keyboard {
 public:
  explicit Keyboard(TSession& session) : session_(session) {}

  // A key message of the window (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN,
  // WM_SYSKEYUP) with the character the key typed, or -1: true when the
  // key was used. Only key-downs reach the emulation.
  bool ProcessKeyMsg(UINT message, int virtualKey, LPARAM lParam, int32_t character);

 private:
  // The emulation's key for the record, then the key to the session: true
  // unless the emulation did not use it.
  bool HandleKeypress(KeyPressRecord& record);

  TSession& session_;
  // When Shift last went up.
  DWORD lastShiftRelease_ = 0;
};

}  // namespace ql
