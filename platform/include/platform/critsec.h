// Critical sections: recursive locks owned by one thread at a time.
#pragma once

#include "platform/win32types.h"

// The section's state lives behind one pointer so that the record can be
// embedded in other records, as callers do.
struct CRITICAL_SECTION {
  void* impl;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

extern "C" {
QL_PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
QL_PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
QL_PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
QL_PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
// A thread that does not own the section cannot release it: the call is
// refused with a note on stderr and the owner keeps the section.
QL_PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);
}

namespace ql {
// Waits at most timeoutMs for the section; TRUE when entered.
QL_PLATFORM_API BOOL TryEnterCriticalSectionFor(LPCRITICAL_SECTION cs, DWORD timeoutMs);
}  // namespace ql
