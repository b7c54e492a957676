// The framework's trace groups: the numbers trace lines carry and the names
// the trace logs of the kernel and the automation interfaces install for
// them (the debug monitor's "Grp" keys).
#pragma once

#include "framework/debuglog.h"

namespace ql {

inline constexpr int kTraceSize = 0;
inline constexpr int kTraceFont = 1;
inline constexpr int kTraceKeyboard = 2;
inline constexpr int kTraceProps = 3;
inline constexpr int kTraceApi = 4;
inline constexpr int kTraceWindow = 5;
inline constexpr int kTraceErrors = 6;
inline constexpr int kTraceEvents = 7;
inline constexpr int kTraceUser = 9;
inline constexpr int kTraceActivex = 10;
inline constexpr int kTraceDebug = 11;
inline constexpr int kTraceComms = 12;
inline constexpr int kTracePoll = 13;
inline constexpr int kTraceEmulation = 14;
inline constexpr int kTraceHllapi = 15;
inline constexpr int kTracePrinter = 16;
inline constexpr int kTraceLocks = 17;

// The table for TDebugLog::DefineGroups, ended by a null name.
extern const TraceGroupName kFrameworkTraceGroups[];

}  // namespace ql
