/*
 * Derives both tick counts from the monotonic clock plus one process-wide offset, which does not
 * affect Sleep.
 */
#include "platform/ticks.h"

#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int64_t> tickOffset{0};

int64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

ULONGLONG GetTickCount64() {
  return static_cast<ULONGLONG>(MonotonicMilliseconds() + tickOffset.load(std::memory_order_relaxed));
}

// Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  // A signal ends nanosleep early and leaves the unslept time in remaining, so the loop sleeps
  // just the rest.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

namespace ql {

void SetTickOffset(int64_t offsetMs) { tickOffset.store(offsetMs, std::memory_order_relaxed); }

int64_t TickOffset() { return tickOffset.load(std::memory_order_relaxed); }

}  // namespace ql
