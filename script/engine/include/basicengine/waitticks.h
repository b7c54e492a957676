// Deadlines on the 32-bit millisecond tick, which wraps about every 49.7
// days: a deadline below its start has wrapped, and then "later than the
// deadline" only counts once the tick has wrapped too.
#pragma once

#include <cstdint>

namespace ql::basic {

// A sleep from start to deadline is over.
constexpr bool SleepEnded(uint32_t start, uint32_t deadline, uint32_t now) {
  if (deadline < start && now >= start) return false;
  return now > deadline;
}

// A wait with a time-out has expired; deadline == start means no time-out.
constexpr bool WaitExpired(uint32_t start, uint32_t deadline, uint32_t now) {
  if (deadline == start) return false;
  if (deadline < start) return now > deadline && now < start;
  return now > deadline;
}

}  // namespace ql::basic
