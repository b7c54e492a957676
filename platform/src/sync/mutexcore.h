// The mutex behind one or more handles of this process: ownership by one
// thread, recursive, with timed waits; for a named mutex also the file that
// extends the ownership to the other processes.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "mutexfile.h"
#include "platform/win32types.h"

namespace ql::sync {

class MutexCore : public std::enable_shared_from_this<MutexCore> {
 public:
  // `file` is null for a mutex of this process alone. With `ownedByCaller`
  // the calling thread owns the new mutex once (a file then holds the
  // owner's lock already).
  static std::shared_ptr<MutexCore> Make(std::unique_ptr<MutexFile> file, bool ownedByCaller);
  MutexCore(const MutexCore&) = delete;
  MutexCore& operator=(const MutexCore&) = delete;

  // WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT or WAIT_FAILED.
  DWORD Wait(DWORD timeoutMs);
  // False when the calling thread does not own the mutex.
  bool Release();
  // The thread is ending: when it owns the mutex, the mutex is abandoned.
  void AbandonBy(std::thread::id thread);

 private:
  explicit MutexCore(std::unique_ptr<MutexFile> file) : file_(std::move(file)) {}
  // With lock_ held, by the owner: the mutex becomes free.
  void GiveUp(bool abandon);

  std::mutex lock_;
  std::condition_variable released_;
  // Set from the moment a thread claims the mutex (even while it still waits
  // for the file's lock), so that the other threads of the process wait.
  std::thread::id owner_;
  unsigned depth_ = 0;
  // A mutex without a file: its owner ended without releasing it.
  bool abandoned_ = false;
  const std::unique_ptr<MutexFile> file_;
};

}  // namespace ql::sync
