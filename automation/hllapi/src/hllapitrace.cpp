#include "hllapilib/hllapitrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"

namespace ql::hllapi {
namespace {

constexpr char kVariable[] = "QUILLON_HLLAPI_LOG";
constexpr char kDefaultFile[] = "QuillonHLLAPIV4.log";
constexpr size_t kLineLimit = 1000;

// $XDG_STATE_HOME/quillon, made when missing; empty when there is no such
// folder.
std::string LogDirectory() {
  char16_t folder[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
    return {};
  std::string directory = Utf16ToUtf8(folder) + "/quillon";
  if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return directory;
}

}  // namespace

std::string HllapiTrace::FileFor(const char* setting) {
  if (!setting || !*setting || strcmp(setting, "0") == 0) return {};
  const std::string name = strcmp(setting, "1") == 0 ? kDefaultFile : setting;
  if (name.find('/') != std::string::npos) return name;
  const std::string directory = LogDirectory();
  return directory.empty() ? std::string() : directory + "/" + name;
}

HllapiTrace::HllapiTrace() {
  const std::string path = FileFor(getenv(kVariable));
  if (path.empty()) return;
  fd_ = ql::OpenWritableFile(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  // Only a regular file of the user's, and never one others may read.
  struct stat status {};
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
      ((status.st_mode & 077) != 0 && fchmod(fd_, 0600) != 0)) {
    close(fd_);
    fd_ = -1;
    return;
  }
  const time_t now = time(nullptr);
  char date[32] = {};
  ctime_r(&now, date);
  Line(
      "-------------------------------------------------------------------\n*** Logging started at %24.24s ***\n"
      "-------------------------------------------------------------------\n\n\n",
      date);
  Line(
      "\n+++++++++++++++++++++++ HLLAPI ++++++++++++++++++++\n"
      "-------------------------------------------------------------------\n\n\n");
}

HllapiTrace::~HllapiTrace() {
  if (fd_ >= 0) close(fd_);
}

void HllapiTrace::Line(const char* format, ...) {
  if (fd_ < 0) return;
  char line[kLineLimit + 1];
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (length > 0) Write(line, std::min<size_t>(static_cast<size_t>(length), kLineLimit));
}

void HllapiTrace::TraceHexDump(const void* data, size_t size) {
  if (fd_ < 0 || !data) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t offset = 0; offset < size; offset += 16) {
    char line[128];
    int at = snprintf(line, sizeof line, "%4.4zx: ", offset);
    for (size_t i = 0; i < 16; ++i) {
      if (i == 8) line[at++] = ' ';
      at += offset + i < size ? snprintf(line + at, sizeof line - at, i < 8 ? "%2.2x " : "%02x ", bytes[offset + i])
                              : snprintf(line + at, sizeof line - at, "   ");
    }
    line[at++] = ' ';
    line[at++] = ' ';
    for (size_t i = 0; i < 16 && offset + i < size; ++i) {
      const unsigned char c = bytes[offset + i];
      line[at++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    }
    line[at++] = '\n';
    Write(line, static_cast<size_t>(at));
  }
}

void HllapiTrace::Write(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      return;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
}

}  // namespace ql::hllapi
