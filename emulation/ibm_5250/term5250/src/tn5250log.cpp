#include "term5250/tn5250log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/files.h"

namespace ql::ibm5250 {

namespace {

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void Tn5250Log::Text(std::string_view text, std::string_view state) {
  char line[512];
  std::snprintf(line, sizeof line, " %-36.*s%.*s\r\n", static_cast<int>(std::min<size_t>(text.size(), 256)),
                text.data(), static_cast<int>(std::min<size_t>(state.size(), 64)), state.data());
  lines_.emplace_back(line);
}

void Tn5250Log::Byte(std::string_view label, uint8_t byte, char16_t shown, std::string_view state) {
  const uint8_t low = static_cast<uint8_t>(shown & 0xFF);
  char caret[3] = {' ', static_cast<char>(low), 0};
  if (low < 32) {
    caret[0] = '^';
    caret[1] = static_cast<char>(low + 64);
  } else if (low >= 0x7F) {
    caret[1] = '.';
  }
  char line[256];
  std::snprintf(line, sizeof line, " %-25.*s%02x | %02x %2s %.*s\r\n",
                static_cast<int>(std::min<size_t>(label.size(), 64)), label.data(), byte, low, caret,
                static_cast<int>(std::min<size_t>(state.size(), 64)), state.data());
  lines_.emplace_back(line);
}

void Tn5250Log::HiddenByte(std::string_view label) {
  char line[128];
  std::snprintf(line, sizeof line, " %-25.*s** | **  * \r\n", static_cast<int>(std::min<size_t>(label.size(), 64)),
                label.data());
  lines_.emplace_back(line);
}

bool Tn5250Log::Flush(const std::u16string& fileName, const char* data, size_t length) {
  if (fileName.empty()) return false;
  const std::string name = FileSystemPath(fileName.c_str());
  if (name.empty()) return false;
  int fd;
  do {
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  if (data) {
    WriteAll(fd, data, length);
  } else {
    for (const std::string& line : lines_) WriteAll(fd, line.data(), line.size());
    lines_.clear();
    lines_.reserve(kReservedLines);
  }
  close(fd);
  return true;
}

}  // namespace ql::ibm5250
