// System-wide session numbers: every session of the user, in whichever
// process, takes the next number of a counter in the volatile registry,
// guarded by a named mutex. Each session holds the mutex open while it
// lives, so the numbering starts again at 1 once no session exists anywhere.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

namespace ql {

struct SessionNumber {
  int32_t number;
  // The session's handle to the mutex, to be closed with the session; null
  // when the mutex could not be made.
  HANDLE mutex;
};

// Longest wait for another session's numbering.
inline constexpr DWORD kSessionNumberWaitMs = 4000;

// The next number: 1 when the mutex cannot be made or taken in time (the
// counter untouched), 0 when the registry cannot be opened.
SessionNumber AllocateSessionNumber(DWORD waitMs = kSessionNumberWaitMs);

// Reads and advances the counter; with `reset` (no other holder of the
// mutex) or a volatile key made just now it starts at 1. 0 when the keys
// cannot be opened or made.
int32_t BumpSessionCounter(bool reset);

}  // namespace ql
