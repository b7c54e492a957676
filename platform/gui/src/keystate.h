// The keyboard state behind GetKeyState: the keys the host windows saw go
// down and up, corrected by the modifiers each event reports (a release
// outside the windows is missed), and the lock toggles as the display
// server keeps them.
#pragma once

#include <array>

#include "keytable.h"

namespace ql::gui {

class KeyState {
 public:
  // The modifiers an event reports held.
  void SyncModifiers(bool shift, bool control, bool alt);
  // The key went down or up. AltGr (ISO_Level3_Shift) is right Alt that
  // also holds Ctrl down, as on Windows.
  void Press(const KeyIdentity& key, unsigned keysym);
  void Release(const KeyIdentity& key, unsigned keysym);
  bool IsDown(int virtualKey) const;
  // Bit 15 down, bit 0 the lock of Caps Lock, Num Lock and Scroll Lock.
  SHORT State(int virtualKey) const;

 private:
  void Set(int virtualKey, bool down);
  // The generic Shift, Ctrl and Alt follow their left and right keys.
  void UpdateGeneric(int generic, int left, int right);

  std::array<bool, 256> down_{};
};

}  // namespace ql::gui
