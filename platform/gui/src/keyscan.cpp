// VkKeyScanW on the display server's keyboard layout: the key whose
// position types the character, found through GDK's keymap, and the shift
// level it types it at.
#include <gdk/gdk.h>

#include "keytable.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// What the key at the hardware keycode types in the group without
// modifiers; 0 when the keymap does not say.
unsigned UnshiftedKeysym(GdkKeymap* keymap, unsigned keycode, int group) {
  guint keysym = 0;
  if (!gdk_keymap_translate_keyboard_state(keymap, keycode, GdkModifierType(0), group, &keysym, nullptr, nullptr,
                                           nullptr))
    return 0;
  return keysym;
}

// The key of the layout's first group that types the character at the
// lowest shift level; -1 when none does.
SHORT LayoutKeyScan(char16_t character) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return -1;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display);
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (!gdk_keymap_get_entries_for_keyval(keymap, gdk_unicode_to_keyval(character), &keys, &count)) return -1;
  const GdkKeymapKey* best = nullptr;
  for (gint i = 0; i < count; ++i) {
    const GdkKeymapKey& key = keys[i];
    if (key.group != 0 || key.level > 3) continue;
    if (!best || key.level < best->level) best = &key;
  }
  SHORT result = -1;
  if (best) {
    const unsigned unshifted = UnshiftedKeysym(keymap, best->keycode, best->group);
    const KeyIdentity identity = IdentifyKey(unshifted, best->keycode >= 8 ? best->keycode - 8 : 0, unshifted);
    if (identity.virtualKey != 0)
      result = static_cast<SHORT>((LevelModifiers(best->level) << 8) | (identity.virtualKey & 0xFF));
  }
  g_free(keys);
  return result;
}

}  // namespace

SHORT WxBackend::VkKeyScanW(WCHAR character) {
  if (!OnGuiThread()) return -1;
  if (const std::optional<SHORT> control = ControlKeyScan(character)) return *control;
  return LayoutKeyScan(character);
}

}  // namespace ql::gui
