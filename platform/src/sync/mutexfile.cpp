#include "mutexfile.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/errors.h"
#include "platform/runtimedir.h"
#include "text/utf16.h"

namespace ql::sync {
namespace {

constexpr off_t kHoldersByte = 0;
constexpr off_t kOwnerByte = 1;
constexpr char kOwned = '1';
constexpr char kFree = '0';
constexpr std::string_view kFilePrefix = "quillon-mutex-";
// Polling for the owner's lock: the first pause, and the longest.
constexpr std::chrono::milliseconds kFirstPause{1};
constexpr std::chrono::milliseconds kLongestPause{8};

bool IsPlainByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// Locks (F_RDLCK, F_WRLCK) or unlocks (F_UNLCK) one byte of the file;
// false with errno set when it cannot be done (EAGAIN: another holder's
// lock is in the way).
bool LockByte(int fd, short type, off_t byte, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  while (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool IsBusy(int err) { return err == EAGAIN || err == EACCES; }

// True when another descriptor holds a lock on the byte.
bool IsLockedElsewhere(int fd, off_t byte) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

Deadline::Deadline(DWORD timeoutMs)
    : infinite_(timeoutMs == 0xFFFFFFFFu),
      at_(std::chrono::steady_clock::now() + std::chrono::milliseconds(infinite_ ? 0 : timeoutMs)) {}

DWORD MutexFilePath(std::u16string_view name, std::string& path) {
  std::string directory;
  if (!RuntimeDirectory(&directory)) return GetLastError();
  std::string fileName(kFilePrefix);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : Utf16ToUtf8(name)) {
    if (IsPlainByte(c)) {
      fileName += static_cast<char>(c);
    } else {
      fileName += '%';
      fileName += kHex[c >> 4];
      fileName += kHex[c & 0xF];
    }
  }
  if (fileName.size() > NAME_MAX) return ERROR_FILENAME_EXCED_RANGE;
  path = directory + "/" + fileName;
  return ERROR_SUCCESS;
}

DWORD MutexFile::Open(const std::string& path, bool create, bool takeOwnership, std::unique_ptr<MutexFile>& file,
                      bool& existed) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno);
  std::unique_ptr<MutexFile> opened(new MutexFile(fd));
  if (!create) {
    // Asking leaves no trace, so that a creator meanwhile is not misled.
    if (!IsLockedElsewhere(fd, kHoldersByte)) return ERROR_FILE_NOT_FOUND;
    existed = true;
  } else if (LockByte(fd, F_WRLCK, kHoldersByte, false)) {
    // The only holder: the mutex is new. Other creators wait on the
    // holders' byte until it is shared, so that they find it owned when it
    // is created owned.
    existed = false;
    const bool ready =
        takeOwnership ? LockByte(fd, F_WRLCK, kOwnerByte, false) && opened->Mark(kOwned) : opened->Mark(kFree);
    if (!ready) return Win32ErrorFromErrno(errno);
  } else if (IsBusy(errno)) {
    existed = true;
  } else {
    return Win32ErrorFromErrno(errno);
  }
  // Turning the exclusive lock into a shared one is atomic: no other
  // creator can find the byte free in between.
  if (!LockByte(fd, F_RDLCK, kHoldersByte, true)) return Win32ErrorFromErrno(errno);
  file = std::move(opened);
  return ERROR_SUCCESS;
}

MutexFile::~MutexFile() { close(fd_); }

bool MutexFile::Mark(char state) { return pwrite(fd_, &state, 1, 0) == 1; }

MutexFile::Outcome MutexFile::Acquire(const Deadline& deadline) {
  const Outcome waited = WaitForOwnerLock(deadline);
  if (waited != Outcome::Taken) return waited;
  char state = kFree;
  const bool abandoned = pread(fd_, &state, 1, 0) == 1 && state == kOwned;
  if (!Mark(kOwned)) {
    SetLastErrorFromErrno(errno);
    LockByte(fd_, F_UNLCK, kOwnerByte, false);
    return Outcome::Failed;
  }
  return abandoned ? Outcome::Abandoned : Outcome::Taken;
}

// A lock with a time limit has no system call: the wait polls, with
// pauses that grow to a few milliseconds.
MutexFile::Outcome MutexFile::WaitForOwnerLock(const Deadline& deadline) {
  if (deadline.IsInfinite()) {
    if (LockByte(fd_, F_WRLCK, kOwnerByte, true)) return Outcome::Taken;
    SetLastErrorFromErrno(errno);
    return Outcome::Failed;
  }
  std::chrono::milliseconds pause = kFirstPause;
  while (!LockByte(fd_, F_WRLCK, kOwnerByte, false)) {
    if (!IsBusy(errno)) {
      SetLastErrorFromErrno(errno);
      return Outcome::Failed;
    }
    const auto left = deadline.At() - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return Outcome::TimedOut;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, left));
    pause = std::min(pause * 2, kLongestPause);
  }
  return Outcome::Taken;
}

void MutexFile::Release(bool abandon) {
  if (!abandon) Mark(kFree);
  LockByte(fd_, F_UNLCK, kOwnerByte, false);
}

}  // namespace ql::sync
