#include "manager/kernelsession.h"

namespace ql {

std::unique_ptr<TSession> MakeKernelSession(TConfigDirs* configDirs) { return std::make_unique<TSession>(configDirs); }

}  // namespace ql
