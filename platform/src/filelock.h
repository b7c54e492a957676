// Locks between processes on files, held with flock for an object's
// lifetime.
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// How long a lock held by another process is waited for. A process that
// keeps it longer (stopped, or hostile) makes the call fail with
// ERROR_SHARING_VIOLATION and leave the files as they were, rather than
// hang its caller. Writers that take turns hold it for milliseconds each,
// but on a busy machine one of three writers in a row was seen to wait
// past three seconds and lose its settings: the wait is long enough for
// that, and still ends.
inline constexpr int kFileLockWaitMs = 10000;

// Takes the flock (LOCK_SH or LOCK_EX) within kFileLockWaitMs; false with
// errno set when it cannot be taken, EWOULDBLOCK when the time ran out. A
// lock file whose lock was kept past the whole wait is tried once, without
// waiting, for half a minute after.
bool LockWithin(int fd, int operation);

// The last error of a lock that could not be taken.
DWORD LockFailure(int error);

// Holds a flock on a descriptor while it lives; does nothing without one.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Unlock(); }

  // LOCK_SH or LOCK_EX, as LockWithin takes it.
  bool Lock(int fd, int operation);
  void Unlock();

 private:
  int fd_ = -1;
};

// The lock of a read-modify-write of one file between processes: a lock
// file beside it, "." and the file's name and ".lock", locked exclusively
// and removed by its holder when the edit is done. A process that was
// waiting on a lock file that its holder removed takes a new one, so that
// removing it never lets two edits in at once. The lock file is never
// opened through a symbolic link.
class FileEditLock {
 public:
  // Waits until the lock is held, at most kFileLockWaitMs.
  explicit FileEditLock(const std::string& path);
  ~FileEditLock();
  FileEditLock(const FileEditLock&) = delete;
  FileEditLock& operator=(const FileEditLock&) = delete;

  // 0 when held, else the errno that kept the lock file from being made or
  // locked (ELOOP for a link in its place, EWOULDBLOCK when the time ran
  // out).
  int Error() const { return error_; }

 private:
  std::string lockPath_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace ql
