// A critical section that knows where its owner keeps its trace log, and the
// scoped lock that takes it, traces its own locking and warns when a wait
// grows long.
#pragma once

#include <cstdint>

#include "framework/traceoutput.h"
#include "platform/critsec.h"

namespace ql {

// A critical section immediately followed by a pointer to the place where
// its owner keeps its trace log pointer. The pointer may be null (the section
// is never traced), and the place may hold null (the owner has no log yet).
// Objects that lock themselves embed one.
struct TracedCriticalSection {
  explicit TracedCriticalSection(TTraceOutput* const* logPlace = nullptr) : logPlace(logPlace) {
    InitializeCriticalSection(&section);
  }
  ~TracedCriticalSection() { DeleteCriticalSection(&section); }
  TracedCriticalSection(const TracedCriticalSection&) = delete;
  TracedCriticalSection& operator=(const TracedCriticalSection&) = delete;

  CRITICAL_SECTION section;
  TTraceOutput* const* logPlace;
};

// Scoped, recursive lock. Each lock object counts how often it entered the
// section and leaves it as often when it is destroyed. A contended lock is
// retried every 10 ms; a waiter that has not got the section after 500 ms
// traces a warning, and another one for every further 500 ms.
class TCritSecLock {
 public:
  // Trace group and levels of the lock's lines.
  static constexpr int kTraceGroup = 17;
  static constexpr int kLevelLocking = 9;
  static constexpr int kLevelLongWait = 2;
  static constexpr uint32_t kLongWaitMs = 500;
  static constexpr uint32_t kRetryMs = 10;

  // Locks `section`, which the caller owns. `name` (kept, not copied; null
  // for a lock that never traces) starts each trace line of the lock.
  TCritSecLock(TracedCriticalSection* section, const char16_t* name, bool lockNow);
  // Creates its own untraced section and deletes it at the end.
  TCritSecLock(const char16_t* name, bool lockNow);
  ~TCritSecLock();
  TCritSecLock(const TCritSecLock&) = delete;
  TCritSecLock& operator=(const TCritSecLock&) = delete;

  void Lock();
  // Leaves the section once when this lock holds it; returns the depth
  // before the call (0: nothing was held).
  uint32_t Unlock();
  // True when the section has a trace log and the lock has a name.
  bool CanTrace() const;

 private:
  void Trace(int level, const char16_t* what) const;

  TracedCriticalSection* section_;
  bool owns_;
  uint32_t depth_ = 0;
  const char16_t* name_;
};

}  // namespace ql
