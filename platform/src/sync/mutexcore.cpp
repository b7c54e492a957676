/*
 * Runs a recursive, timed mutex in two layers: threads of this process compete for owner_ under
 * lock_, and the one that claims it then takes the file's lock, when there is a file. A
 * thread-local list holds weak references to the mutexes its thread owns, and the list's
 * destructor abandons those still owned at thread end. Wait adds an entry with the first
 * acquisition and Release removes it with the last, so nested acquisitions change depth_ alone.
 */
#include "mutexcore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/sync.h"

namespace ql::sync {
namespace {

// The mutexes the thread owns, abandoned when it ends without releasing
// them.
class OwnedByThread {
 public:
  ~OwnedByThread() {
    const std::thread::id self = std::this_thread::get_id();
    for (const std::weak_ptr<MutexCore>& owned : cores_)
      if (std::shared_ptr<MutexCore> core = owned.lock()) core->AbandonBy(self);
  }

  void Add(const std::shared_ptr<MutexCore>& core) { cores_.push_back(core); }

  void Remove(const MutexCore* core) {
    std::erase_if(cores_, [core](const std::weak_ptr<MutexCore>& owned) {
      const std::shared_ptr<MutexCore> live = owned.lock();
      return !live || live.get() == core;
    });
  }

 private:
  std::vector<std::weak_ptr<MutexCore>> cores_;
};

thread_local OwnedByThread ownedByThread;

}  // namespace

std::shared_ptr<MutexCore> MutexCore::Make(std::unique_ptr<MutexFile> file, bool ownedByCaller) {
  std::shared_ptr<MutexCore> core(new MutexCore(std::move(file)));
  if (ownedByCaller) {
    core->owner_ = std::this_thread::get_id();
    core->depth_ = 1;
    ownedByThread.Add(core);
  }
  return core;
}

DWORD MutexCore::Wait(DWORD timeoutMs) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock guard(lock_);
  if (owner_ == self) {
    ++depth_;
    return WAIT_OBJECT_0;
  }
  const Deadline deadline(timeoutMs);
  // owner_ is checked again after a wakeup, which may be spurious or come after another thread has
  // claimed the mutex.
  while (owner_ != std::thread::id()) {
    if (deadline.IsInfinite())
      released_.wait(guard);
    else if (released_.wait_until(guard, deadline.At()) == std::cv_status::timeout && owner_ != std::thread::id())
      return WAIT_TIMEOUT;
  }
  owner_ = self;
  bool abandoned = false;
  if (file_) {
    // Waiting for another process with lock_ held would block this process's other threads beyond
    // their own timeouts. owner_ is already set, so they keep waiting on released_.
    guard.unlock();
    const MutexFile::Outcome outcome = file_->Acquire(deadline);
    guard.lock();
    if (outcome == MutexFile::Outcome::TimedOut || outcome == MutexFile::Outcome::Failed) {
      // Withdraws the claim and wakes one waiter, which would otherwise sleep on although the
      // mutex is free.
      owner_ = std::thread::id();
      released_.notify_one();
      if (outcome == MutexFile::Outcome::Failed) return WAIT_FAILED;
      return WAIT_TIMEOUT;
    }
    abandoned = outcome == MutexFile::Outcome::Abandoned;
  } else {
    // Reading the flag also clears it, so one abandonment is reported to one owner.
    abandoned = std::exchange(abandoned_, false);
  }
  depth_ = 1;
  ownedByThread.Add(shared_from_this());
  return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
}

bool MutexCore::Release() {
  std::lock_guard guard(lock_);
  if (owner_ != std::this_thread::get_id() || depth_ == 0) return false;
  if (--depth_ > 0) return true;
  GiveUp(false);
  ownedByThread.Remove(this);
  return true;
}

void MutexCore::AbandonBy(std::thread::id thread) {
  std::lock_guard guard(lock_);
  if (owner_ == thread && depth_ > 0) GiveUp(true);
}

void MutexCore::GiveUp(bool abandon) {
  depth_ = 0;
  if (file_)
    file_->Release(abandon);
  else
    abandoned_ = abandon;
  owner_ = std::thread::id();
  released_.notify_one();
}

}  // namespace ql::sync
