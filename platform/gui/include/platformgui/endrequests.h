// The requests to end a GUI program that come from outside its windows: the
// signals SIGTERM and SIGHUP (a logout, a service manager, kill) and the X
// display going away. Left alone, the signals end the program at once and
// GTK makes it exit when its display is gone, so that what the program
// saves when it closes (a session's history, its changed settings) is lost.
// A program hands its close here instead.
#pragma once

#include <functional>

#include "platform/win32types.h"

namespace ql::gui {

// Call once, on wx's main thread, after wx has opened the display.
// `close` runs from wx's loop when SIGTERM or SIGHUP arrives: the program's
// orderly close, as closing its main window. What is open over the main
// window (wx's top window) ends first, as its Cancel or close box would:
// modal dialogs and message boxes, and windows without a parent that run a
// loop of their own; `close` runs once they have gone and every modal loop
// has returned. `closeWithoutDisplay` runs when
// the display has gone away, at once, inside the call that found it gone:
// nothing can be drawn or shown any more, and the program ends with status
// 1 once it returns.
QL_PLATFORM_API void HandleEndRequests(std::function<void()> close, std::function<void()> closeWithoutDisplay);

}  // namespace ql::gui
