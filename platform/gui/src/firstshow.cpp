/*
 * Shows a top-level window and, if GTK has not made it visible yet, filters out sent
 * ConfigureNotify events until it is. ShowTopLevel installs the event filter and a "show" handler,
 * and that handler takes both away again.
 */
#include "platformgui/firstshow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::gui {
namespace {

GdkFilterReturn DropNoticesWhileUnshown(GdkXEvent* native, GdkEvent*, gpointer data) {
  const auto* event = static_cast<const XEvent*>(native);
  const bool unshown = !gtk_widget_get_visible(static_cast<GtkWidget*>(data));
  // send_event marks an event that a client, such as the window manager, sent through XSendEvent;
  // a ConfigureNotify from the X server itself still passes.
  return unshown && event->type == ConfigureNotify && event->xconfigure.send_event ? GDK_FILTER_REMOVE
                                                                                   : GDK_FILTER_CONTINUE;
}

// Once shown, the window hears every notice again.
void StopDropping(GtkWidget* widget, gpointer) {
  // Function and data must equal those given to gdk_window_add_filter, or the filter stays
  // installed.
  if (GdkWindow* window = gtk_widget_get_window(widget))
    gdk_window_remove_filter(window, &DropNoticesWhileUnshown, widget);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&StopDropping), nullptr);
}

}  // namespace

void ShowTopLevel(wxTopLevelWindow& window) {
  window.Show();
  GtkWidget* widget = window.GetHandle();
  // Shown at once (no manager's answer awaited): nothing to drop.
  if (!widget || gtk_widget_get_visible(widget) || !gtk_widget_get_realized(widget)) return;
  GdkWindow* native = gtk_widget_get_window(widget);
  // The filter reads its native event as an XEvent, which holds only on GDK's X11 backend.
  if (!native || !GDK_IS_X11_WINDOW(native)) return;
  gdk_window_add_filter(native, &DropNoticesWhileUnshown, widget);
  g_signal_connect(widget, "show", G_CALLBACK(&StopDropping), nullptr);
}

}  // namespace ql::gui
