#include "platform/net/clock.h"

#include "platform/ticks.h"

namespace ql::net {

namespace {

class TickClock final : public Clock {
 public:
  uint64_t NowMs() const override { return GetTickCount64(); }
};

}  // namespace

const Clock& SystemClock() {
  static const TickClock clock;
  return clock;
}

}  // namespace ql::net
