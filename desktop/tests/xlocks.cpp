// Xlib apart from the tests: its macros (None, Bool, Status) clash with
// GoogleTest's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace ql::desktop::test {

bool LockOnServer(bool capsLock, bool locked) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const unsigned int mask = capsLock ? LockMask : XkbKeysymToModifiers(display, XK_Num_Lock);
  const bool done = mask != 0 && XkbLockModifiers(display, XkbUseCoreKbd, mask, locked ? mask : 0);
  XSync(display, False);
  XCloseDisplay(display);
  return done;
}

}  // namespace ql::desktop::test
