#include "api/exports.h"
#include "manager/sessionmanager.h"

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
  // Restarted however the pass ends, so the next tick comes a full
  // interval after it.
  struct Restart {
    TIntervalTimer* timer;
    ~Restart() { timer->Start(); }
  } restart{pollTimer_.get()};
  // A tick inside a nested message loop of a pass starts no second pass.
  if (passDepth_ == 0) PollSessions();
}

void TSessionMngr::PollSessions() {
  TCritSecLock listLock(&listLock_, nullptr, true);
  {
    const PassScope pass(passDepth_);
    bool firstPass = true;
    bool repeat = true;
    while (repeat) {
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
}
