// Calls that act on files and directories by name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "filesupport.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace {

// O_CLOEXEC keeps the descriptors from programs the process starts; O_NOCTTY keeps an opened
// terminal from becoming its controlling terminal.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;
constexpr mode_t kNewDirectoryMode = 0700;
constexpr size_t kCopyChunk = 64 * 1024;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Reads errno, so it must directly follow the failed call.
BOOL FailForPath(const std::string& path) {
  ql::SetLastErrorForPath(errno, path);
  return FALSE;
}

// stat follows links, so a link to a directory counts as one.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    // write may take only part: if it takes 40000 of 65536 bytes, the loop goes on with the
    // remaining 25536.
    const ssize_t put = write(fd, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A zero result sets no errno, so one is supplied; it ends up as ERROR_DISK_FULL.
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes += put;
    count -= static_cast<size_t>(put);
  }
  return true;
}

// Copies what remains of `from` into `to`; false with errno set.
bool CopyContent(int from, int to) {
  char buffer[kCopyChunk];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(to, buffer, static_cast<size_t>(got))) return false;
  }
}

// Opens the copy's target for writing, never through another user's link:
// `name` is where it lies, `created` tells whether this call made the file.
int OpenCopyTarget(const std::string& path, bool failIfExists, std::string& name, bool& created) {
  created = false;
  if (!ql::WritableFileName(path, name)) return -1;
  // O_EXCL comes first because only its success proves that this call made the file. The mode
  // stays 0600 until CopyFileW has copied the content.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kOpenFlags, 0600);
  created = fd >= 0;
  // Opened without O_TRUNC: CopyFileW must first see that the target is not the source.
  if (fd < 0 && errno == EEXIST && !failIfExists) fd = open(name.c_str(), O_WRONLY | O_NOFOLLOW | kOpenFlags);
  // ELOOP has no row among the Win32 errors and would be reported as ERROR_INVALID_FUNCTION.
  if (fd < 0 && errno == ELOOP) errno = EACCES;
  return fd;
}

// Creates `path` and its missing parents; the result SHCreateDirectoryExW
// reports.
int CreateDirectoryTree(const std::string& path) {
  if (path.empty()) return ERROR_BAD_PATHNAME;
  // Counts UTF-8 bytes, and PATH_MAX includes the terminating zero.
  if (path.size() >= PATH_MAX) return ERROR_FILENAME_EXCED_RANGE;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;

  // Each prefix that ends before a separator, then the whole path.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // The search starts at index 1, so a leading "/" is no prefix of its own: "/a/b/c" gives "/a",
    // "/a/b" and "/a/b/c". On the last round `end` is npos and substr takes everything.
    const std::string prefix = path.substr(0, end);
    const bool last = end == std::string::npos;
    if (stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return ERROR_FILE_EXISTS;
    } else if (mkdir(prefix.c_str(), kNewDirectoryMode) != 0) {
      // Another process may have made it meanwhile.
      if (errno != EEXIST) return static_cast<int>(ql::Win32ErrorFromErrno(errno));
      // mkdir also says EEXIST for a dangling link, which stat could not follow; that is no
      // directory.
      if (!IsDirectory(prefix)) return ERROR_FILE_EXISTS;
      if (last) return ERROR_ALREADY_EXISTS;
    }
    // A trailing separator ends here too: for "/a/" the first round makes "/a" and the last finds
    // it there.
    if (last) return ERROR_SUCCESS;
  }
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = ql::FileSystemPath(fileName);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    ql::SetLastErrorForPath(errno, path);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // Looks at the owner's write bit alone, not at whether this process may write.
  return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::u16string wide = ql::Latin1ToUtf16(fileName);
  return GetFileAttributesW(wide.c_str());
}

BOOL CopyFileW(LPCWSTR existingName, LPCWSTR newName, BOOL failIfExists) {
  if (!existingName || !newName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string from = ql::FileSystemPath(existingName);
  const std::string to = ql::FileSystemPath(newName);

  // The source is opened and checked before the target, so a missing source leaves no empty target
  // behind.
  ql::Descriptor source(open(from.c_str(), O_RDONLY | kOpenFlags));
  if (!source.IsOpen()) return FailForPath(from);
  struct stat sourceStat {};
  if (fstat(source.Get(), &sourceStat) != 0) return Fail(ql::Win32ErrorFromErrno(errno));
  if (S_ISDIR(sourceStat.st_mode)) return Fail(ERROR_ACCESS_DENIED);

  std::string targetName;
  bool created = false;
  ql::Descriptor target(OpenCopyTarget(to, failIfExists != FALSE, targetName, created));
  if (!target.IsOpen()) return FailForPath(to);
  struct stat targetStat {};
  if (fstat(target.Get(), &targetStat) != 0) return Fail(ql::Win32ErrorFromErrno(errno));
  // Copying a file onto itself would truncate the only copy.
  if (targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino)
    return Fail(ERROR_SHARING_VIOLATION);

  // Truncates only a file that was there before. The mode comes last, and the mask drops the
  // set-id and sticky bits: 04755 becomes 0755.
  const bool copied = (created || ftruncate(target.Get(), 0) == 0) && CopyContent(source.Get(), target.Get()) &&
                      fchmod(target.Get(), sourceStat.st_mode & 0777) == 0;
  if (!copied) {
    // Saved first, because unlink may overwrite errno.
    const int err = errno;
    if (created) unlink(targetName.c_str());
    return Fail(ql::Win32ErrorFromErrno(err));
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
  if (!fileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = ql::FileSystemPath(fileName);
  return unlink(path.c_str()) == 0 ? TRUE : FailForPath(path);
}

BOOL CreateDirectoryW(LPCWSTR path, void* /*security*/) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  const std::string dir = ql::FileSystemPath(path);
  if (mkdir(dir.c_str(), kNewDirectoryMode) == 0) return TRUE;
  // Set by hand, since the table would turn EEXIST into ERROR_FILE_EXISTS and ENOENT into
  // ERROR_FILE_NOT_FOUND.
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
  return Fail(ql::Win32ErrorFromErrno(errno));
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  const std::string dir = ql::FileSystemPath(path);
  if (rmdir(dir.c_str()) == 0) return TRUE;
  const int err = errno;
  struct stat st {};
  // ENOTDIR has two causes. If the name itself is a file, stat succeeds and the answer is
  // ERROR_DIRECTORY; if a parent is a file, stat fails too and the table gives
  // ERROR_PATH_NOT_FOUND.
  if (err == ENOTDIR && stat(dir.c_str(), &st) == 0) return Fail(ERROR_DIRECTORY);
  ql::SetLastErrorForPath(err, dir);
  return FALSE;
}

// The error number is the return value, 0 for success, and is stored as the last error as well.
int SHCreateDirectoryExW(HWND /*window*/, LPCWSTR path, void* /*security*/) {
  const int result = CreateDirectoryTree(ql::FileSystemPath(path));
  SetLastError(static_cast<DWORD>(result));
  return result;
}
