#include "filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/errors.h"

namespace ql {

namespace {

using Clock = std::chrono::steady_clock;

// A lock file that another process kept past a whole wait is not waited for
// again for a while: a caller that makes many calls in a row (a session's
// end writes dozens of settings) then has each of them fail at once rather
// than wait each time.
constexpr auto kHeldLockMemory = std::chrono::seconds(30);

class HeldLocks {
 public:
  static HeldLocks& Instance() {
    static HeldLocks* instance = new HeldLocks;
    return *instance;
  }
  bool RecentlyHeld(const struct stat& file) {
    std::lock_guard guard(mutex_);
    const auto found = until_.find({file.st_dev, file.st_ino});
    return found != until_.end() && Clock::now() < found->second;
  }
  void Remember(const struct stat& file, bool held) {
    std::lock_guard guard(mutex_);
    if (held)
      until_[{file.st_dev, file.st_ino}] = Clock::now() + kHeldLockMemory;
    else
      until_.erase({file.st_dev, file.st_ino});
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<dev_t, ino_t>, Clock::time_point> until_;
};

}  // namespace

bool LockWithin(int fd, int operation) {
  // Tried often, so that a waiter is not outrun by writers that take the
  // lock back at once after each of their writes.
  constexpr auto kRetry = std::chrono::milliseconds(2);
  struct stat file {};
  const bool known = fstat(fd, &file) == 0;
  const bool wait = !known || !HeldLocks::Instance().RecentlyHeld(file);
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait ? kFileLockWaitMs : 0);
  while (flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || Clock::now() >= deadline) {
      if (known && errno == EWOULDBLOCK) HeldLocks::Instance().Remember(file, true);
      return false;
    }
    std::this_thread::sleep_for(kRetry);
  }
  if (known && !wait) HeldLocks::Instance().Remember(file, false);
  return true;
}

DWORD LockFailure(int error) {
  return error == EWOULDBLOCK ? static_cast<DWORD>(ERROR_SHARING_VIOLATION) : Win32ErrorFromErrno(error);
}

bool FileLock::Lock(int fd, int operation) {
  Unlock();
  if (!LockWithin(fd, operation)) return false;
  fd_ = fd;
  return true;
}

void FileLock::Unlock() {
  if (fd_ >= 0) flock(fd_, LOCK_UN);
  fd_ = -1;
}

namespace {

std::string LockPathOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + ".lock";
}

// Whether the descriptor's file is still the one the path names.
bool StillAtPath(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

FileEditLock::FileEditLock(const std::string& path) : lockPath_(LockPathOf(path)) {
  for (;;) {
    fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    if (!LockWithin(fd_, LOCK_EX)) {
      error_ = errno;
      close(fd_);
      fd_ = -1;
      return;
    }
    if (StillAtPath(fd_, lockPath_)) return;
    close(fd_);
  }
}

FileEditLock::~FileEditLock() {
  if (fd_ < 0) return;
  // Removed while still held: whoever waits on it looks again.
  unlink(lockPath_.c_str());
  close(fd_);
}

}  // namespace ql
