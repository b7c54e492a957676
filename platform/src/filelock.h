// Locks between processes on files, held with flock for an object's
// lifetime.
#pragma once

#include <string>

namespace ql {

// Holds a flock on a descriptor while it lives; does nothing without one.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Unlock(); }

  // LOCK_SH or LOCK_EX; false with errno set when it cannot be taken.
  bool Lock(int fd, int operation);
  void Unlock();

 private:
  int fd_ = -1;
};

// The lock of a read-modify-write of one file between processes: a lock
// file beside it, "." and the file's name and ".lock", locked exclusively
// and removed by its holder when the edit is done. A process that was
// waiting on a lock file that its holder removed takes a new one, so that
// removing it never lets two edits in at once.
class FileEditLock {
 public:
  // Waits until the lock is held.
  explicit FileEditLock(const std::string& path);
  ~FileEditLock();
  FileEditLock(const FileEditLock&) = delete;
  FileEditLock& operator=(const FileEditLock&) = delete;

  // 0 when held, else the errno that kept the lock file from being made or
  // locked.
  int Error() const { return error_; }

 private:
  std::string lockPath_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace ql
