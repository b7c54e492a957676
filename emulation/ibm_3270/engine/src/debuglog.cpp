/*
 * Turns a configured log name into a path and appends bytes to that file. The line functions go
 * through AppendToDebugLogFile, which resolves the name and then opens, writes and closes the file
 * on each call, so no descriptor is kept between lines. Failure comes back as false, and the line
 * functions also put a query to the user.
 */
#include "ibm3270/debuglog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "api/records.h"
#include "emulbase/emulsession.h"
#include "framework/tracefile.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// "c:\term3270.log" and the like: a drive letter or backslashes, which
// name a place on another system.
bool IsForeignForm(std::u16string_view name) {
  if (name.find(u'\\') != std::u16string_view::npos) return true;
  return name.size() >= 2 && name[1] == u':' &&
         ((name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z'));
}

// Never through a symbolic link, and never into a file of another user's.
int OpenForAppending(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) return fd;
  // The checks look at the open descriptor and not at the path, so the file examined is the one
  // that gets written.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

// Appends the bytes; the log directory is made (mode 0700) when the file
// belongs in it and it is missing.
bool AppendToFile(const std::u16string& path, std::string_view bytes) {
  const std::string name = Utf16ToUtf8(path);
  int fd = OpenForAppending(name);
  if (fd < 0 && errno == ENOENT) {
    const std::u16string directory = DefaultLogDirectory();
    // The directory is made just for a file directly inside it; a further slash after the
    // directory's own names a deeper folder, which is not created.
    if (!directory.empty() && path.starts_with(directory + u"/") &&
        path.find(u'/', directory.size() + 1) == std::u16string::npos) {
      SHCreateDirectoryExW(nullptr, directory.c_str(), nullptr);
      fd = OpenForAppending(name);
    }
  }
  if (fd < 0) return false;
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    // An interrupted write is tried again with the same bytes. A short write drops what went out
    // and loops for the rest.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  close(fd);
  return written;
}

}  // namespace

std::u16string DebugLogPath(std::u16string_view configured) {
  if (configured.empty()) return {};
  std::u16string_view name = configured;
  if (IsForeignForm(name)) {
    // The last part of the name is kept and moved to the log directory: "c:\logs\term.log" becomes
    // "term.log". The colon counts as a separator for names like "c:term.log". A name that ends in
    // a separator gives an empty path.
    const size_t last = name.find_last_of(u"\\/:");
    name = name.substr(last + 1);
    if (name.empty()) return {};
  } else if (name.find(u'/') != std::u16string_view::npos) {
    return std::u16string(name);
  }
  const std::u16string directory = DefaultLogDirectory();
  if (directory.empty()) return {};
  return directory + u"/" + std::u16string(name);
}

std::string DebugLogBytes(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  // One byte comes out per UTF-16 unit, so a surrogate pair gives two question marks.
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = text[i] > 0xFF ? '?' : static_cast<char>(text[i]);
  return bytes;
}

bool AppendToDebugLogFile(std::u16string_view configured, std::string_view bytes) {
  const std::u16string path = DebugLogPath(configured);
  return !path.empty() && AppendToFile(path, bytes);
}

bool AppendDebugLogLine(EmulSession& session, std::u16string_view configured, std::string_view text) {
  if (!AppendToDebugLogFile(configured, text)) {
    session.QueryUser(kLogFileErrorText, kLogFileErrorCaption, kQueryOfferCancel);
    return false;
  }
  return true;
}

bool AppendDebugLogLine(EmulSession& session, std::u16string_view configured, std::u16string_view text) {
  return AppendDebugLogLine(session, configured, std::string_view(DebugLogBytes(text)));
}

}  // namespace ql::ibm3270
