// The GUI backend of the platform calls, on wxWidgets.
//
// A GUI program calls Attach() once on the thread that runs wx's main loop,
// after the wx application exists: from then on the window and drawing
// calls of libqlplatform.so work on wx windows and bitmaps, the thread's
// message queue is served by wx's event loop (its descriptor is a source of
// every loop, the modal ones too), and the platform's waits on this thread
// keep wx's events flowing. The thread's wakes (platform/net/waketarget.h)
// are held from each turn of the queue until wx has gone idle, so that host
// data is taken at wx's pace. Detach() undoes it before the application
// ends.
#pragma once

#include "platform/win32types.h"

namespace ql::gui {

// False when there is no wx application, the calling thread is not wx's
// main thread, or the queue's descriptor cannot be watched.
QL_PLATFORM_API bool Attach();
QL_PLATFORM_API void Detach();
// Attach() has succeeded and Detach() not yet run.
QL_PLATFORM_API bool Attached();

}  // namespace ql::gui
