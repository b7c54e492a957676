// What every kernel callback has in common: the module passes back the
// session pointer it was opened with, and the callback works only on a
// session that still lives at that address. A callback that comes late,
// after its session has gone, gets the fallback answer.
#pragma once

#include <type_traits>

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

// Every callback is defined with exactly the type modules bind it with.
#define QL_CALLBACK_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##Fn>, #name)
