#include "term5250/logfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "framework/tracefile.h"
#include "platform/files.h"

namespace ql::ibm5250 {

namespace {

constexpr std::u16string_view kDefaultName = u"term5250.log";

bool HasDriveLetter(std::u16string_view name) {
  return name.size() >= 2 && name[1] == u':' &&
         ((name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z'));
}

std::u16string InLogDirectory(std::u16string_view name) {
  const std::u16string directory = DefaultLogDirectory();
  return directory.empty() ? std::u16string(name) : directory + u"/" + std::u16string(name);
}

}  // namespace

std::u16string DefaultLogFileName() { return InLogDirectory(kDefaultName); }

std::u16string LogFilePath(std::u16string_view setting) {
  if (setting.empty()) return DefaultLogFileName();
  const size_t separator = setting.find_last_of(u"/\\");
  if (HasDriveLetter(setting) || separator == std::u16string_view::npos) {
    const std::u16string_view name =
        separator == std::u16string_view::npos ? setting.substr(HasDriveLetter(setting) ? 2 : 0)
                                               : setting.substr(separator + 1);
    if (name.empty() || name == u"." || name == u"..") return DefaultLogFileName();
    return InLogDirectory(name);
  }
  return std::u16string(setting);
}

bool StartEmptyLogFile(const std::u16string& path) {
  const std::u16string directory = DefaultLogDirectory();
  if (!directory.empty() && path.starts_with(directory + u"/")) {
    SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
  }
  const std::string name = FileSystemPath(path.c_str());
  if (name.empty()) return false;
  int fd;
  do {
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool emptied = regular && ftruncate(fd, 0) == 0;
  close(fd);
  return emptied;
}

}  // namespace ql::ibm5250
