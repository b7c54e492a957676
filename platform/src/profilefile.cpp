#include "profilefile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filesupport.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"

namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;
constexpr mode_t kNewFileMode = 0600;
constexpr size_t kReadChunk = 64 * 1024;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

namespace ql::profile {

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  Descriptor fd(open(path.c_str(), O_RDONLY | kOpenFlags));
  if (!fd.IsOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    SetLastErrorForPath(errno, path);
    return ReadResult::Failed;
  }
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = read(fd.Get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetLastErrorFromErrno(errno);
      bytes.clear();
      return ReadResult::Failed;
    }
    if (got == 0) return ReadResult::Read;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace ql::profile

namespace ql {

BOOL WriteFileAtomically(const char16_t* fileName, std::string_view bytes, bool ownerOnly) {
  if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string named = FileSystemPath(fileName);
  if (named.empty() || named.back() == '/') return Fail(ERROR_INVALID_NAME);
  // The new file is renamed onto this name itself, which a link put there
  // since the check cannot redirect: rename replaces the link.
  std::string path;
  if (!WritableFileName(named, path)) return Fail(ERROR_ACCESS_DENIED);

  struct stat existing {};
  const bool exists = lstat(path.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    // Renaming over a file needs only a writable directory; a file that may
    // not be written keeps its contents, as it would if it were rewritten
    // in place.
    if (access(path.c_str(), W_OK) != 0) return Fail(Win32ErrorFromErrno(errno));
  } else if (errno != ENOENT) {
    SetLastErrorForPath(errno, path);
    return FALSE;
  }

  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = directory + "." + name + ".XXXXXX";
  const int raw = mkostemp(pattern.data(), O_CLOEXEC);
  if (raw < 0) {
    SetLastErrorForPath(errno, path);
    return FALSE;
  }
  Descriptor fd(raw);
  TemporaryFile temporary(pattern);

  const mode_t mode = !exists ? kNewFileMode : existing.st_mode & (ownerOnly ? 07700 : 07777);
  if (exists && (existing.st_uid != geteuid() || existing.st_gid != getegid()) &&
      fchown(fd.Get(), existing.st_uid, existing.st_gid) != 0) {
    // Only a privileged process can keep another user's ownership; otherwise
    // the rewritten file belongs to the writer, as a new one would.
  }
  if (fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes)) return Fail(Win32ErrorFromErrno(errno));
  if (close(fd.Release()) != 0) return Fail(Win32ErrorFromErrno(errno));
  if (rename(temporary.Path().c_str(), path.c_str()) != 0) return Fail(Win32ErrorFromErrno(errno));
  temporary.Keep();
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace ql
