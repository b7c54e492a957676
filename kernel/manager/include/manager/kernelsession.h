// The session object of the kernel's build: a plain session in the build
// without terminal window, the GUI session in the other. Each build defines
// it once.
#pragma once

#include <memory>

#include "session/session.h"

class TConfigDirs;

namespace ql {

std::unique_ptr<TSession> MakeKernelSession(TConfigDirs* configDirs);

}  // namespace ql
