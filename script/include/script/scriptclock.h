// Where the date and time built-ins read the clock: the wall clock, or a
// fixed one in tests.
#pragma once

#include <cstdint>

namespace ql::script {

struct LocalDateTime {
  int year = 1950;
  int month = 1;
  int day = 1;
  // 0 Sunday to 6 Saturday.
  int weekday = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class ScriptClock {
 public:
  virtual ~ScriptClock() = default;
  virtual LocalDateTime Now() const = 0;
  // Milliseconds since the system started.
  virtual uint64_t MillisecondsSinceStart() const = 0;
};

// The system's clocks in local time.
class SystemClock final : public ScriptClock {
 public:
  LocalDateTime Now() const override;
  uint64_t MillisecondsSinceStart() const override;
};

}  // namespace ql::script
