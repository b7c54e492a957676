#include "profilefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filesupport.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/replacementfile.h"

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
  ReplacementFile file;
  if (!file.Create(FileSystemPath(fileName))) return FALSE;
  const int fd = file.Descriptor();
  const struct stat* existing = file.Replaced();
  const mode_t mode = !existing ? kNewFileMode : existing->st_mode & (ownerOnly ? 07700 : 07777);
  if (existing && (existing->st_uid != geteuid() || existing->st_gid != getegid()) &&
      fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    // Only a privileged process can keep another user's ownership; otherwise
    // the rewritten file belongs to the writer, as a new one would.
  }
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes)) return Fail(Win32ErrorFromErrno(errno));
  return file.Commit() ? TRUE : FALSE;
}

}  // namespace ql
