// The trace lines of the field operations: the session's trace log, level
// 8, group 14.
#pragma once

#include "display/displaysession.h"
#include "framework/debuglog.h"

namespace ql {

template <typename... Args>
void TraceFields(TDisplaySessionLink& session, const char16_t* format, const Args&... args) {
  constexpr WORD kFieldTraceLevel = 8;
  constexpr int kFieldTraceGroup = 14;
  if (TDebugLog* log = session.TraceLog()) log->Print(kFieldTraceLevel, kFieldTraceGroup, format, args...);
}

}  // namespace ql
