// The kernel messages a session answers through its message-handler table.
#pragma once

#include "framework/messagehandlers.h"

namespace ql {

// INI access (16, 17, 18, 44, 45), the emulation's key tables (91, 100), the
// colour-set request (108), the interface check (109), error posting (2060)
// and trace writing (2064), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionMessageHandlers[];

}  // namespace ql
