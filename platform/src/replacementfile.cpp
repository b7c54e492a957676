#include "platform/replacementfile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "filesupport.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

namespace ql {

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Create(const std::string& path) {
  Discard();
  if (path.empty() || path.back() == '/') return Fail(ERROR_INVALID_NAME);
  // The new file is renamed onto this name itself, which a link put there
  // since the check cannot redirect: rename replaces the link.
  std::string target;
  if (!WritableFileName(path, target)) return Fail(ERROR_ACCESS_DENIED);
  struct stat existing {};
  const bool exists = lstat(target.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    // Renaming over a file needs only a writable directory; a file that may
    // not be written keeps its contents, as it would if it were rewritten
    // in place.
    if (access(target.c_str(), W_OK) != 0) return Fail(Win32ErrorFromErrno(errno));
  } else if (errno != ENOENT) {
    SetLastErrorForPath(errno, target);
    return false;
  }
  const size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = directory + "." + name + ".XXXXXX";
  // mkostemp creates the name new, with O_EXCL, mode 0600.
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorForPath(errno, target);
    return false;
  }
  fd_ = fd;
  temporary_ = pattern;
  target_ = target;
  replaces_ = exists;
  replaced_ = existing;
  return true;
}

bool ReplacementFile::Commit() {
  if (fd_ < 0) return Fail(ERROR_INVALID_HANDLE);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
    const DWORD error = Win32ErrorFromErrno(errno);
    Discard();
    return Fail(error);
  }
  temporary_.clear();
  SetLastError(ERROR_SUCCESS);
  return true;
}

void ReplacementFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace ql
