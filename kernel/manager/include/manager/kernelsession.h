// The session object of the kernel's build: a plain session in the build
// without terminal window, the GUI session in the other. Each build defines
// it once.
#pragma once

#include <memory>

#include "session/session.h"

class TConfigDirs;
class TDebugLog;

namespace ql {

std::unique_ptr<TSession> MakeKernelSession(TConfigDirs* configDirs);

// Readies the initialising thread for the build's sessions: TE_OK, or the
// failure of QuillonInitialiseW, traced in the log. The build without
// terminal window needs nothing; the GUI build needs wx on this thread.
int32_t PrepareKernelThread(TDebugLog* log);

}  // namespace ql
