/*
 * Reads the server's pixels and lock state and gives keycodes new keysyms through Xlib. Lock state
 * and key mapping go over GDK's connection, while a pixel is read over one opened and closed for
 * that call. MapFunctionKeys changes only the server's table, so a caller lets GDK handle events
 * until FunctionKeysMapped answers true.
 */
#include "xserverstate.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

namespace ql::gui::test {
namespace {

constexpr int kFirstKeycode = 191;
constexpr int kCount = 12;

Display* ServerDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

unsigned LockedModifiers() {
  XkbStateRec state{};
  XkbGetState(ServerDisplay(), XkbUseCoreKbd, &state);
  return state.locked_mods;
}

}  // namespace

uint32_t ServerPixel(int x, int y) {
  Display* own = XOpenDisplay(nullptr);
  // 0 also stands for a failure, the same value as black.
  if (!own) return 0;
  uint32_t pixel = 0;
  if (XImage* image = XGetImage(own, DefaultRootWindow(own), x, y, 1, 1, AllPlanes, ZPixmap)) {
    pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
  }
  XCloseDisplay(own);
  return pixel;
}

bool ServerNumLock() { return (LockedModifiers() & Mod2Mask) != 0; }
bool ServerCapsLock() { return (LockedModifiers() & LockMask) != 0; }

void MapFunctionKeys() {
  KeySym keysyms[kCount];
  for (int i = 0; i < kCount; ++i) keysyms[i] = XK_F13 + i;
  XChangeKeyboardMapping(ServerDisplay(), kFirstKeycode, 1, keysyms, kCount);
  // Returns once the server has handled the request.
  XSync(ServerDisplay(), False);
}

bool FunctionKeysMapped() {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  // A single key not yet translated makes the answer false.
  for (int i = 0; i < kCount; ++i) {
    guint keysym = 0;
    if (!gdk_keymap_translate_keyboard_state(keymap, kFirstKeycode + i, GdkModifierType(0), 0, &keysym, nullptr,
                                             nullptr, nullptr) ||
        keysym != static_cast<guint>(GDK_KEY_F13 + i))
      return false;
  }
  return true;
}

}  // namespace ql::gui::test
