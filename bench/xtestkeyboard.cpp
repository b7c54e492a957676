/*
 * Sends synthetic key events and moves the input focus over an X connection of its own, apart from
 * the one GTK uses. Both focus methods end in FocusWindow. Only the destructor tests the
 * connection, so callers check Open() before anything else.
 */
#include "xtestkeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::bench {

namespace {

Display* Connection(void* display) { return static_cast<Display*>(display); }

}  // namespace

XTestKeyboard::XTestKeyboard() : display_(XOpenDisplay(nullptr)) {}

XTestKeyboard::~XTestKeyboard() {
  if (display_) XCloseDisplay(Connection(display_));
}

void XTestKeyboard::Press(const std::string& keysym) {
  Display* display = Connection(display_);
  // A keycode names a physical key, and no Shift is added for a keysym that needs one.
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // The events wait in Xlib's buffer until this flush, which does not wait for the server to
  // handle them.
  XFlush(display);
}

void XTestKeyboard::PressWith(const std::string& modifier, const std::string& keysym) {
  Display* display = Connection(display_);
  const KeyCode held = XKeysymToKeycode(display, XStringToKeysym(modifier.c_str()));
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  // The modifier goes down first and comes up last, so both events of the key fall inside its
  // hold.
  XTestFakeKeyEvent(display, held, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XTestFakeKeyEvent(display, held, False, CurrentTime);
  XFlush(display);
}

void XTestKeyboard::Focus(wxTopLevelWindow& window) {
  // The window must be realised and GDK running on X11, or there is no X window id to take.
  FocusWindow(GDK_WINDOW_XID(gtk_widget_get_window(window.GetHandle())));
}

bool XTestKeyboard::FocusNamed(const std::string& title) {
  Display* display = Connection(display_);
  Window rootReturn = 0;
  Window parent = 0;
  Window* tops = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &tops, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    found = XFetchName(display, tops[i], &name) && name && title == name;
    if (name) XFree(name);
    if (found) FocusWindow(tops[i]);
  }
  if (tops) XFree(tops);
  return found;
}

void XTestKeyboard::FocusWindow(unsigned long window) {
  Display* display = Connection(display_);
  XRaiseWindow(display, window);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  // Waits until the server has processed both requests, so keys pressed afterwards meet the new
  // focus.
  XSync(display, False);
}

}  // namespace ql::bench
