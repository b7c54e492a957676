#include "ibm3270/responsetimer.h"

#include "platform/ticks.h"

namespace ql::ibm3270 {

void ResponseTimer::Start() { sendTime_ = GetTickCount(); }

void ResponseTimer::Stop() {
  const int32_t elapsed = static_cast<int32_t>(GetTickCount() - sendTime_);
  ++times_.replies;
  times_.last = elapsed;
  times_.total += elapsed;
  times_.average = times_.total / static_cast<int32_t>(times_.replies);
}

}  // namespace ql::ibm3270
