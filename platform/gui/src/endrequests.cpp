#include "platformgui/endrequests.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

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

// How often a close that waits for the windows over the main window looks
// again whether they have gone.
constexpr guint kEndPassMs = 100;

// Ends what the process shows over its main window, as each one's Cancel or
// close box would: wx's modal dialogs, the toolkit's own (message boxes,
// file choosers) and the windows without a parent that run a loop of their
// own (a module's File Transfer window, which may first stop its transfer).
// The main window's own windows (floating toolbars, its help) stay. True
// once nothing is left and no modal loop still runs.
bool EndWindowsOverMain() {
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  bool clear = true;
  // The toolkit's dialogs, wx's message boxes and choosers among them, end
  // as their Cancel button ends them (wx hears it as such).
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    auto* widget = static_cast<GtkWidget*>(item->data);
    if (!GTK_IS_DIALOG(widget) || !gtk_widget_get_visible(widget)) continue;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    clear = false;
  }
  g_list_free(toplevels);
  for (wxWindow* window : wxTopLevelWindows) {
    if (window == main || window->IsBeingDeleted() || GTK_IS_DIALOG(window->GetHandle())) continue;
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
      clear = false;
    } else if (!window->GetParent() && window->IsShown()) {
      window->Close(false);
      clear = false;
    }
  }
  return clear && wxTheApp && wxEventLoopBase::GetActive() == wxTheApp->GetMainLoop();
}

void Close() {
  if (Handlers().close) Handlers().close();
  // What the close left for wx's idle time (the windows it destroyed) is
  // done now, as after an event of wx's own.
  wxWakeUpIdle();
}

bool closePending = false;

gboolean CloseOnceClear(gpointer /*data*/) {
  if (!EndWindowsOverMain()) return G_SOURCE_CONTINUE;
  closePending = false;
  Close();
  return G_SOURCE_REMOVE;
}

// A modal dialog holds the main window's close until its loop returns,
// which only its user would make it do: the dialogs end first, and the
// close follows once they have.
gboolean OnEndSignal(gpointer /*data*/) {
  if (closePending) return G_SOURCE_CONTINUE;
  if (EndWindowsOverMain()) {
    Close();
  } else {
    closePending = true;
    g_timeout_add(kEndPassMs, CloseOnceClear, nullptr);
  }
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
