#include "filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ql {

bool FileLock::Lock(int fd, int operation) {
  Unlock();
  while (flock(fd, operation) != 0)
    if (errno != EINTR) return false;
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
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

FileEditLock::FileEditLock(const std::string& path) : lockPath_(LockPathOf(path)) {
  for (;;) {
    fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    int locked;
    while ((locked = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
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
