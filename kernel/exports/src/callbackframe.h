// What every kernel callback has in common: the module passes back the
// session pointer it was opened with, and the callback works only on a
// session that still lives at that address. A callback that comes late,
// after its session has gone, gets the fallback answer. Every callback is
// declared with exactly the type modules bind it with
// (api/kernelcallbackexports.h), so a definition of another type does not
// compile.
#pragma once

#include "api/kernelcallbackexports.h"
#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "session/session.h"

namespace ql {

// The operation's result on the live session; the fallback otherwise.
template <typename Result, typename Operation>
Result WithModuleSession(const void* context, Result fallback, Operation operation) {
  TSession* session = TSession::FromModuleContext(context);
  return session ? static_cast<Result>(operation(*session)) : fallback;
}

}  // namespace ql
