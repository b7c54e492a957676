// Millisecond tick count and sleeping.
#pragma once

#include "platform/win32types.h"

extern "C" {
// Milliseconds from the monotonic clock, 32 bits, wrapping every 49.7 days
// like the Windows call; every "has the time passed" test must be wrap-safe.
QL_PLATFORM_API DWORD GetTickCount();
QL_PLATFORM_API ULONGLONG GetTickCount64();
QL_PLATFORM_API void Sleep(DWORD milliseconds);
}

namespace ql {
// Test seam: adds an offset to every tick count the process reads, so that
// tests can put the 32-bit counter just before its wrap.
QL_PLATFORM_API void SetTickOffset(int64_t offsetMs);
QL_PLATFORM_API int64_t TickOffset();
}  // namespace ql
