#include "framework/tracefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/configdirs.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "platform/shellfolders.h"

namespace ql {

namespace {

constexpr const char16_t* kLogDirectoryName = u"quillon";

// Never through a link another user planted, and never into a file of
// another user's, who could read the lines.
int OpenForAppending(const std::u16string& fileName) {
  const int fd = OpenWritableFile(FileSystemPath(fileName.c_str()), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fd;
  struct stat st {};
  if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && st.st_uid != geteuid())) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace

std::u16string DefaultLogDirectory() {
  const std::u16string localAppData = GetShellFolder(CSIDL_LOCAL_APPDATA);
  if (localAppData.empty()) return {};
  return AddTrailingSlash(localAppData) + kLogDirectoryName;
}

bool AppendToLogFile(const std::u16string& fileName, std::string_view bytes) {
  int fd = OpenForAppending(fileName);
  if (fd < 0 && errno == ENOENT) {
    const std::u16string directory = DefaultLogDirectory();
    if (!directory.empty() && ExtractFileDir(fileName) == AddTrailingSlash(directory)) {
      SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
      fd = OpenForAppending(fileName);
    }
  }
  if (fd < 0) return false;
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  close(fd);
  return written == static_cast<ssize_t>(bytes.size());
}

}  // namespace ql
