// What the modules ask of their session beyond the display and the
// messages: whether the session they were given still lives, printing,
// sound and pausing.
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "session/session.h"

namespace ql {

namespace {

// Every session between its construction and its destruction. A module may
// call back after its session has gone (a late callback, a stale pointer):
// the callback is answered without touching freed memory. The session last
// found is kept in `lastFound`, always under the lock.
class LiveSessions {
 public:
  void Add(const void* session) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sessions_.insert(session);
  }
  void Remove(const void* session, std::atomic<const void*>& lastFound) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(session);
    lastFound.store(nullptr, std::memory_order_release);
  }
  bool Contains(const void* session, std::atomic<const void*>& lastFound) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (sessions_.count(session) == 0) return false;
    lastFound.store(session, std::memory_order_release);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_set<const void*> sessions_;
};

LiveSessions& Live() {
  static LiveSessions sessions;
  return sessions;
}

}  // namespace

void TSession::SetLive(bool live) {
  if (live)
    Live().Add(static_cast<const void*>(this));
  else
    Live().Remove(static_cast<const void*>(this), lastFoundContext_);
}

TSession* TSession::FindModuleContext(const void* context) {
  if (!context || !Live().Contains(context, lastFoundContext_)) return nullptr;
  return static_cast<TSession*>(const_cast<void*>(context));
}

void TSession::SetPauseFlags(uint32_t flags) {
  if (flags == pauseFlags_) return;
  pauseFlags_ = flags;
  events_->AsyncNotify(NEV_PAUSE, flags, 0);
}

// The plain session has no printer and no loudspeaker; the GUI session
// overrides these.
int32_t TSession::OpenPrinter(int32_t /*kind*/, bool /*interactive*/) { return TE_FAIL; }

int32_t TSession::PrintData(const char16_t* /*text*/, uint32_t /*count*/) { return TE_FAIL; }

int32_t TSession::ClosePrinter(int32_t /*reason*/) { return TE_FAIL; }

void TSession::SoundBell(int32_t /*kind*/, int32_t /*value2*/, int32_t /*value3*/) {}

}  // namespace ql
