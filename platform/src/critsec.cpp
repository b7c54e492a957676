#include "platform/critsec.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// A recursive lock that knows its owner, so that a release by a thread that
// does not hold it can be refused instead of corrupting the lock.
class Section {
 public:
  void Enter() {
    if (OwnedByCaller()) {
      ++depth_;
      return;
    }
    lock_.lock();
    TakeOwnership();
  }

  bool TryEnterFor(std::chrono::milliseconds timeout) {
    if (OwnedByCaller()) {
      ++depth_;
      return true;
    }
    // Without a wait, no clock is read: the poll takes such locks many
    // times for every piece of host text.
    if (!(timeout.count() == 0 ? lock_.try_lock() : lock_.try_lock_for(timeout))) return false;
    TakeOwnership();
    return true;
  }

  void Leave() {
    if (!OwnedByCaller()) {
      std::fputs("LeaveCriticalSection: the calling thread does not own the section; ignored\n", stderr);
      return;
    }
    if (--depth_ > 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    lock_.unlock();
  }

 private:
  bool OwnedByCaller() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

  void TakeOwnership() {
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
  }

  std::timed_mutex lock_;
  // Written only by the thread holding lock_; any thread may compare it with
  // its own id, which it can equal only when that thread wrote it.
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;
};

Section& SectionOf(LPCRITICAL_SECTION cs) { return *static_cast<Section*>(cs->impl); }

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs) { cs->impl = new Section; }

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  delete static_cast<Section*>(cs->impl);
  cs->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { SectionOf(cs).Enter(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  return SectionOf(cs).TryEnterFor(std::chrono::milliseconds(0)) ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { SectionOf(cs).Leave(); }

namespace ql {

BOOL TryEnterCriticalSectionFor(LPCRITICAL_SECTION cs, DWORD timeoutMs) {
  return SectionOf(cs).TryEnterFor(std::chrono::milliseconds(timeoutMs)) ? TRUE : FALSE;
}

}  // namespace ql
