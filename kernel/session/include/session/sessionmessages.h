// The kernel messages a session answers through its message-handler table.
#pragma once

#include "framework/messagehandlers.h"

namespace ql {

// INI access (16, 17, 18, 44, 45), the emulation's key tables (91, 100), the
// colour-set request (108), the interface check (109), error posting (2060)
// and trace writing (2064), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionMessageHandlers[];
// Capture stop (2050), start (2079 to 2082) and state (2083, 2084), and the
// version report (2051, 2052), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionCaptureHandlers[];
// The watch strings: the automatic screen check (102), a screen check now
// (103) and whether host data is watched (2059), ended by an entry with id
// 0.
extern const TMessageHandlerEntry kSessionWatchHandlers[];

}  // namespace ql
