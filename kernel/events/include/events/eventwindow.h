// The hidden "EventWin" windows through which queued kernel events reach the
// thread of their session. The window class is registered while at least
// one window exists.
#pragma once

#include "platform/messages.h"

namespace ql {

class TEventCaller;

// A window of the calling thread that hands its wake-up messages to the
// caller; null when it cannot be made.
HWND CreateEventWindow(TEventCaller* caller);
// Destroys the window; the last one unregisters the class.
void DestroyEventWindow(HWND window);

}  // namespace ql
