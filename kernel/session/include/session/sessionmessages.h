// The kernel messages a session answers itself, each id by its handler.
#pragma once

#include <cstdint>

#include "framework/messagehandlers.h"

namespace ql {

class TSession;

// INI access (16, 17, 18, 44, 45), the emulation's key tables (91, 100), the
// colour-set request (108), the interface check (109), error posting (2060),
// trace writing (2064) and the session's own requests (74 to 81, 90, 105,
// 106, 111 to 113, 118 to 127, 132, 2057, 2058, 2072, 2077, 2085 to 2090,
// 2094 to 2097, 2099, 2101, 2102), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionMessageHandlers[];
// Capture stop (2050), start (2079 to 2082) and state (2083, 2084), and the
// version report (2051, 2052), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionCaptureHandlers[];
// The watch strings: the automatic screen check (102), a screen check now
// (103) and whether host data is watched (2059), ended by an entry with id
// 0.
extern const TMessageHandlerEntry kSessionWatchHandlers[];

// The answer of the handler of a kernel message id in the lists above,
// called with the session as its owner; TMessageHandlers::kNotHandled when
// none has the id.
LRESULT DispatchSessionMessage(TSession& session, uint32_t id, WPARAM wParam, LPARAM lParam);

}  // namespace ql
