// The kernel messages a session answers through its message-handler table.
#pragma once

#include "framework/messagehandlers.h"

namespace ql {

// Error posting (2060) and trace writing (2064), ended by an entry with id 0.
extern const TMessageHandlerEntry kSessionMessageHandlers[];

}  // namespace ql
