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
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

void XTestKeyboard::Focus(wxTopLevelWindow& window) {
  Display* display = Connection(display_);
  XSetInputFocus(display, GDK_WINDOW_XID(gtk_widget_get_window(window.GetHandle())), RevertToParent, CurrentTime);
  XSync(display, False);
}

}  // namespace ql::bench
