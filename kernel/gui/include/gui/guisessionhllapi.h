// The HLLAPI server of a GUI session, on the session's real parts.
#pragma once

#include <memory>

#include "hllapi/hllapiserver.h"

namespace ql {

class TGuiSession;

// True when the session's settings ask for a server: its short name is
// assigned automatically, or one is configured.
bool WantsHllapiServer(TGuiSession& session);
std::unique_ptr<HllapiServer> MakeHllapiServer(TGuiSession& session);

}  // namespace ql
