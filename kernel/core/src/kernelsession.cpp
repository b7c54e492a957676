/*
 * Builds sessions from the configuration directories; preparing a thread takes no work and always
 * succeeds.
 */
#include "manager/kernelsession.h"

#include "framework/kernelerrors.h"

namespace ql {

std::unique_ptr<TSession> MakeKernelSession(TConfigDirs* configDirs) { return std::make_unique<TSession>(configDirs); }

int32_t PrepareKernelThread(TDebugLog*) { return TE_OK; }

}  // namespace ql
