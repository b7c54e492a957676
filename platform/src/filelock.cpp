#include "filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/errors.h"

namespace ql {

bool LockWithin(int fd, int operation) {
  constexpr auto kRetry = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFileLockWaitMs);
  while (flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kRetry);
  }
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
