#include "api/exports.h"
#include "manager/sessionmanager.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"

namespace {

// Counts a pass for as long as it runs, also when it ends by an exception.
class PassScope {
 public:
  explicit PassScope(std::atomic<uint32_t>& depth) : depth_(depth) { ++depth_; }
  ~PassScope() { --depth_; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  std::atomic<uint32_t>& depth_;
};

}  // namespace

void TSessionMngr::OnTimer(TIntervalTimer* timer) {
  if (timer == pollTimer_.get()) PollOnTimer();
}

void TSessionMngr::PollOnTimer() {
  // Restarted however the pass ends: the next tick comes a full interval
  // after it, or at once through the queue when the pass ended with work
  // left.
  struct Restart {
    TIntervalTimer* timer;
    bool workLeft = false;
    ~Restart() {
      timer->interval = workLeft ? 0 : kPollIntervalMs;
      timer->Start();
      timer->interval = kPollIntervalMs;
    }
  } restart{pollTimer_.get()};
  // A tick inside a nested message loop of a pass starts no second pass.
  if (passDepth_ == 0) restart.workLeft = PollSessions();
}

bool TSessionMngr::PollSessions() {
  TCritSecLock listLock(&listLock_, nullptr, true);
  bool workLeft = false;
  {
    const PassScope pass(passDepth_);
    const DWORD start = GetTickCount();
    bool firstPass = true;
    bool repeat = true;
    while (repeat) {
      // The host's thread is given back between passes once the slice is
      // used up, so that its other work (other windows, timers, painting,
      // keys) never waits long for a session that keeps receiving.
      if (!firstPass && GetTickCount() - start >= kPassSliceMs) {
        workLeft = true;
        break;
      }
      repeat = false;
      // Sessions created during the pass are polled from the next tick on.
      const size_t count = sessions_.size();
      for (size_t i = 0; i < count; ++i) {
        TSession* session = sessions_[i];
        if (!firstPass && !session->WantsAnotherPass()) continue;
        switch (session->State()) {
          case ql::kSessionNew:
          case ql::kSessionClosed:
            break;
          case ql::kSessionClosing:
          case ql::kSessionAwaitingDisconnect:
            session->SessionShutdown();
            break;
          default: {
            TCritSecLock lock(&lock_, u"TSessionMngr::PollSessions", true);
            if (session->Poll()) repeat = true;
            break;
          }
        }
      }
      firstPass = false;
    }
  }
  FreeClosedSessions();
  if (workLeft) TraceLog()->Print(1, ql::kTracePoll, u"Poll pass ended by its time slice; the next pass is queued");
  return workLeft;
}
