#include "platformgui/endrequests.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <unistd.h>
#include <wx/app.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace ql::gui {
namespace {

struct EndHandlers {
  std::function<void()> close;
  std::function<void()> closeWithoutDisplay;
  bool installed = false;
};

EndHandlers& Handlers() {
  static EndHandlers* handlers = new EndHandlers;
  return *handlers;
}

gboolean OnEndSignal(gpointer /*data*/) {
  if (Handlers().close) Handlers().close();
  // What the close left for wx's idle time (the windows it destroyed) is
  // done now, as after an event of wx's own.
  wxWakeUpIdle();
  return G_SOURCE_CONTINUE;
}

// Takes the place of GDK's handler, which ends the process: Xlib goes on to
// the display's exit handler below.
int OnInputOutputError(Display* /*display*/) { return 0; }

void OnDisplayLost(Display* /*display*/, void* /*data*/) {
  std::fputs("the display has gone away: the program closes without it\n", stderr);
  if (Handlers().closeWithoutDisplay) Handlers().closeWithoutDisplay();
  std::fflush(nullptr);
  // Nothing of the toolkit may run any more, its exit handlers included.
  _exit(1);
}

}  // namespace

void HandleEndRequests(std::function<void()> close, std::function<void()> closeWithoutDisplay) {
  EndHandlers& handlers = Handlers();
  handlers.close = std::move(close);
  handlers.closeWithoutDisplay = std::move(closeWithoutDisplay);
  if (handlers.installed) return;
  handlers.installed = true;
  g_unix_signal_add(SIGTERM, OnEndSignal, nullptr);
  g_unix_signal_add(SIGHUP, OnEndSignal, nullptr);
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  XSetIOErrorHandler(OnInputOutputError);
  XSetIOErrorExitHandler(gdk_x11_display_get_xdisplay(display), OnDisplayLost, nullptr);
}

}  // namespace ql::gui
