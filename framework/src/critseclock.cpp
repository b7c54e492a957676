#include "framework/critseclock.h"

#include <string>

#include "platform/ticks.h"

TCritSecLock::TCritSecLock(TracedCriticalSection* section, const char16_t* name, bool lockNow)
    : section_(section), owns_(false), name_(name) {
  if (lockNow) Lock();
}

TCritSecLock::TCritSecLock(const char16_t* name, bool lockNow)
    : section_(new TracedCriticalSection()), owns_(true), name_(name) {
  if (lockNow) Lock();
}

TCritSecLock::~TCritSecLock() {
  while (depth_ > 0) Unlock();
  if (owns_) delete section_;
}

void TCritSecLock::Lock() {
  Trace(kLevelLocking, u": Locking critical section.");
  // The clock is read only once the section is found taken.
  bool waiting = false;
  DWORD start = 0;
  while (!TryEnterCriticalSection(&section_->section)) {
    const DWORD now = GetTickCount();
    if (!waiting) {
      waiting = true;
      start = now;
    } else if (now - start > kLongWaitMs) {
      // Unsigned difference: right across the wrap of the tick counter.
      Trace(kLevelLongWait, u": long wait for lock - potential deadlock.");
      start = now;
    }
    Sleep(kRetryMs);
  }
  ++depth_;
  Trace(kLevelLocking, u": Critical section locked.");
}

uint32_t TCritSecLock::Unlock() {
  const uint32_t previous = depth_;
  if (depth_ > 0) {
    --depth_;
    LeaveCriticalSection(&section_->section);
  }
  return previous;
}

bool TCritSecLock::CanTrace() const { return section_->logPlace && *section_->logPlace && name_; }

// The line is put together only when the log would emit it.
void TCritSecLock::Trace(int level, const char16_t* what) const {
  if (!CanTrace()) return;
  TTraceOutput* log = *section_->logPlace;
  if (!log->IsEnabled(level, kTraceGroup)) return;
  std::u16string text(name_);
  text += what;
  log->PrintText(level, kTraceGroup, text);
}
