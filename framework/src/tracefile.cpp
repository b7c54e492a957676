#include "framework/tracefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/configdirs.h"
#include "framework/paths.h"
#include "platform/files.h"
#include "platform/shellfolders.h"

namespace ql {

namespace {

constexpr const char16_t* kLogDirectoryName = u"quillon";

int OpenForAppending(const std::u16string& fileName) {
  return open(FileSystemPath(fileName.c_str()).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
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
