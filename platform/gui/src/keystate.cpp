/*
 * Keeps one down flag per virtual key and answers state queries from those flags. Press and
 * Release set the key's own flag and, for a modifier, its left or right one, then derive the
 * generic Shift, Ctrl and Alt flags from the two sides. Lock toggles are not stored: State asks
 * GDK's keymap at each call.
 */
#include "keystate.h"

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

namespace ql::gui {
namespace {

// The left or right virtual key of a modifier key, or 0.
int SidedKey(unsigned keysym) {
  switch (keysym) {
    case GDK_KEY_Shift_L:
      return VK_LSHIFT;
    case GDK_KEY_Shift_R:
      return VK_RSHIFT;
    case GDK_KEY_Control_L:
      return VK_LCONTROL;
    case GDK_KEY_Control_R:
      return VK_RCONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Meta_L:
      return VK_LMENU;
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_R:
    case GDK_KEY_ISO_Level3_Shift:
      return VK_RMENU;
    default:
      return 0;
  }
}

bool LockOn(int virtualKey) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display);
  switch (virtualKey) {
    case VK_CAPITAL:
      return gdk_keymap_get_caps_lock_state(keymap);
    case VK_NUMLOCK:
      return gdk_keymap_get_num_lock_state(keymap);
    case VK_SCROLL:
      return gdk_keymap_get_scroll_lock_state(keymap);
    default:
      return false;
  }
}

}  // namespace

void KeyState::Set(int virtualKey, bool down) {
  // Drops 0, which SidedKey returns for a key that is no sided modifier, so Press and Release can
  // pass its result on unchecked.
  if (virtualKey > 0 && virtualKey < static_cast<int>(down_.size())) down_[virtualKey] = down;
}

void KeyState::UpdateGeneric(int generic, int left, int right) { down_[generic] = down_[left] || down_[right]; }

void KeyState::SyncModifiers(bool shift, bool control, bool alt) {
  const struct {
    bool held;
    int generic, left, right;
  } modifiers[] = {{shift, VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                   {control, VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                   {alt, VK_MENU, VK_LMENU, VK_RMENU}};
  for (const auto& modifier : modifiers) {
    if (!modifier.held) {
      down_[modifier.left] = down_[modifier.right] = false;
    } else if (!down_[modifier.left] && !down_[modifier.right]) {
      // The event tells that the modifier is held but not on which side, so left is assumed; a
      // recorded right key is kept.
      down_[modifier.left] = true;
    }
    UpdateGeneric(modifier.generic, modifier.left, modifier.right);
  }
}

void KeyState::Press(const KeyIdentity& key, unsigned keysym) {
  Set(key.virtualKey, true);
  Set(SidedKey(keysym), true);
  if (keysym == GDK_KEY_ISO_Level3_Shift) Set(VK_LCONTROL, true);
  UpdateGeneric(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
  UpdateGeneric(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
  UpdateGeneric(VK_MENU, VK_LMENU, VK_RMENU);
}

void KeyState::Release(const KeyIdentity& key, unsigned keysym) {
  Set(key.virtualKey, false);
  Set(SidedKey(keysym), false);
  if (keysym == GDK_KEY_ISO_Level3_Shift) Set(VK_LCONTROL, false);
  // Recomputed after the sided flags change: with both Shifts down, releasing one clears VK_SHIFT
  // above, and this sets it again for the other.
  UpdateGeneric(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
  UpdateGeneric(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
  UpdateGeneric(VK_MENU, VK_LMENU, VK_RMENU);
}

bool KeyState::IsDown(int virtualKey) const {
  return virtualKey > 0 && virtualKey < static_cast<int>(down_.size()) && down_[virtualKey];
}

SHORT KeyState::State(int virtualKey) const {
  // Bit 15 is the sign bit, so a held key gives a negative value; Caps Lock held and on gives
  // 0x8001.
  SHORT state = IsDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
  if (LockOn(virtualKey)) state |= 1;
  return state;
}

}  // namespace ql::gui
