// The engine module's trace log "scripts", set up by the first
// initialisation; and the lines the engine always writes, whatever the
// trace settings, so that a host program can see why a script stopped.
#pragma once

#include <string_view>

#include "framework/debuglog.h"

namespace ql::basic {

TDebugLog& EngineLog();
// Names the groups, loads the settings, names the log and restarts its
// clock.
void PrepareEngineLog();
// A line to every output and listener of the log, enabled or not.
void WriteAlways(std::u16string_view text);

}  // namespace ql::basic
